// The registered library, created by ProgID and scripted with comcall.
#include "comcall_run.h"
#include "loopback_http.h"

#include <Gathrel/Gathrel.h>

#include <plat/com/com.h>
#include <plat/ui/user_control.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace plat;

// Checks creation by ProgID, the property through late binding, and silence for refused or
// unlisted work. Then checks the two other views of the same object: the early-bound interface and
// the UserControl whose 38x38 surface goes on a form.
TEST(GathrelComponent, CreatedByProgIdAndPlacedOnAForm) {
    ObjectRef obj = com::createObject(QString::fromLatin1(Gathrel::kProgId_DLurl));
    ASSERT_TRUE(obj);
    auto call = [&](const char* name, CallKind kind, std::vector<Variant> args = {}) {
        return obj->invoke(QString::fromLatin1(name), kind, args);
    };
    EXPECT_EQ(call("KBsMeasure", CallKind::PropertyGet).toLong(), Gathrel::Accumulate);
    // The name is written in lower case, yet the later get reads Progressive back.
    call("kbsmeasure", CallKind::PropertyLet, {Variant(int32_t(Gathrel::Progressive))});
    EXPECT_EQ(call("KBsMeasure", CallKind::PropertyGet).toLong(), Gathrel::Progressive);

    // Refused addresses raise nothing; aborting what is not listed neither.
    QStringList events;
    auto sink = std::make_shared<com::EventSink>();
    sink->onAny([&](const QString& event, std::vector<Variant>&) { events << event; });
    com::connectEvents(obj, sink);
    // A file address is refused, so nothing is listed and no event fires; the two aborts then find
    // nothing to report.
    call("BeginThisDownload", CallKind::Method, {Variant("file:///etc/passwd"), Variant("/tmp/never")});
    call("AbortThisDownload", CallKind::Method, {Variant("/tmp/never")});
    call("AbortAllDownloads", CallKind::Method);
    EXPECT_TRUE(events.isEmpty());

    auto early = com::asInterface<Gathrel::_DLurl>(obj);
    ASSERT_TRUE(early);
    auto control = std::dynamic_pointer_cast<ui::UserControl>(obj);
    ASSERT_TRUE(control);
    QWidget form;
    control->surface()->setParent(&form);
    EXPECT_EQ(control->surface()->size(), QSize(38, 38));
}

// Runs comcall against a loopback HTTP server and waits up to 20 seconds for StatusOfAllCompleted;
// the 21 in StatusComplete is the byte count of the served body.
TEST(GathrelComponent, ComcallWaitsForTheEndOfAllDownloads) {
    testsupport::LoopbackHttp server;
    server.route("/file", testsupport::Route::bytes("downloaded by comcall"));
    QTemporaryDir dir;
    const QString path = dir.path() + "/file.txt";
    const auto run =
        testenv::comcall({"Gathrel.DLurl", "--events", "--call", "BeginThisDownload",
                          "s:" + server.url("/file").toString(), "s:" + path, "--wait", "StatusOfAllCompleted", "20"});
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("event StatusComplete(i4:21, s:\"" + path + "\")")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("event StatusOfAllCompleted(")) << run.out.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "downloaded by comcall");
}

// With nothing begun the final event never comes, so a zero-second wait ends with exit code 3 and
// a message on stderr.
TEST(GathrelComponent, ComcallWaitEndsWhenTheEventNeverComes) {
    const auto run = testenv::comcall({"Gathrel.DLurl", "--wait", "StatusOfAllCompleted", "0"});
    EXPECT_EQ(run.exit, 3);
    EXPECT_TRUE(run.err.contains("no StatusOfAllCompleted within 0 s")) << run.err.toStdString();
}
