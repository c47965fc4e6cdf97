#include <plat/net/download.h>

#include <QEventLoop>
#include <QSaveFile>
#include <QTimer>

namespace plat::net {
namespace {

// How often a blocked download asks whether it was cancelled.
constexpr int CancelPollMs = 50;

} // namespace

Outcome downloadToFile(const QUrl& url, const QString& path, const Limits& limits,
                       const std::function<bool()>& cancelled) {
    if (!isWebAddress(url)) return Outcome::Refused;
    if (cancelled && cancelled()) return Outcome::Cancelled;
    // QSaveFile writes "<path>.XXXXXX" beside the target and renames it over the target on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Outcome::FileError;

    Limits bounded = limits;
    if (bounded.deadlineMs <= 0 || bounded.deadlineMs > DownloadDeadlineMs) bounded.deadlineMs = DownloadDeadlineMs;

    Transfer transfer;
    QEventLoop loop;
    QObject::connect(&transfer, &Transfer::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    if (cancelled) {
        QObject::connect(&poll, &QTimer::timeout, &transfer, [&] {
            if (cancelled()) transfer.cancel();
        });
        poll.start(CancelPollMs);
    }
    transfer.start(url, bounded, &file);
    if (transfer.isRunning()) loop.exec();

    Outcome outcome = transfer.outcome();
    if (outcome == Outcome::Done) {
        if (!file.commit()) outcome = Outcome::FileError;
    } else {
        file.cancelWriting();
    }
    return outcome;
}

} // namespace plat::net
