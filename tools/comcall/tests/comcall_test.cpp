#include "comcall_run.h"
#include "loopback_http.h"
#include "no_display.h"
#include "test_env.h"
#include "typed_value.h"

#include <OrmletSample/ISample.h>

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace plat;

namespace {

QString buildDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")); }

// A call of a class without windows, and what it prints.
const QStringList kDurationCall{"Horlane.clsKvd", "--call", "TimeFromSeconds", "i4:-3661", "ui1:0", "ui1:0",
                                "ui1:0",          "ui1:0",  "ui1:1",           "ui1:1",    "ui1:1", "s:\"[\""};
const char* const kDurationResult = "s:\"[-01h [-01m [-01s\"\n";

TEST(TypedValue, ReadsAndPrintsEachType) {
    struct Case {
        const char* text;
        VarType type;
        const char* printed; // nullptr: printed as written
    };
    const std::vector<Case> cases{
        {"i2:5", VarType::I2, nullptr},
        {"i2:-32768", VarType::I2, nullptr},
        {"i4:70000", VarType::I4, nullptr},
        {"ui1:255", VarType::UI1, nullptr},
        {"r8:1.5", VarType::R8, nullptr},
        {"r8:0.1", VarType::R8, nullptr},
        {"r4:2.25", VarType::R4, nullptr},
        {"cy:1.5", VarType::Cy, nullptr},
        {"cy:-0.0001", VarType::Cy, nullptr},
        {"cy:12", VarType::Cy, nullptr},
        {"b:True", VarType::Bool, nullptr},
        {"b:false", VarType::Bool, "b:False"},
        {"empty", VarType::Empty, nullptr},
        {"null", VarType::Null, nullptr},
        {"missing", VarType::Error, nullptr},
        {"err:5", VarType::Error, nullptr},
        {"nothing", VarType::Object, nullptr},
        {"s:\"a \\\"b\\\"\\tc\"", VarType::Str, nullptr},
        {"s:plain", VarType::Str, "s:\"plain\""},
        {"bare words", VarType::Str, "s:\"bare words\""},
        {"date:2024-05-01", VarType::Date, nullptr},
        {"date:2024-05-01T12:30:05", VarType::Date, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = comcall::parseTyped(QString::fromUtf8(c.text), [](const QString&) { return ObjectRef(); });
        ASSERT_TRUE(v);
        EXPECT_EQ(v->type(), c.type);
        EXPECT_EQ(comcall::printTyped(*v).toStdString(), c.printed ? c.printed : c.text);
    }
    for (const char* bad : {"i2:40000", "ui1:-1", "i4:x", "r8:", "cy:1.23456", "b:maybe", "s:\"unfinished\\\""})
        EXPECT_FALSE(comcall::parseTyped(QString::fromUtf8(bad), [](const QString&) { return ObjectRef(); })) << bad;
}

class Comcall : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Registered into this test's own store, by the library itself.
        void* h = dlopen(QFile::encodeName(buildDir() + "/tests/lib/libOrmletSample.so").constData(), RTLD_NOW);
        ASSERT_TRUE(h) << dlerror();
        auto reg = reinterpret_cast<int32_t (*)()>(dlsym(h, "DllRegisterServer"));
        ASSERT_TRUE(reg);
        ASSERT_EQ(reg(), 0);
    }
};

TEST_F(Comcall, DrivesAComponentEndToEnd) {
    struct Case {
        QStringList args;
        int exit;
        const char* out;
        const char* err; // start of the error line
    };
    const std::vector<Case> cases{
        {{"OrmletSample.Calc", "--call", "Add", "i4:2"}, 0, "i4:3\n", ""},
        {{"OrmletSample.Calc", "--call", "Add", "i2:2", "i4:5", "--call", "add", "missing"}, 2, "i4:7\nerror", ""},
        {{"OrmletSample.Calc", "--call", "Swap", "ref:i4:1", "ref:i4:2"}, 0, "empty\nref:i4:2\nref:i4:1\n", ""},
        {{"OrmletSample.Calc", "--let", "Caption", "s:\"hi there\"", "--get", "Caption"}, 0, "s:\"hi there\"\n", ""},
        {{"OrmletSample.Calc", "--call", "IsEven", "i2:4", "--get", "Item", "i2:3"}, 0, "b:True\ns:\"item 3\"\n", ""},
        {{"OrmletSample.Calc", "--call", "Describe", "--call", "Describe", "cy:1.5"},
         0,
         "s:\"missing\"\ns:\"Currency\"\n",
         ""},
        {{"OrmletSample.Calc", "--call", "PlugNameVersion"}, 0, "s:\"OrmletSample\\t2.5.17\"\n", ""},
        {{CLSID_SampleCalc.toString(), "--call", "Half", "r8:9"}, 0, "i2:4\n", ""},
        {{"OrmletSample.Calc", "--events", "--call", "Notify", "s:\"x\""},
         0,
         "event Changed(s:\"x\", b:False)\nb:False\n",
         ""},
        {{"OrmletSample.Calc", "--call", "Add", "i4:1", "--call", "Fail", "i4:7", "--call", "Add", "i4:1"},
         2,
         "i4:2\n",
         "error -2147221497 [OrmletSample] Sample failure 7\n"},
        {{"OrmletSample.Calc", "--call", "Nope"},
         2,
         "",
         "error 438 [] Object doesn't support this property or method\n"},
        {{"Nobody.Here", "--call", "Add"}, 2, "", "error 429 [Nobody.Here] ActiveX component can't create object\n"},
        {{"OrmletSample.Calc", "--call", "Add", "i2:abc"}, 1, "", "comcall:"},
        {{"OrmletSample.Calc", "--frobnicate"}, 1, "", "comcall:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const testenv::ComcallRun r = testenv::comcall(c.args);
        EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
        if (QByteArray(c.out).endsWith("error")) {
            // The second call omits a required argument.
            EXPECT_TRUE(r.out.startsWith("i4:7\n"));
            EXPECT_TRUE(r.err.startsWith("error 449 ")) << r.err.toStdString();
            continue;
        }
        EXPECT_EQ(r.out.toStdString(), c.out);
        if (*c.err) {
            EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.err))) << r.err.toStdString();
        } else {
            EXPECT_EQ(r.err.toStdString(), "");
        }
    }
}

