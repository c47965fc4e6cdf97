// The displays that are not there: while this program holds a display number, no X server starts
// there, and a client's connection is refused (no server answers) or taken and never answered (a
// frozen server), on both sockets a client tries.
#include "no_display.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using testdisplay::HeldDisplay;

namespace {

// How long a frozen server is watched for an answer that never comes.
constexpr int kWatchMs = 1000;

// The socket addresses of an X display ":n": the abstract one and the file (where its folder is).
std::vector<QByteArray> addressesOf(const HeldDisplay& held) {
    const QByteArray file = "/tmp/.X11-unix/X" + held.name().mid(1).toLatin1();
    std::vector<QByteArray> addresses{QByteArray(1, '\0') + file};
    if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix"))) addresses.push_back(file);
    return addresses;
}

// A connection to the address; -1 with errno when there is none.
int connectTo(const QByteArray& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

TEST(NoDisplay, NoXServerStartsOnAHeldNumber) {
    for (const HeldDisplay* held : {&HeldDisplay::refusing(), &HeldDisplay::frozen()}) {
        SCOPED_TRACE(held->name().toStdString());
        QProcess server;
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start(QStringLiteral("Xvfb"), {held->name(), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForStarted(10000)) GTEST_SKIP() << "Xvfb (package xvfb) could not be started";
        EXPECT_TRUE(server.waitForFinished(20000)) << "an X server runs on the held number";
        EXPECT_NE(server.exitCode(), 0);
    }
}

TEST(NoDisplay, ConnectionsAreRefusedOrNeverAnswered) {
    for (const QByteArray& address : addressesOf(HeldDisplay::refusing())) {
        SCOPED_TRACE(address.mid(1).toStdString());
        EXPECT_EQ(connectTo(address), -1);
        EXPECT_EQ(errno, ECONNREFUSED);
    }
    for (const QByteArray& address : addressesOf(HeldDisplay::frozen())) {
        SCOPED_TRACE(address.mid(1).toStdString());
        const int fd = connectTo(address);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        // The start of a client's setup request (byte order, protocol 11.0, no authorisation).
        const char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(::write(fd, setup, sizeof setup), ssize_t(sizeof setup));
        pollfd answer{fd, POLLIN, 0};
        EXPECT_EQ(::poll(&answer, 1, kWatchMs), 0) << "the frozen server answered or hung up";
        ::close(fd);
    }
}

} // namespace
