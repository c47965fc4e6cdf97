#pragma once
// The printed character map of one font: a heading that names the font, a frame, and one row
// for each code 32 to 255 with the keystroke that types the character and, beside it, the
// character in that font. Rows run down a column, columns across the page, pages follow.
//
// The main window's File > Print runs it (frmOrmlet::PrintChrMap) on the program's current
// printer, with the grid's font and the hourglass pointer; the window itself only lends its
// widget as the owner of the message boxes.
#include <QString>

class QWidget;

namespace plat::print {
class Printer;
}

// The keystroke text of a row: "  Spacebar" for 32; a space, the character and three spaces for
// 33 to 126; "Alt+127"; "Alt+0128" to "Alt+0255". Empty for other codes.
QString ChartKeystrokeText(int code);

// The font of the heading and the keystroke texts: "Times New Roman", else "Arial"; where one is
// not installed, the metric-compatible face that the font configuration offers for it.
QString PrintHeadingFont();

// Prints the chart of the named font (empty: the font the printer has now) on the printer and
// ends the document. A failing step asks Abort, Retry or Ignore in a message box owned by
// `owner`; paper too small for a single row stops the printout with a message. Nothing is
// reported to the caller and nothing is thrown.
void PrintChrMap(const QString& fontName, plat::print::Printer& printer, QWidget* owner = nullptr);
