// A stand-in for the splash class, for tests of the window's loading: it keeps nothing and
// appends every call it gets, with its arguments, to "fake-splash.log" in the temporary folder.
// Registered as "PelloraTestSplash.clsSplash"; the load tests point "Pellora.clsSplash" at it in
// their own registry store.
#include <plat/com/com.h>

#include <QDir>
#include <QFile>

using namespace plat;
using namespace plat::com;

namespace {

const VersionInfo kVersion{"PelloraTestSplash", 1, 0, 0, "Splash stand-in for tests"};
inline constexpr Guid CLSID_FakeSplash{"{6E0C4B1A-2F7D-4A93-B5E8-91D3C27F4A60}"};

void record(const char* name, const std::vector<Variant>& args) {
    QStringList parts;
    for (const Variant& a : args) parts << (a.isMissing() ? QStringLiteral("-") : a.toString());
    QFile log(QDir::temp().filePath(QStringLiteral("fake-splash.log")));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((QString::fromLatin1(name) + QLatin1Char('(') + parts.join(QLatin1Char('|')) + QStringLiteral(")\n"))
                      .toUtf8());
}

class FakeSplash final : public Dispatch<FakeSplash> {
public:
    static const DispatchTable<FakeSplash>& dispatchTable() {
        static const auto t = [] {
            DispatchTable<FakeSplash> table;
            for (const char* name : {"gm_Me_Passer", "SplashMilliseconds", "TitleName", "Alias", "StatusForeColor",
                                     "Status", "Versional"}) {
                table.raw(name, CallKind::PropertyLet, [name](FakeSplash&, std::vector<Variant>& args) {
                    record(name, args);
                    return Variant();
                });
            }
            for (const char* name : {"ShowSplashScreen", "DisplayProgressThis"}) {
                table.raw(name, CallKind::Method, [name](FakeSplash&, std::vector<Variant>& args) {
                    record(name, args);
                    return Variant();
                });
            }
            return table;
        }();
        return t;
    }
};

} // namespace

ORMLET_COMPONENT_LIBRARY(kVersion, coclass<FakeSplash>("clsSplash", CLSID_FakeSplash))
