#pragma once
// The clipboard with plain text and rich text side by side: each put adds its format to what
// the clipboard holds, until it is emptied. Rich text goes out as "text/rtf" and
// "application/rtf". Tests may replace the service with a recording fake (FakeClipboard).
//
// What the program puts on an X11 desktop's clipboard outlives it: when the program ends still
// owning the clipboard, the desktop's clipboard manager takes the contents where one runs (Qt hands
// them over), and otherwise a small keeper process of ours serves them until another program takes
// the clipboard. The desktop clipboard arranges this on its first put.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <plat/base/seam.h>
#include <plat/ui/export.h>

namespace plat::ui {

class PLAT_UI_EXPORT Clipboard {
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

PLAT_UI_EXPORT Seam<Clipboard>& clipboardSeam();
inline Clipboard& clipboard() { return clipboardSeam().get(); }

// The keeper program: "clipkeeper" beside the running program unless set ("" restores that).
PLAT_UI_EXPORT QString clipboardKeeperProgram();
PLAT_UI_EXPORT void setClipboardKeeperProgram(const QString& path);
// The process the program's end handed the clipboard to; 0 when none was started.
PLAT_UI_EXPORT int64_t clipboardKeeperPid();

} // namespace plat::ui
