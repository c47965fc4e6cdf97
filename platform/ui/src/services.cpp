// The desktop services: message boxes, the colour dialog, the beep, the pointer, the clipboard.
#include "clipboard_keeper.h"

#include <plat/ui/beep.h>
#include <plat/ui/clipboard.h>
#include <plat/ui/colordialog.h>
#include <plat/ui/colors.h>
#include <plat/ui/display.h>
#include <plat/ui/dragdrop.h>
#include <plat/ui/messagebox.h>
#include <plat/ui/pointer.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>

namespace plat::ui {
namespace {

class DesktopMessageBoxes : public MessageBoxes {
public:
    int show(QWidget* owner, const QString& text, int style, const QString& title) override {
        // When reportUnseenWindow returns true the box is not shown and the answer for a closed
        // box is returned at once.
        if (reportUnseenWindow(title, text)) return closedAnswer(style);
        QMessageBox box(owner);
        box.setWindowTitle(title);
        // Plain text format shows the message exactly, even where it looks like markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        // Bits 0xF0 choose the icon, 0x0F the buttons and 0xF00 the default button; any other
        // button style gets OK alone.
        switch (style & 0xF0) {
        case mb::Critical: box.setIcon(QMessageBox::Critical); break;
        case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case mb::Information: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct Choice {
            QMessageBox::StandardButton button;
            int answer;
        };
        std::vector<Choice> choices;
        switch (style & 0x0F) {
        case mb::AbortRetryIgnore:
            choices = {
                {QMessageBox::Abort, mb::Abort}, {QMessageBox::Retry, mb::Retry}, {QMessageBox::Ignore, mb::Ignore}};
            break;
        case mb::YesNo: choices = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}}; break;
        default: choices = {{QMessageBox::Ok, mb::Ok}}; break;
        }
        QMessageBox::StandardButtons buttons;
        for (const Choice& c : choices) buttons |= c.button;
        box.setStandardButtons(buttons);
        // Default-button bits: 0 the first button, 256 the second, 512 the third.
        const size_t defaultIndex = std::min<size_t>(size_t((style & 0xF00) >> 8), choices.size() - 1);
        box.setDefaultButton(choices[defaultIndex].button);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const Choice& c : choices)
            if (c.button == clicked) return c.answer;
        return closedAnswer(style);
    }

private:
    // Closed without a button: OK, No, or Abort (the answer that goes on least).
    static int closedAnswer(int style) {
        if ((style & 0x0F) == mb::YesNo) return mb::No;
        if ((style & 0x0F) == mb::AbortRetryIgnore) return mb::Abort;
        return mb::Ok;
    }
};

class DesktopColorDialogs : public ColorDialogs {
public:
    std::optional<uint32_t> choose(QWidget* owner, uint32_t initial, bool, CustomColors& custom) override {
        // The 16 custom colour slots are loaded before the dialog and read back after it, even
        // when it is cancelled, so edits to them are kept; only the low 24 bits of each colour are
        // used.
        for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, toQColor(OleColor(custom[size_t(i)] & 0xFFFFFF)));
        QColorDialog dialog(toQColor(OleColor(initial & 0xFFFFFF)), owner);
        // When reportUnseenWindow returns true no dialog is shown, no colour is chosen and the
        // custom colours are left as they were.
        if (reportUnseenWindow(dialog.windowTitle())) return std::nullopt;
        const bool ok = dialog.exec() == QDialog::Accepted;
        for (int i = 0; i < 16; ++i) custom[size_t(i)] = rgbOf(QColorDialog::customColor(i));
        if (!ok) return std::nullopt;
        return rgbOf(dialog.selectedColor());
    }
};

class DesktopBeeper : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

// Keeps what this program put on the clipboard, so that each put adds a format.
class DesktopClipboard : public Clipboard {
public:
    // Clearing empties every format, so the next put starts from nothing.
    void clear() override { QGuiApplication::clipboard()->clear(); }
    void setText(const QString& text) override {
        // Adding to what is already there means setText after setRtf leaves both formats on the
        // clipboard.
        put([&](QMimeData* m) { m->setText(text); });
    }
    void setRtf(const QByteArray& rtf) override {
        put([&](QMimeData* m) { setRtfFormats(m, rtf); });
    }
    bool hasText() const override { return DragData(mime()).hasText(); }
    bool hasRtf() const override { return DragData(mime()).hasRtf(); }
    QString text() const override { return DragData(mime()).text(); }
    QByteArray rtf() const override { return DragData(mime()).rtf(); }

private:
    static QMimeData* mime() { return const_cast<QMimeData*>(QGuiApplication::clipboard()->mimeData()); }
    template <typename F>
    void put(F add) {
        // The clipboard takes ownership of the new data once it is set.
        auto* next = new QMimeData;
        // Every current format is copied by name and bytes into the new data before the new format
        // is added over it.
        if (const QMimeData* now = QGuiApplication::clipboard()->mimeData())
            for (const QString& f : now->formats()) next->setData(f, now->data(f));
        add(next);
        QGuiApplication::clipboard()->setMimeData(next);
        detail::keepClipboardAfterExit();
    }
};

// The pointer currently forced on the whole application; Default means no override cursor of this
// code is in place.
ScreenPointer g_pointer = ScreenPointer::Default;

} // namespace

Seam<MessageBoxes>& messageBoxesSeam() { return seamOf<MessageBoxes, DesktopMessageBoxes>(); }
Seam<ColorDialogs>& colorDialogsSeam() { return seamOf<ColorDialogs, DesktopColorDialogs>(); }
Seam<Beeper>& beeperSeam() { return seamOf<Beeper, DesktopBeeper>(); }
Seam<Clipboard>& clipboardSeam() { return seamOf<Clipboard, DesktopClipboard>(); }

ScreenPointer screenPointer() { return g_pointer; }

void setScreenPointer(ScreenPointer pointer) {
    // The old override is popped before a new one is pushed, so this code keeps at most one
    // override of its own on Qt's cursor stack.
    if (pointer == g_pointer) return;
    if (g_pointer != ScreenPointer::Default) QGuiApplication::restoreOverrideCursor();
    switch (pointer) {
    case ScreenPointer::Default: break;
    case ScreenPointer::Hourglass: QGuiApplication::setOverrideCursor(Qt::WaitCursor); break;
    case ScreenPointer::ArrowHourglass: QGuiApplication::setOverrideCursor(Qt::BusyCursor); break;
    }
    g_pointer = pointer;
}

// Remembers the pointer in force and restores it on destruction, so nested waits unwind in reverse
// order.
WaitCursor::WaitCursor(ScreenPointer busy) : before_(screenPointer()) { setScreenPointer(busy); }
WaitCursor::~WaitCursor() { setScreenPointer(before_); }

} // namespace plat::ui
