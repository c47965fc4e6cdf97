#pragma once
// Message boxes with the system's buttons, icons and answers. They go through the message-box
// service in force, which tests replace with a recording fake (FakeMessageBoxes).
#include <QString>
#include <plat/base/seam.h>
#include <plat/ui/export.h>

class QWidget;

namespace plat::ui {

// Style: one button set plus one icon.
namespace mb {
inline constexpr int OkOnly = 0, AbortRetryIgnore = 2, YesNo = 4;
inline constexpr int Critical = 16, Exclamation = 48, Information = 64;
inline constexpr int DefaultButton2 = 256, DefaultButton3 = 512;
// Answers.
inline constexpr int Ok = 1, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
} // namespace mb

class PLAT_UI_EXPORT MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box owned by `owner` (may be null) and returns the answer. A style with an
    // unknown button set shows OK alone.
    virtual int show(QWidget* owner, const QString& text, int style, const QString& title) = 0;
};

PLAT_UI_EXPORT Seam<MessageBoxes>& messageBoxesSeam();
inline MessageBoxes& messageBoxes() { return messageBoxesSeam().get(); }

inline int msgBox(const QString& text, int style, const QString& title, QWidget* owner = nullptr) {
    return messageBoxes().show(owner, text, style, title);
}

} // namespace plat::ui
