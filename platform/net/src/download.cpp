/*
 * Downloads to a file by running a local event loop until the FileTransfer finishes, then returns
 * its outcome. An optional cancelled() callback is polled every CancelPollMs while the loop runs;
 * when it answers true, the transfer is cancelled, which ends the loop. The deadline is always
 * bounded, so the call cannot block forever.
 */
#include <plat/net/download.h>

#include <plat/net/file_transfer.h>

#include <QEventLoop>
#include <QTimer>

namespace plat::net {
namespace {

// How often a blocked download asks whether it was cancelled.
constexpr int CancelPollMs = 50;

} // namespace

Outcome downloadToFile(const QUrl& url, const QString& path, const Limits& limits,
                       const std::function<bool()>& cancelled) {
    // A refused address or an early cancel returns before any file is touched.
    if (!isWebAddress(url)) return Outcome::Refused;
    if (cancelled && cancelled()) return Outcome::Cancelled;

    Limits bounded = limits;
    // A deadline of 0 or less (none) or one above DownloadDeadlineMs becomes DownloadDeadlineMs;
    // 3000 stays 3000.
    if (bounded.deadlineMs <= 0 || bounded.deadlineMs > DownloadDeadlineMs) bounded.deadlineMs = DownloadDeadlineMs;

    FileTransfer transfer;
    QEventLoop loop;
    QObject::connect(&transfer, &FileTransfer::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    if (cancelled) {
        // The transfer is the timer's context, so the lambda runs only while the transfer exists.
        QObject::connect(&poll, &QTimer::timeout, &transfer, [&] {
            if (cancelled()) transfer.cancel();
        });
        poll.start(CancelPollMs);
    }
    transfer.start(url, path, bounded);
    // The loop is entered only while the transfer runs: a finished signal emitted before exec
    // would be missed, and the loop would never quit.
    if (transfer.isRunning()) loop.exec();
    return transfer.outcome();
}

} // namespace plat::net
