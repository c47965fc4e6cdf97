// A server program for the tests of out-of-process serving: RpcTestServer.Sample has properties,
// a method with a by-reference argument, events raised inside a method call and from a timer,
// errors of its own, sub-objects, calls back into the client's objects and a window.
#include <plat/com/com.h>
#include <plat/rpc/server.h>
#include <plat/ui/display.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

using namespace plat;
using namespace plat::com;

namespace {

inline constexpr Guid CLSID_Sample{"{5E0B7C21-8A4D-4F3B-9C62-1D7E0A93B4F1}"};
inline constexpr Guid CLSID_Broken{"{5E0B7C21-8A4D-4F3B-9C62-1D7E0A93B4F2}"};
const VersionInfo kVersion{"RpcTestServer", 1, 2, 3, "Out-of-process test server"};

class Sample final : public Dispatch<Sample>, public EventSource {
public:
    QString Caption() const { return caption_; }
    void setCaption(const QString& c) { caption_ = c; }
    int32_t Count() const { return count_; }
    void setCount(int32_t n) { count_ = n; }
    VBool Flag() const { return flag_; }
    void setFlag(VBool f) { flag_ = f; }

    // Doubles its argument in place; answers the value it had.
    int32_t Twice(int32_t& n) {
        const int32_t was = n;
        n *= 2;
        return was;
    }

    // Asks the client for its data, then builds its answer from the properties as they are now.
    QString Compose() {
        raiseEvent("RequestData", QStringLiteral("All"));
        return QStringLiteral("%1/%2/%3")
            .arg(caption_)
            .arg(count_)
            .arg(flag_ ? QStringLiteral("True") : QStringLiteral("False"));
    }

    // Asks the client a question whose answer comes back in a by-reference argument.
    QString Confirm(const QString& question) {
        VBool answer = kFalse;
        QString text = question;
        raiseEvent("Question", byRef(text), byRefBool(answer));
        return QStringLiteral("%1:%2").arg(text, answer ? QStringLiteral("yes") : QStringLiteral("no"));
    }

    // After `ms`, raises Tick(answered) from a timer, outside any call; remembers what came back.
    void TickLater(int32_t ms) {
        QTimer::singleShot(ms, [this, self = self_.lock()] {
            VBool answered = kFalse;
            raiseEvent("Tick", byRefBool(answered));
            answered_ = answered;
            ++ticks_;
        });
    }
    VBool TickAnswered() const { return answered_; }
    int32_t Ticks() const { return ticks_; }

    int32_t ProcessId() { return int32_t(::getpid()); }
    void Fail(int32_t code) {
        raise(kObjectErrorBase + code, QStringLiteral("RpcTestServer.Sample"),
              QStringLiteral("Failed on purpose (%1)").arg(code));
    }
    ObjectRef Child() {
        auto child = std::make_shared<Sample>();
        child->self_ = child;
        child->caption_ = QStringLiteral("child of ") + caption_;
        return child;
    }
    // Calls `name` on an object of the caller's, passing our caption; answers what it gave.
    Variant CallBack(const ObjectRef& obj, const QString& name) {
        if (!obj) raise(err::ObjectNotSet);
        std::vector<Variant> args{Variant(caption_)};
        return obj->invoke(name, CallKind::Method, args);
    }
    ObjectRef Kept() const { return kept_; }
    void setKept(ObjectRef o) { kept_ = std::move(o); }
    void SetEventTimeout(int32_t ms) { rpc::ServerProgram::setEventTimeout(ms); }

    // Shows a window that closes itself after `ms`; the process stays while it is open.
    void ShowWindow(int32_t ms) {
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(120, 80);
        w->show();
        QTimer::singleShot(ms, w, &QWidget::close);
    }

    Variant Echo(const Variant& v) { return v; }

    // Ends the whole process from a timer, as a server that gives up on its client does.
    void EndLater(int32_t ms) {
        QTimer::singleShot(ms, [] { rpc::ServerProgram::endProcess(); });
    }

    static const DispatchTable<Sample>& dispatchTable() {
        static const auto t = DispatchTable<Sample>()
                                  .property("Caption", &Sample::Caption, &Sample::setCaption)
                                  .defaultMember()
                                  .property("Count", &Sample::Count, &Sample::setCount)
                                  .property("Flag", &Sample::Flag, &Sample::setFlag)
                                  .asBool()
                                  .method("Twice", &Sample::Twice, {"n"})
                                  .method("Compose", &Sample::Compose)
                                  .method("Confirm", &Sample::Confirm, {"question"})
                                  .method("TickLater", &Sample::TickLater, {"ms"})
                                  .get("TickAnswered", &Sample::TickAnswered)
                                  .asBool()
                                  .get("Ticks", &Sample::Ticks)
                                  .method("ProcessId", &Sample::ProcessId)
                                  .method("Fail", &Sample::Fail, {"code"})
                                  .method("Child", &Sample::Child)
                                  .method("CallBack", &Sample::CallBack, {"obj", "name"})
                                  .get("Kept", &Sample::Kept)
                                  .set("Kept", &Sample::setKept, {"value"})
                                  .method("SetEventTimeout", &Sample::SetEventTimeout, {"ms"})
                                  .method("ShowWindow", &Sample::ShowWindow, {"ms"})
                                  .method("Echo", &Sample::Echo, {"value"})
                                  .method("EndLater", &Sample::EndLater, {"ms"})
                                  .event("RequestData", {"sWantThis"})
                                  .event("Question", {ref("text"), ref("answer")})
                                  .event("Tick", {ref("answered")});
        return t;
    }

    std::weak_ptr<Sample> self_;

private:
    QString caption_;
    int32_t count_ = 0;
    VBool flag_ = kFalse;
    VBool answered_ = kFalse;
    int32_t ticks_ = 0;
    ObjectRef kept_;
};

// Made through a factory that also remembers the object itself, for the timer's sake.
class SampleFactory final : public ClassFactory {
public:
    ObjectRef createInstance() override {
        auto s = std::make_shared<Sample>();
        s->self_ = s;
        return s;
    }
    ObjectRef threadInstance() override { return createInstance(); }
};

// A class whose creation fails, as a class initialiser that raises.
class BrokenFactory final : public ClassFactory {
public:
    ObjectRef createInstance() override {
        raise(kObjectErrorBase + 77, QStringLiteral("RpcTestServer.Broken"), QStringLiteral("Cannot start"));
    }
    ObjectRef threadInstance() override { return createInstance(); }
};

} // namespace

int main(int argc, char** argv) {
    static SampleFactory sampleFactory;
    static BrokenFactory brokenFactory;
    static const LibraryInfo served{kVersion,
                                    {ClassInfo{QStringLiteral("Sample"), CLSID_Sample, false, &sampleFactory},
                                     ClassInfo{QStringLiteral("Broken"), CLSID_Broken, false, &brokenFactory}}};
    rpc::ServerProgram server(served);
    if (server.handleRegistration(argc, argv)) return server.exitCode();
    // A stand-in server: without a display it serves all the same, its window drawn off screen.
    plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::RunOffscreen);
    QApplication app(argc, argv);
    switch (server.start(app.arguments())) {
    case rpc::StartMode::Registered:
    case rpc::StartMode::Failed: return server.exitCode();
    case rpc::StartMode::Standalone: return 0; // nothing of its own to do
    case rpc::StartMode::Automation:
    case rpc::StartMode::Factory: break;
    }
    return app.exec();
}
