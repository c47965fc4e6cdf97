#pragma once
// Starting a server process for one client and waiting for its rendezvous: the program runs with
// the start mode "--automation", the class, the client's and our bus names and a fresh token, and
// reports Ready (or Failed) to us under that token. The process ending first, or no report within
// the start time limit, is a failure too.
#include "node.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>

namespace plat::rpc::detail {

// The arguments that choose a server program's start mode (see <plat/rpc/server.h>).
inline constexpr char kRegisterArgument[] = "--regserver";
inline constexpr char kUnregisterArgument[] = "--unregserver";
inline constexpr char kAutomationArgument[] = "--automation";
inline constexpr char kFactoryArgument[] = "--factory";

// How long a starting server may take to serve.
inline constexpr int kStartTimeLimitMs = 60000;

// What came of a start: the server's bus name and object path, or the error.
struct LaunchResult {
    QString token;
    QString busName;
    QString path;
    std::optional<AutoError> error;
};

class Launch final : public QObject {
public:
    // Starts `program`; `done` is called exactly once, later (never from inside this call).
    static void start(const QString& program, const QString& className, const QString& client,
                      std::function<void(const LaunchResult&)> done);

private:
    Launch(std::function<void(const LaunchResult&)> done) : done_(std::move(done)) {}
    ~Launch() override;
    void finish(std::optional<AutoError> failure);

    std::function<void(const LaunchResult&)> done_;
    std::shared_ptr<Rendezvous> rendezvous_;
    QString token_;
    int pidfd_ = -1;
    QSocketNotifier* ended_ = nullptr;
    QTimer timer_;
    bool finished_ = false;
};

// The arguments that start a program as the server of `className` for `client`.
QStringList automationArguments(const QString& className, const QString& client, const QString& spawner,
                                const QString& token);

} // namespace plat::rpc::detail
