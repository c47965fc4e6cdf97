/*
 * Runs one test of this program in a child process and watches its output. start relaunches the
 * current executable with a gtest filter for that test, the caller's extra environment and merged
 * output. Where the parent is the superuser and the child should be unprivileged, start opens the
 * home tree for traversal and has the child drop its groups and ids before it runs. waitForLine
 * polls output into the caller's buffer, and passed waits for the end and checks the exit and
 * gtest's pass line.
 */
#include "child_test.h"

#include "test_env.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace childtest {
namespace {

// Adds search permission for everyone to home() and the private folder above it.
bool openPrivateTree() {
    const QString home = testenv::home();
    for (const QString& dir : {home, QFileInfo(home).path()}) {
        const QByteArray name = QFile::encodeName(dir);
        struct stat st;
        // Masking with 07777 drops the file-type bits from st_mode; OR-ing 0011 adds search for
        // group and others while keeping the rest, so a 0700 folder becomes 0711.
        if (::stat(name.constData(), &st) != 0 || ::chmod(name.constData(), (st.st_mode & 07777) | 0011) != 0)
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<QProcess> start(const char* test, const QProcessEnvironment& extra, User user) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    if (user == User::Unprivileged && ::geteuid() == 0) {
        // The child's own private tree goes where that user may make it.
        env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
        // Done in the parent before the fork; the modifier runs in the child and only gets the
        // result.
        const bool open = openPrivateTree();
        p->setChildProcessModifier([open] {
            // Groups, then gid, then uid, since after setuid gives up the superuser the other two
            // would be refused; exit code 120 makes passed() report failure.
            if (!open || ::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(120);
        });
    }
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(test)});
    return p;
}

bool waitForLine(QProcess& p, const QByteArray& line, QByteArray* seen) {
    // Polls in 100 ms steps, so at most kWaitMs / 100 = 600 rounds; output gathers in *seen across
    // calls.
    for (int waited = 0; waited < kWaitMs && !seen->contains(line); waited += 100) {
        if (p.state() == QProcess::NotRunning) break;
        p.waitForReadyRead(100);
        *seen += p.readAll();
    }
    return seen->contains(line);
}

bool passed(QProcess& p, QByteArray* out, int waitMs) {
    const bool ended = p.waitForFinished(waitMs);
    *out += p.readAll();
    // gtest prints this line only when exactly one test ran and passed, so a filter that matched
    // no test does not count.
    return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && out->contains("[  PASSED  ] 1 test");
}

} // namespace childtest
