#pragma once
// A reader of named reads that a test drives by hand: it records starts and cancels, and the test
// sends progress and completion itself.
#include <plat/net/async_reads.h>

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

    bool startRead(const QUrl& url, const QString& name, int32_t options) override {
        if (!isWebAddress(url)) return false;
        starts.push_back({url, name, options});
        return true;
    }
    bool cancelRead(const QString& name) override {
        cancels.append(name);
        return true;
    }

    void sendProgress(const QString& name, int32_t bytesRead, int32_t maxSize, int32_t status) {
        emit progress(name, bytesRead, maxSize, status);
    }
    void sendCompleted(const QString& name, int32_t status, const QByteArray& bytes = {}) {
        emit completed(name, status, bytes);
    }

    std::vector<Start> starts;
    QStringList cancels;
};

} // namespace plat::net
