/*
 * Turns each FileTransfer's signals into the progress and completed reports of AsyncReader, keyed
 * by the target path. Each read is one Read entry in reads_, pairing a path with a transfer that
 * this object owns. The entry lives from startRead until the transfer finishes or is cancelled; it
 * is then erased and its transfer deleted from the event loop. A signal from a transfer whose
 * entry is gone finds nothing and is dropped. Byte counts reach listeners as int32 values.
 */
#include <plat/net/async_reads.h>

#include <algorithm>
#include <limits>

namespace plat::net {

namespace {

// Clamps to 0..INT32_MAX, so -5 gives 0 and 3,000,000,000 gives 2147483647.
int32_t toCount(qint64 n) {
    return static_cast<int32_t>(std::clamp<qint64>(n, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

AsyncReads::AsyncReads(const Limits& limits, QObject* parent) : AsyncReader(parent), limits_(limits) {
    // A transfer ends TooLarge once its received bytes pass maxBytes, so with this cap a completed
    // size always fits an int32 and toCount never clips it.
    limits_.maxBytes = std::min<qint64>(limits_.maxBytes, std::numeric_limits<int32_t>::max());
}

AsyncReads::~AsyncReads() {
    // Disconnecting before the delete keeps any signal from the dying transfer from reaching this
    // object while it is destroyed.
    for (Read& read : reads_) {
        read.transfer->disconnect(this);
        delete read.transfer;
    }
}

// Returns false with no signal and no file for an address that is not http or https. The options
// are ignored. Signals are connected before start, and each lambda looks its transfer up again, so
// a transfer already erased reports nothing.
bool AsyncReads::startRead(const QUrl& url, const QString& path, int32_t /*options: always fresh*/) {
    if (!isWebAddress(url)) return false;
    auto* transfer = new FileTransfer;
    connect(transfer, &FileTransfer::progress, this,
            [this, transfer](qint64 received, qint64 total) { onProgress(transfer, received, total); });
    connect(transfer, &FileTransfer::redirected, this, [this, transfer] {
        auto it = find(transfer);
        if (it != reads_.end()) emit progress(it->path, 0, 0, ReadStatus::Redirecting);
    });
    connect(transfer, &FileTransfer::finished, this,
            [this, transfer](Outcome outcome) { onFinished(transfer, outcome); });
    // The entry exists before start, so any signal from the transfer finds its path.
    reads_.push_back({path, transfer});
    transfer->start(url, path, limits_);
    return true;
}

// Stops every read of this path: two reads into one file both end, and the result is true if at
// least one matched. Each entry is erased and disconnected before cancel(), so the finished signal
// that cancelling emits never becomes a completed report.
bool AsyncReads::cancelRead(const QString& path) {
    bool any = false;
    for (auto it = reads_.begin(); it != reads_.end();) {
        if (it->path != path) {
            ++it;
            continue;
        }
        FileTransfer* transfer = it->transfer;
        it = reads_.erase(it);
        transfer->disconnect(this);
        transfer->cancel();
        transfer->deleteLater();
        any = true;
    }
    return any;
}

// Linear search by pointer; end() once the read was erased.
std::vector<AsyncReads::Read>::iterator AsyncReads::find(FileTransfer* transfer) {
    return std::find_if(reads_.begin(), reads_.end(), [transfer](const Read& r) { return r.transfer == transfer; });
}

void AsyncReads::onProgress(FileTransfer* transfer, qint64 received, qint64 total) {
    auto it = find(transfer);
    // A report with no bytes is skipped, so FirstData only goes out once data came.
    if (it == reads_.end() || received <= 0) return;
    const int32_t status = it->hadData ? ReadStatus::MoreData : ReadStatus::FirstData;
    it->hadData = true;
    // An unknown total (chunked, or no length) goes out as a maximum of 0.
    emit progress(it->path, toCount(received), total < 0 ? 0 : toCount(total), status);
}

// The entry is erased before anything is emitted. A failure gives completed(Error, 0). A success
// gives one last LastData progress with size as both read and maximum (100/100 after a chunked
// read that reported 0 as maximum), then completed with that size.
void AsyncReads::onFinished(FileTransfer* transfer, Outcome outcome) {
    auto it = find(transfer);
    if (it == reads_.end()) return;
    const QString path = it->path;
    reads_.erase(it);
    transfer->disconnect(this);
    transfer->deleteLater();
    if (outcome != Outcome::Done) {
        emit completed(path, ReadStatus::Error, 0);
        return;
    }
    const int32_t size = toCount(transfer->received());
    emit progress(path, size, size, ReadStatus::LastData);
    emit completed(path, ReadStatus::LastData, size);
}

} // namespace plat::net
