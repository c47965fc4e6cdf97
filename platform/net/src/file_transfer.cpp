#include <plat/net/file_transfer.h>

namespace plat::net {

FileTransfer::FileTransfer(QObject* parent) : QObject(parent) {
    connect(&transfer_, &Transfer::progress, this, &FileTransfer::progress);
    connect(&transfer_, &Transfer::redirected, this, &FileTransfer::redirected);
    connect(&transfer_, &Transfer::finished, this, &FileTransfer::onTransferFinished);
}

// The transfer ends without a word and the unfinished temporary file goes with file_.
FileTransfer::~FileTransfer() { transfer_.disconnect(this); }

void FileTransfer::start(const QUrl& url, const QString& path, const Limits& limits) {
    if (running_) cancel();
    running_ = true;
    outcome_ = Outcome::Done;
    // A refused address makes no file: the transfer reports it.
    if (!isWebAddress(url)) return transfer_.start(url, limits);
    // QSaveFile writes "<path>.XXXXXX" beside the target and renames it over the target on commit.
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (running_ && !transfer_.isRunning()) end(Outcome::FileError);
            },
            Qt::QueuedConnection);
        return;
    }
    transfer_.start(url, limits, &file_);
}

void FileTransfer::cancel() {
    if (!running_) return;
    if (transfer_.isRunning())
        transfer_.cancel();
    else
        end(Outcome::Cancelled);
}

void FileTransfer::onTransferFinished(Outcome outcome) {
    if (file_.isOpen()) {
        if (outcome == Outcome::Done) {
            if (!file_.commit()) outcome = Outcome::FileError;
        } else {
            file_.cancelWriting();
            file_.commit(); // removes the temporary file
        }
    }
    end(outcome);
}

void FileTransfer::end(Outcome outcome) {
    running_ = false;
    outcome_ = outcome;
    emit finished(outcome);
}

} // namespace plat::net
