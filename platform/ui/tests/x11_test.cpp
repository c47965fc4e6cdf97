// Between programs on an X server of the test's own: what a program of ours leaves on the
// clipboard outlives it (without a clipboard manager the keeper serves the contents until another
// program copies; with a manager no keeper is started), and a drag of ours delivers its text to
// another program's text box also when the dragging window closes as the drag ends.
#include <plat/shell/process.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "no_display.h"
#include "xvfb.h"

namespace {

QString buildDir() { return qEnvironmentVariable("ORMLET_BUILD_DIR"); }
QString keeper() { return buildDir() + QStringLiteral("/bin/clipkeeper"); }
QString probe() { return buildDir() + QStringLiteral("/tests/x11_probe"); }

class OnX : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<testdisplay::Xvfb>("320x240x24");
        ASSERT_FALSE(server_->name().isEmpty()) << server_->failure().toStdString();
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("DISPLAY"), server_->name());
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env_.remove(QStringLiteral("XAUTHORITY"));
    }

    void TearDown() override {
        for (qint64 pid : started_)
            if (pid > 0 && ::kill(pid_t(pid), 0) == 0) ::kill(pid_t(pid), SIGTERM);
        for (QProcess* p : {&manager_, &source_, &target_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished(5000);
        }
        server_.reset();
    }

    // Starts the probe in the background and waits until it says it is ready.
    void startReady(QProcess& p, const QStringList& arguments) {
        p.setProcessEnvironment(env_);
        p.start(probe(), arguments);
        ASSERT_TRUE(p.waitForReadyRead(20000)) << arguments.join(u' ').toStdString();
        ASSERT_EQ(p.readLine().trimmed(), "ready") << arguments.join(u' ').toStdString();
    }

    // Runs the probe to its end; its standard output, line by line.
    QStringList run(const QStringList& arguments) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(probe(), arguments);
        EXPECT_TRUE(p.waitForFinished(30000)) << arguments.join(u' ').toStdString();
        EXPECT_EQ(p.exitCode(), 0) << arguments.join(u' ').toStdString() << ": "
                                   << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    }

    // Copies as our programs do and ends; the keeper's process id (0 when none).
    qint64 copyAndEnd(const QString& text) {
        const qint64 pid = run({QStringLiteral("put"), keeper(), text}).value(0).toLongLong();
        started_ << pid;
        return pid;
    }

    struct Held {
        QString text;
        QByteArray rtf;
    };
    Held clipboard() {
        const QStringList lines = run({QStringLiteral("read")});
        return {QString::fromUtf8(QByteArray::fromBase64(lines.value(0).toLatin1())),
                QByteArray::fromBase64(lines.value(1).toLatin1())};
    }

    std::unique_ptr<testdisplay::Xvfb> server_;
    QProcess manager_, source_, target_;
    QProcessEnvironment env_;
    QList<qint64> started_;
};

using KeeperOnX = OnX;
using DragOnX = OnX;

} // namespace

TEST_F(KeeperOnX, ServesTheCopyUntilAnotherProgramCopies) {
    const QString text = QStringLiteral("\u03A9 and \u20AC");
    const qint64 pid = copyAndEnd(text);
    ASSERT_GT(pid, 0);
    // The program has ended; the copy is still there, in both formats.
    const Held held = clipboard();
    EXPECT_EQ(held.text, text);
    EXPECT_EQ(held.rtf, "{\\rtf1\\ansi " + text.toUtf8() + "\\par}");
    // Still there when asked again: reading does not end the keeper.
    EXPECT_EQ(clipboard().text, text);
    EXPECT_EQ(plat::waitForProcess(pid, 200), plat::WaitOutcome::TimedOut);

    run({QStringLiteral("take"), QStringLiteral("something else")});
    EXPECT_EQ(plat::waitForProcess(pid, 10000), plat::WaitOutcome::Ended);
}

TEST_F(KeeperOnX, ALaterCopyOfOursEndsTheEarlierKeeper) {
    const qint64 first = copyAndEnd(QStringLiteral("one"));
    ASSERT_GT(first, 0);
    const qint64 second = copyAndEnd(QStringLiteral("two"));
    ASSERT_GT(second, 0);
    EXPECT_EQ(plat::waitForProcess(first, 10000), plat::WaitOutcome::Ended);
    EXPECT_EQ(clipboard().text, QStringLiteral("two"));
}

TEST_F(KeeperOnX, AClipboardManagerTakesItInstead) {
    startReady(manager_, {QStringLiteral("manager")});
    EXPECT_EQ(copyAndEnd(QStringLiteral("x")), 0);
}

// The mouse drags from the source window (0, 0, 200 x 100) into the target's text box
// (300, 0, 200 x 40); the source window closes as soon as its drag has ended.
TEST_F(DragOnX, TextArrivesWhileTheDraggingWindowCloses) {
    const QString text = QStringLiteral("\u03A9x");
    startReady(target_, {QStringLiteral("droptarget")});
    startReady(source_, {QStringLiteral("dragsource"), text});
    QProcess mouse;
    mouse.setProcessEnvironment(env_);
    mouse.start(QStringLiteral("xdotool"),
                QString("mousemove 100 50 mousedown 1 sleep 0.2 mousemove 110 50 sleep 0.2 mousemove 250 30 sleep 0.2 "
                        "mousemove 390 20 sleep 0.3 mousemove 392 20 sleep 0.3 mouseup 1")
                    .split(u' '));
    ASSERT_TRUE(mouse.waitForFinished(20000)) << "xdotool (package xdotool) is needed";
    ASSERT_EQ(mouse.exitCode(), 0);

    ASSERT_TRUE(target_.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(target_.readAllStandardOutput().trimmed())), text);
    ASSERT_TRUE(source_.waitForFinished(20000));
    EXPECT_EQ(source_.exitCode(), 0);
    EXPECT_EQ(source_.readAllStandardOutput().trimmed(), "done 1");
}

TEST(Keeper, RefusesInputThatDoesNotMatchItsArguments) {
    struct Case {
        const char* what;
        QStringList arguments;
        QByteArray input;
    };
    const Case cases[] = {
        {"no formats", {}, ""},
        {"a size without a format", {QStringLiteral("text/plain")}, "abc"},
        {"data short of the size", {QStringLiteral("text/plain"), QStringLiteral("5")}, "abc"},
        {"data beyond the sizes", {QStringLiteral("text/plain"), QStringLiteral("2")}, "abc"},
        {"a size that is no number", {QStringLiteral("text/plain"), QStringLiteral("3x")}, "abc"},
        {"a negative size", {QStringLiteral("text/plain"), QStringLiteral("-1")}, ""},
        {"a format that is no MIME type", {QStringLiteral("plain"), QStringLiteral("3")}, "abc"},
        {"more than a keeper holds", {QStringLiteral("text/plain"), QStringLiteral("999999999999")}, ""},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.start(keeper(), c.arguments);
        ASSERT_TRUE(p.waitForStarted(10000));
        p.write(c.input);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(10000)) << c.what;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_EQ(p.exitCode(), 2) << c.what;
    }
}

// The keeper serves the X clipboard: without an X display it says why and ends.
TEST(Keeper, WithoutADisplayItSaysWhyAndEnds) {
    testdisplay::expectEndsWithoutADisplay(keeper(), {QStringLiteral("text/plain"), QStringLiteral("3")}, "abc");
}
