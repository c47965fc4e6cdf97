#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>
#include <sys/types.h>

namespace childtest {

// Who a child test runs as: this program's user, or one without privileges. Where this program
// runs as the superuser (as CI does), who may write any file whatever its mode, the child then
// runs as the user nobody, so that a file or folder without write permission really cannot be
// written; the folders of this program's private tree let that user pass through to its files.
enum class User { Same, Unprivileged };
// The user and group id of nobody.
inline constexpr uid_t kNobody = 65534;

// Starts this test program again to run one test, with `extra` added to its environment; its
// output and errors come through one channel.
std::unique_ptr<QProcess> start(const char* test, const QProcessEnvironment& extra, User user = User::Same);

// Reads the child's output until it holds `line`, for at most a minute.
bool waitForLine(QProcess& p, const QByteArray& line, QByteArray* seen);

// How long a child is waited for unless a test says otherwise.
inline constexpr int kWaitMs = 60000;

// Waits (at most `waitMs`) for the child to end; true when it ran its test and
// the test passed. `out` gets its output. A child still running then is killed with its QProcess.
bool passed(QProcess& p, QByteArray* out, int waitMs = kWaitMs);

} // namespace childtest
