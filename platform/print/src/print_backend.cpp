#include "print_backend.h"

#include <QFileInfo>
#include <QLibrary>
#include <dlfcn.h>

namespace plat::print::backend {
namespace {

struct Loaded {
    Backend* backend = nullptr;
    QString why;
};

// The module sits beside this library, in the build and where the program is installed alike.
QString modulePath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&get), &info) == 0 || !info.dli_fname) return QStringLiteral(PLAT_PRINT_MODULE);
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + u'/' + QStringLiteral(PLAT_PRINT_MODULE);
}

const Loaded& loaded() {
    static const Loaded once = [] {
        Loaded l;
        QLibrary module(modulePath());
        auto entry = reinterpret_cast<EntryPoint>(module.resolve(kEntryPoint));
        if (entry)
            l.backend = entry();
        else
            l.why = module.errorString();
        return l; // the module stays loaded: QLibrary unloads only when asked to
    }();
    return once;
}

} // namespace

Backend* get() { return loaded().backend; }

QString why() { return loaded().why; }

} // namespace plat::print::backend
