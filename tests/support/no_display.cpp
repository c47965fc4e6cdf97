#include "no_display.h"

#include "xvfb.h"

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace testdisplay {
namespace {

// Far above the numbers that X servers and Xvfb -displayfd take first.
constexpr int kFirstNumber = 90;
constexpr int kLastNumber = 999;

QByteArray lockPath(int n) { return "/tmp/.X" + QByteArray::number(n) + "-lock"; }
QByteArray socketPath(int n) { return "/tmp/.X11-unix/X" + QByteArray::number(n); }

// A Unix stream socket bound to `path` (an abstract address when it begins with a NUL byte),
// listening or not; -1 when the address is taken.
int boundSocket(const QByteArray& path, bool listens) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()));
    // Listening without ever accepting: the client's connection is made and waits in the queue,
    // and nothing ever answers it.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        (listens && ::listen(fd, SOMAXCONN) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

NoDisplay way(const char* what, const QString& told, const std::vector<std::pair<const char*, QString>>& set) {
    NoDisplay chosen{what, told, QProcessEnvironment::systemEnvironment()};
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        chosen.environment.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : set) chosen.environment.insert(QString::fromLatin1(name), value);
    return chosen;
}

} // namespace

const HeldDisplay& HeldDisplay::refusing() {
    static const HeldDisplay held(Answer::Refuses);
    return held;
}

const HeldDisplay& HeldDisplay::frozen() {
    static const HeldDisplay held(Answer::Never);
    return held;
}

HeldDisplay::HeldDisplay(Answer answer) {
    for (int n = kFirstNumber; n <= kLastNumber; ++n)
        if (hold(n, answer)) return;
    ADD_FAILURE() << "every X display number from " << kFirstNumber << " to " << kLastNumber << " is taken";
}

HeldDisplay::~HeldDisplay() { release(); }

bool HeldDisplay::hold(int number, Answer answer) {
    const QByteArray lock = lockPath(number);
    const int lockFile = ::open(lock.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (lockFile < 0) return false;
    number_ = number;
    // As an X server writes it: the process id, which a starting server finds alive.
    const QByteArray pid = QByteArray::number(::getpid()).rightJustified(10, ' ') + '\n';
    const bool locked = ::write(lockFile, pid.constData(), size_t(pid.size())) == pid.size();
    ::close(lockFile);
    const bool listens = answer == Answer::Never;
    // xcb tries the abstract address first, and the file only where that is refused or missing.
    if (locked) abstractSocket_ = boundSocket(QByteArray(1, '\0') + socketPath(number), listens);
    // Without the folder of the file sockets no client finds a server there either.
    const bool folder = QFileInfo::exists(QStringLiteral("/tmp/.X11-unix"));
    if (abstractSocket_ >= 0 && folder) fileSocket_ = boundSocket(socketPath(number), listens);
    if (abstractSocket_ >= 0 && (!folder || fileSocket_ >= 0)) return true;
    release();
    return false;
}

void HeldDisplay::release() {
    if (fileSocket_ >= 0) {
        ::close(fileSocket_);
        ::unlink(socketPath(number_).constData());
    }
    if (abstractSocket_ >= 0) ::close(abstractSocket_);
    if (number_ >= 0) ::unlink(lockPath(number_).constData());
    number_ = abstractSocket_ = fileSocket_ = -1;
}

std::vector<NoDisplay> noDisplays() {
    const QString refusing = HeldDisplay::refusing().name(), frozen = HeldDisplay::frozen().name();
    const QString notSet = QStringLiteral("DISPLAY is not set");
    const auto silent = [](const QString& display) {
        return QStringLiteral("the X display %1 does not answer").arg(display);
    };
    const QString wayland = QStringLiteral("wayland-0");
    std::vector<NoDisplay> ways{
        way("DISPLAY not set", notSet, {}),
        way("DISPLAY empty", notSet, {{"DISPLAY", QStringLiteral("")}}),
        way("a DISPLAY where no server answers", silent(refusing), {{"DISPLAY", refusing}}),
        way("a frozen X server", silent(frozen), {{"DISPLAY", frozen}}),
        way("a Wayland display alone", notSet,
            {{"WAYLAND_DISPLAY", wayland}, {"XDG_SESSION_TYPE", QStringLiteral("wayland")}}),
        way("Qt pointed at Wayland", notSet,
            {{"WAYLAND_DISPLAY", wayland}, {"QT_QPA_PLATFORM", QStringLiteral("wayland")}}),
        way("Qt pointed at X in capitals", silent(refusing),
            {{"DISPLAY", refusing}, {"QT_QPA_PLATFORM", QStringLiteral("XCB")}}),
        // Lists that fall back from X: passing over X is being without a display.
        way("X, then offscreen, DISPLAY not set", notSet, {{"QT_QPA_PLATFORM", QStringLiteral("xcb;offscreen")}}),
        way("Wayland, then offscreen, no server answers", silent(refusing),
            {{"DISPLAY", refusing},
             {"WAYLAND_DISPLAY", wayland},
             {"QT_QPA_PLATFORM", QStringLiteral("wayland;offscreen")}}),
    };
    // An X server that answers, asked for a screen it does not have.
    static const Xvfb oneScreen;
    if (oneScreen.name().isEmpty()) {
        ADD_FAILURE() << "a screen the X server does not have: " << oneScreen.failure().toStdString();
    } else {
        const QString display = oneScreen.name() + QStringLiteral(".5");
        ways.push_back(way("a screen the X server does not have",
                           QStringLiteral("the X display %1 has no screen 5").arg(display), {{"DISPLAY", display}}));
    }
    return ways;
}

void expectEndsWithoutADisplay(const QString& program, const QStringList& arguments, const QByteArray& input) {
    const QString name = QFileInfo(program).fileName();
    for (const NoDisplay& c : noDisplays()) {
        SCOPED_TRACE(c.what);
        QProcess p;
        p.setProcessEnvironment(c.environment);
        p.start(program, arguments);
        ASSERT_TRUE(p.waitForStarted(10000)) << program.toStdString();
        p.write(input);
        p.closeWriteChannel();
        // A frozen display is given up on after kDisplayAnswerMs (5 s).
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished(5000);
            ADD_FAILURE() << name.toStdString() << " still runs after 30 s";
            continue;
        }
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardError()).toStdString(),
                  (name + QStringLiteral(": no display to show its windows on: ") + c.told + u'\n').toStdString());
    }
}

} // namespace testdisplay
