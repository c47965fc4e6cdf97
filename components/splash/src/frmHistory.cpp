/*
 * Builds the history viewer's content box and fills it when the window loads. The box shows the
 * text before the file, the history file's text if that file exists, and the text after it. The
 * shared InfoForm loading calls applyContentLook and then fillContent, which runs RunHistoryRun.
 * Unloading clears the file name, both framing texts and the box.
 */
#include "frmHistory.h"

#include "clsHistory.h"
#include "sound_files.h"
#include "text_file.h"
#include "version.h"
#include <plat/base/skip_on_failure.h>

#include <plat/base/error.h>
#include <plat/ui/colors.h>
#include <plat/ui/messagebox.h>
#include <plat/ui/units.h>

#include <cmath>

namespace Pellora {

namespace {
const QString RoutineName = QStringLiteral("RunHistoryRun");
}

frmHistory::frmHistory() {
    txtHistory = new plat::ui::MultiLineTextBox(this);
    QFont design(QStringLiteral("MS Sans Serif"));
    // The 8.25-point design size is set as a whole pixel size through the platform's conversion,
    // rounded to the nearest pixel.
    design.setPixelSize(int(std::lround(plat::ui::pointsToPixels(8.25))));
    txtHistory->setFont(design);
    placeContent(txtHistory);
}

frmHistory::~frmHistory() = default;

void frmHistory::applyContentLook() {
    plat::skipOnFailure([&] {
        // With no font object set, the raised error skips only the font step, and the colours
        // below still apply.
        if (!HistoryFont) plat::raise(plat::err::ObjectNotSet);
        txtHistory->setFont(HistoryFont->font());
    });
    plat::ui::setBackColor(txtHistory, HistoryBackColor);
    plat::ui::setForeColor(txtHistory, HistoryForeColor);
}

void frmHistory::RunHistoryRun() {
    QString fileText;
    try {
        // An empty file name or a missing file leaves fileText empty, so the box shows only the
        // two framing texts joined together.
        if (!HistoryFile.isEmpty() && fileExists(HistoryFile)) fileText = readTextFile(HistoryFile);
    } catch (const plat::AutoError& e) {
        // One message for the file; the box still shows the two texts.
        plat::ui::msgBox(QStringLiteral("Error: %1\r\n%2\r\n%3").arg(e.number()).arg(e.description(), RoutineName),
                         plat::ui::mb::Exclamation, pelloraVersion().title, this);
    }
    plat::skipOnFailure([&] { txtHistory->setText(HistoryBeforeFileText + fileText + HistoryAfterFileText); });
}

void frmHistory::unloadContent() {
    HistoryFile.clear();
    HistoryBeforeFileText.clear();
    HistoryAfterFileText.clear();
    txtHistory->setText(QString());
}

void frmHistory::raiseProgramIconClick(int16_t button, int16_t clicks) {
    if (auto state = mc_State.lock()) state->RaiseProgramIconClick(button, clicks);
}

void frmHistory::raiseF1keypressed() {
    if (auto state = mc_State.lock()) state->RaiseF1keypressed();
}

} // namespace Pellora
