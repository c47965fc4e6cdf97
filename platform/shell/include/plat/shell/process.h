#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <plat/shell/export.h>

namespace plat {

// Starts `program` with `arguments` as its argument vector, detached from this process (it
// runs on its own and is never a zombie of ours). A program without "/" is looked up in PATH.
// Returns the new process's identifier, 0 when it could not be started.
PLAT_SHELL_EXPORT int64_t startProgram(const QString& program, const QStringList& arguments);

enum class WaitOutcome { Ended, TimedOut, Failed };

inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

// Waits until the process ends or `timeoutMs` milliseconds pass (kWaitForever: no limit).
// Any process of this user can be waited on, not only our children; Failed when no such
// process of the user exists.
PLAT_SHELL_EXPORT WaitOutcome waitForProcess(int64_t pid, uint32_t timeoutMs);

// How a program started by runProgram stood when the wait ended.
struct ProgramRun {
    // Ended: `exitCode` is its status (128 plus the signal's number when a signal ended it; -1
    // when another waiter of the process collected it first); TimedOut: still running, left to
    // run on its own; Failed: it could not be started.
    WaitOutcome outcome = WaitOutcome::Failed;
    int exitCode = -1;
};

// Starts `program` with `arguments` as its argument vector (looked up in PATH as startProgram
// does) and waits at most `timeoutMs` milliseconds for it to end. One still running then is
// not stopped: it runs on, and is collected when it ends, never left a zombie.
PLAT_SHELL_EXPORT ProgramRun runProgram(const QString& program, const QStringList& arguments, uint32_t timeoutMs);

} // namespace plat
