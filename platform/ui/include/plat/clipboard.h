#pragma once
// The clipboard with plain text and rich text side by side: each put adds its format to what
// the clipboard holds, until it is emptied. Rich text goes out as "text/rtf" and
// "application/rtf". Tests may replace the service with a recording fake (FakeClipboard).
#include <QByteArray>
#include <QString>

namespace plat::ui {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    virtual void setRtf(const QByteArray& rtf) = 0;
    virtual bool hasText() const = 0;
    virtual bool hasRtf() const = 0;
    virtual QString text() const = 0;
    virtual QByteArray rtf() const = 0;
};

Clipboard& clipboard();
void setClipboard(Clipboard* service);

} // namespace plat::ui
