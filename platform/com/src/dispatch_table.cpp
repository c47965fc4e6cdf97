/*
 * Maps C++ failures onto automation errors and folds member names for case-insensitive lookup.
 */
#include <plat/com/dispatch_table.h>

#include <exception>
#include <new>

namespace plat::com::detail {

// Only valid inside a catch handler: the bare throw rethrows the current exception to classify it.
void rethrowAsAutoError() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        raise(err::OutOfMemory);
    } catch (const std::exception& e) {
        // A failure the component did not describe itself.
        raise(err::AutomationError, {}, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        raise(err::AutomationError);
    }
}

QString foldMember(const QString& name) { return name.toCaseFolded(); }

} // namespace plat::com::detail
