// A small component for the runtime's own tests: methods with optional and by-reference
// arguments, properties, an event with a by-reference argument, an error of its own and a
// global class.
#include <OrmletSample/ISample.h>
#include <plat/com/com.h>

using namespace plat;
using namespace plat::com;

namespace {

// identification() turns this into the name, a tab and 2.5.17, which is what PlugNameVersion
// returns.
const VersionInfo kVersion{"OrmletSample", 2, 5, 17, "Runtime test component"};

// Serves three roles: the C++ interface for early-bound calls, Dispatch for calls by name, and
// EventSource for raising Changed.
class SampleCalc final : public ISampleCalc, public Dispatch<SampleCalc>, public EventSource {
public:
    int32_t Add(int32_t a, int32_t b) override { return a + b; }
    void Swap(int32_t& x, int32_t& y) override { std::swap(x, y); }
    QString Caption() const override { return caption_; }
    void setCaption(const QString& c) override { caption_ = c; }
    QString PlugNameVersion() override { return kVersion.identification(); }

    VBool IsEven(int32_t n) { return vbool(n % 2 == 0); }
    QString Item(int16_t index) { return QStringLiteral("item %1").arg(index); }
    QString Describe(const Variant& v) { return v.isMissing() ? QStringLiteral("missing") : v.typeName(); }
    // n is int16_t, so an argument outside that range fails with Overflow while it is being
    // converted, before this body runs.
    int16_t Half(int16_t n) { return int16_t(n / 2); }
    void Fail(int32_t code) {
        // The error number is kObjectErrorBase plus code, so code 1501 gives -2147220003, with
        // this library as the source.
        raise(kObjectErrorBase + code, QStringLiteral("OrmletSample"), QStringLiteral("Sample failure %1").arg(code));
    }
    ObjectRef Partner() { return partner_; }
    void setPartner(ObjectRef p) { partner_ = std::move(p); }
    // Raises Changed(text, cancel) and answers whether a sink cancelled.
    VBool Notify(const QString& text) {
        VBool cancel = kFalse;
        // Passes a copy by reference so sinks can rewrite it; last_ then keeps the rewritten text,
        // not the original.
        QString said = text;
        raiseEvent("Changed", byRef(said), byRefBool(cancel));
        last_ = said;
        return cancel;
    }
    QString LastSaid() { return last_; }

    static const DispatchTable<SampleCalc>& dispatchTable() {
        // b defaults to 1, so Add(5) by name returns 6. Describe's optional value has no default,
        // so it arrives as missing. Caption is the default member.
        static const auto t = DispatchTable<SampleCalc>()
                                  .method("Add", &SampleCalc::Add, {"a", opt("b", int32_t(1))})
                                  .method("Swap", &SampleCalc::Swap, {"x", "y"})
                                  .method("IsEven", &SampleCalc::IsEven, {"n"})
                                  .asBool()
                                  .property("Caption", &SampleCalc::Caption, &SampleCalc::setCaption)
                                  .defaultMember()
                                  .get("Item", &SampleCalc::Item, {"index"})
                                  .method("Describe", &SampleCalc::Describe, {opt("value")})
                                  .method("Half", &SampleCalc::Half, {"n"})
                                  .method("Fail", &SampleCalc::Fail, {"code"})
                                  .get("Partner", &SampleCalc::Partner)
                                  .set("Partner", &SampleCalc::setPartner, {"value"})
                                  .method("Notify", &SampleCalc::Notify, {"text"})
                                  .asBool()
                                  .get("LastSaid", &SampleCalc::LastSaid)
                                  .method("PlugNameVersion", &SampleCalc::PlugNameVersion);
        return t;
    }

private:
    QString caption_;
    QString last_;
    ObjectRef partner_;
};

class SampleCounter final : public ISampleCounter, public Dispatch<SampleCounter> {
public:
    // count_ starts at 0 and is incremented before it is returned, so a new counter's first Next
    // returns 1.
    int32_t Next() override { return ++count_; }
    static const DispatchTable<SampleCounter>& dispatchTable() {
        static const auto t = DispatchTable<SampleCounter>().method("Next", &SampleCounter::Next);
        return t;
    }

private:
    int32_t count_ = 0;
};

} // namespace

// Counter is marked kGlobalObject, and it is the class the tests fetch through globalInstance,
// which gives one instance per thread.
ORMLET_COMPONENT_LIBRARY(kVersion, coclass<SampleCalc>("Calc", CLSID_SampleCalc),
                         coclass<SampleCounter>("Counter", CLSID_SampleCounter, kGlobalObject))