// A --wait takes an event that came before it; one for an event that never comes sleeps until
// its time is up: the run uses little processor time for all its seconds of waiting.
TEST_F(Comcall, AWaitSleepsUntilTheEventOrItsTime) {
    const testenv::ComcallRun r = testenv::comcall(
        {"OrmletSample.Calc", "--call", "Notify", "s:\"x\"", "--wait", "Changed", "3", "--wait", "Changed", "3"});
    EXPECT_EQ(r.exit, 3);
    EXPECT_EQ(r.out.toStdString(), "b:False\n");
    EXPECT_EQ(r.err.toStdString(), "comcall: no Changed within 3 s\n");
    EXPECT_GE(r.cpuSeconds, 0);
    EXPECT_LT(r.cpuSeconds, 0.5);
}

// A control that raises events while it is released (the download control aborting what is still
// running) ends the run cleanly: what the events are counted in outlives the object. Run as from a
// shell without a display, where the control still makes its widget.
TEST(ComcallRelease, EventsRaisedWhileTheObjectIsReleased) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM"), display = qgetenv("DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    const auto restore = qScopeGuard([&] {
        if (!platform.isNull()) qputenv("QT_QPA_PLATFORM", platform);
        if (!display.isNull()) qputenv("DISPLAY", display);
    });
    testsupport::LoopbackHttp server;
    testsupport::Route slow = testsupport::Route::with(testsupport::Route::Mode::Drip, QByteArray(4096, 'x'));
    server.route("/slow", slow);
    const QString dir = testenv::freshDir("abort");
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        const QString a = dir + QStringLiteral("/a%1").arg(run), b = dir + QStringLiteral("/b%1").arg(run);
        const QString url = "s:" + server.url("/slow").toString();
        const testenv::ComcallRun r =
            testenv::comcall({"Gathrel.DLurl", "--events", "--call", "BeginThisDownload", url, "s:" + a, "--call",
                              "BeginThisDownload", url, "s:" + b, "--call", "AbortThisDownload", "s:" + a});
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QString());
    }
}

// A class without windows is called wherever no display answers (none set, DISPLAY empty, one
// where no server answers, a frozen server, a Wayland display alone): never a signal, never a
// wait for the display.
TEST(ComcallWithoutADisplay, CallsAClassWithoutWindows) {
    for (const testdisplay::NoDisplay& c : testdisplay::noDisplays()) {
        SCOPED_TRACE(c.what);
        const testenv::ComcallRun r = testenv::comcall(kDurationCall, c.environment);
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), kDurationResult);
        EXPECT_EQ(r.err.toStdString(), "");
    }
}

// A modal window where nobody would see it is not waited for: the call goes on as if it had been
// closed at once, and says why.
TEST(ComcallWithoutADisplay, AModalWindowIsNotWaitedFor) {
    for (const testdisplay::NoDisplay& c : testdisplay::noDisplays()) {
        SCOPED_TRACE(c.what);
        const testenv::ComcallRun r = testenv::comcall(
            {"Pellora.clsAbout", "--let", "TitleName", "s:\"Demo\"", "--call", "ShowSplashScreen", "i4:1"},
            c.environment);
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("cannot be shown: ") + c.told)) << r.err.toStdString();
    }
}

// A damaged registry store is reported with its path, not as a class that is not registered.
TEST(ComcallStore, ADamagedStoreIsNamed) {
    const QString path = testenv::freshDir("badstore") + "/registry.db";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x13\x37garbage\xff", 11).repeated(500));
    f.close();
    const QByteArray usual = qgetenv("ORMLET_REGISTRY");
    qputenv("ORMLET_REGISTRY", QFile::encodeName(path));
    const testenv::ComcallRun r = testenv::comcall({"OrmletSample.Calc", "--call", "Add", "i4:1"});
    qputenv("ORMLET_REGISTRY", usual);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.startsWith("error 429 [OrmletSample.Calc] ActiveX component can't create object: The registry "
                                 "store " +
                                 path + " is corrupt"))
        << r.err.toStdString();
}

} // namespace
