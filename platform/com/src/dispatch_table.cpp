#include <plat/com/dispatch_table.h>

#include <exception>
#include <new>

namespace plat::com::detail {

void rethrowAsAutoError() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        raise(err::OutOfMemory);
    } catch (const std::exception& e) {
        // 440: automation error, for a failure the component did not describe itself.
        raise(440, {}, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        raise(440, {}, QStringLiteral("Automation error"));
    }
}

QString foldMember(const QString& name) { return name.toCaseFolded(); }

} // namespace plat::com::detail
