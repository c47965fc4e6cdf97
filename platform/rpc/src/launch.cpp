/*
 * Starts a server process and turns whichever of three events comes first into exactly one call to
 * the caller's callback: the server's rendezvous report, the process ending, or the start time
 * limit running out. Each Launch lives on the heap on its own and deletes itself once finish has
 * run; finished_ makes every later trigger do nothing. Every path to finish goes through a queued
 * call or a signal, so the callback never runs inside start.
 */
#include "launch.h"

#include "errors.h"

#include <plat/shell/process.h>

#include <sys/syscall.h>
#include <unistd.h>

namespace plat::rpc::detail {

// The automation flag comes first, followed by the class name and then three option-and-value
// pairs for the client, the spawner's bus name and the token.
QStringList automationArguments(const QString& className, const QString& client, const QString& spawner,
                                const QString& token) {
    return {QLatin1String(kAutomationArgument), className, QStringLiteral("--rpc-client"), client,
            QStringLiteral("--rpc-spawner"),    spawner,   QStringLiteral("--rpc-token"),  token};
}

void Launch::start(const QString& program, const QString& className, const QString& client,
                   std::function<void(const LaunchResult&)> done) {
    Node& node = Node::get();
    // Owned by nothing: finish frees it through deleteLater, and its destructor closes the process
    // descriptor.
    auto* launch = new Launch(std::move(done));
    launch->token_ = newToken();
    const qint64 pid = startProgram(program, automationArguments(className, client, node.uniqueName(), launch->token_));
    // A failed start still reports through a queued call, so the callback runs only after start
    // has returned.
    if (pid <= 0) {
        QMetaObject::invokeMethod(
            launch,
            [launch, program] {
                launch->finish(rpcError(kServerExecFailure, QStringLiteral("(%1 could not be started)").arg(program)));
            },
            Qt::QueuedConnection);
        return;
    }
    // Registers the token with the node, so that a Ready or Failed quoting it can be matched to
    // this launch and checked against the pid.
    launch->rendezvous_ = node.expect(launch->token_, pid);
    launch->rendezvous_->onDone = [launch] {
        QMetaObject::invokeMethod(
            launch, [launch] { launch->finish(std::nullopt); }, Qt::QueuedConnection);
    };
    // The process's end, seen through a descriptor that becomes readable when it ends.
    launch->pidfd_ = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    // When the descriptor cannot be opened, the process's end goes unwatched and only a report or
    // the timer ends the launch.
    if (launch->pidfd_ >= 0) {
        launch->ended_ = new QSocketNotifier(launch->pidfd_, QSocketNotifier::Read, launch);
        QObject::connect(launch->ended_, &QSocketNotifier::activated, launch, [launch] {
            // A report may still wait in the queue: it goes first.
            QMetaObject::invokeMethod(
                launch,
                [launch] {
                    launch->finish(rpcError(kServerExecFailure, QStringLiteral("(the server ended before it served)")));
                },
                Qt::QueuedConnection);
        });
    }
    launch->timer_.setSingleShot(true);
    QObject::connect(&launch->timer_, &QTimer::timeout, launch, [launch] {
        launch->finish(rpcError(kServerExecFailure, QStringLiteral("(the server did not serve in time)")));
    });
    launch->timer_.start(kStartTimeLimitMs);
}

Launch::~Launch() {
    if (pidfd_ >= 0) ::close(pidfd_);
}

void Launch::finish(std::optional<AutoError> failure) {
    if (finished_) return;
    finished_ = true;
    // The descriptor stays readable once the process has ended, so the notifier is switched off to
    // keep it from firing again.
    if (ended_) ended_->setEnabled(false);
    timer_.stop();
    LaunchResult result;
    result.token = token_;
    // A finished rendezvous beats the failure passed in: when the process ends right after its
    // Ready, the result still carries the bus name and path.
    if (rendezvous_ && rendezvous_->done) {
        result.busName = rendezvous_->sender;
        result.path = rendezvous_->path;
        result.error = rendezvous_->error;
    } else {
        result.error = failure ? failure : rpcError(kServerExecFailure);
    }
    // With the token forgotten, a report that arrives late finds nobody waiting and is refused by
    // the node.
    Node::get().forget(token_);
    done_(result);
    deleteLater();
}

} // namespace plat::rpc::detail
