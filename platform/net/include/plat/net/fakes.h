#pragma once
// A reader of named reads that a test drives by hand: it records starts and cancels, and the test
// sends progress and completion itself. A completion with the whole body writes it as the real
// reader does (beside the file, renamed over it) and fails as that one fails.
#include <plat/net/async_reads.h>

#include <QByteArray>
#include <QSaveFile>
#include <QStringList>
#include <plat/net/export.h>

namespace plat::net {

class PLAT_NET_EXPORT FakeAsyncReader : public AsyncReader {
public:
    struct Start {
        QUrl url;
        QString name;
        int32_t options;
    };

    bool startRead(const QUrl& url, const QString& path, int32_t options) override {
        if (!isWebAddress(url)) return false;
        starts.push_back({url, path, options});
        return true;
    }
    bool cancelRead(const QString& path) override {
        cancels.append(path);
        return true;
    }

    void sendProgress(const QString& path, int32_t bytesRead, int32_t maxSize, int32_t status) {
        emit progress(path, bytesRead, maxSize, status);
    }
    // With ReadStatus::LastData, bytes become the file at path, or the read fails when they cannot.
    void sendCompleted(const QString& path, int32_t status, const QByteArray& bytes = {}) {
        if (status != ReadStatus::LastData) return emit completed(path, status, 0);
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            emit completed(path, status, int32_t(bytes.size()));
        else
            emit completed(path, ReadStatus::Error, 0);
    }

    std::vector<Start> starts;
    QStringList cancels;
};

} // namespace plat::net
