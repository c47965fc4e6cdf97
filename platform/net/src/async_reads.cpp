#include <plat/net/async_reads.h>

#include <algorithm>
#include <limits>

namespace plat::net {

namespace {

int32_t toCount(qint64 n) {
    return static_cast<int32_t>(std::clamp<qint64>(n, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

AsyncReads::AsyncReads(const Limits& limits, QObject* parent) : AsyncReader(parent), limits_(limits) {
    limits_.maxBytes = std::min<qint64>(limits_.maxBytes, std::numeric_limits<int32_t>::max());
}

AsyncReads::~AsyncReads() {
    for (Read& read : reads_) {
        read.transfer->disconnect(this);
        delete read.transfer;
    }
}

bool AsyncReads::startRead(const QUrl& url, const QString& name, int32_t /*options: always fresh*/) {
    if (!isWebAddress(url)) return false;
    auto* transfer = new Transfer;
    connect(transfer, &Transfer::progress, this,
            [this, transfer](qint64 received, qint64 total) { onProgress(transfer, received, total); });
    connect(transfer, &Transfer::redirected, this, [this, transfer] {
        auto it = find(transfer);
        if (it != reads_.end()) emit progress(it->name, 0, 0, ReadStatus::Redirecting);
    });
    connect(transfer, &Transfer::finished, this, [this, transfer](Outcome outcome) { onFinished(transfer, outcome); });
    reads_.push_back({name, transfer});
    transfer->start(url, limits_);
    return true;
}

bool AsyncReads::cancelRead(const QString& name) {
    bool any = false;
    for (auto it = reads_.begin(); it != reads_.end();) {
        if (it->name != name) {
            ++it;
            continue;
        }
        Transfer* transfer = it->transfer;
        it = reads_.erase(it);
        transfer->disconnect(this);
        transfer->cancel();
        transfer->deleteLater();
        any = true;
    }
    return any;
}

std::vector<AsyncReads::Read>::iterator AsyncReads::find(Transfer* transfer) {
    return std::find_if(reads_.begin(), reads_.end(), [transfer](const Read& r) { return r.transfer == transfer; });
}

void AsyncReads::onProgress(Transfer* transfer, qint64 received, qint64 total) {
    auto it = find(transfer);
    if (it == reads_.end() || received <= 0) return;
    const int32_t status = it->hadData ? ReadStatus::MoreData : ReadStatus::FirstData;
    it->hadData = true;
    emit progress(it->name, toCount(received), total < 0 ? 0 : toCount(total), status);
}

void AsyncReads::onFinished(Transfer* transfer, Outcome outcome) {
    auto it = find(transfer);
    if (it == reads_.end()) return;
    const QString name = it->name;
    reads_.erase(it);
    transfer->disconnect(this);
    transfer->deleteLater();
    if (outcome != Outcome::Done) {
        emit completed(name, ReadStatus::Error, {});
        return;
    }
    const QByteArray bytes = transfer->body();
    const int32_t size = toCount(bytes.size());
    emit progress(name, size, size, ReadStatus::LastData);
    emit completed(name, ReadStatus::LastData, bytes);
}

} // namespace plat::net
