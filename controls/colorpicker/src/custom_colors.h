#pragma once
// The colour dialog's 16 custom colours, kept in "Tinctor.ini" in the user's application-data
// folder (company folder), one section per host program, keys TNC0 to TNC15, values the
// decimal text of each colour.
#include <QString>
#include <array>
#include <cstdint>

namespace Tinctor {

using CustomColors = std::array<uint32_t, 16>;

struct CustomColorFile {
    QString folder; // with its trailing "/", or empty (the platform's Windows folder)
    QString section;

    QString path() const { return folder + QStringLiteral("Tinctor.ini"); }

    // The file of this user and the section of the running program.
    static CustomColorFile locate();

    // The stored colours; a missing, empty or bad value (not a colour 0 to &HFFFFFF) gives that
    // slot's grey-ramp colour.
    CustomColors read() const;
    // Writes all 16 keys in index order, creating the folder when needed; failures are not reported.
    void write(const CustomColors& colors) const;
};

// The section of a host program: its file name up to its last point (the whole name when it
// has no extension); "Tinctor" when the program is not known.
QString sectionForProgram(const QString& programPath);

// The default of slot i: a grey ramp from white (0) to RGB(15, 15, 15) (15).
constexpr uint32_t rampColor(int i) {
    const uint32_t n = uint32_t(255 - 16 * i);
    return n | n << 8 | n << 16;
}

// The colour a stored text gives: its number as the language reads it, rounded to a whole
// number; the fallback when the text is empty or the number is no RGB colour.
uint32_t storedColor(const QString& text, uint32_t fallback);

} // namespace Tinctor
