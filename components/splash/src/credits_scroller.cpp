/*
 * Turns the credits settings into a list of lines and draws them scrolling up a surface, fading
 * near the top and bottom. load must run first. It pads the list with one blank screenful and
 * word-wraps the before-text, the credits file and the after-text to the box, expanding DateDiff
 * macros in file lines. It then precomputes each line's x position and a 101-step palette running
 * from the background to the fore colour. Each tick clears the surface, moves the scroll offset,
 * redraws the visible lines in colours chosen by height, and reports when drawing returns to the
 * top of the list.
 */
#include "credits_scroller.h"

#include "modPubs.h"
#include "sound_files.h"
#include "text_file.h"
#include <plat/base/skip_on_failure.h>

#include <plat/base/datediff.h>
#include <plat/base/variant.h>

#include <QRegularExpression>
#include <algorithm>

namespace Pellora {

namespace {

const QString MacroName = QStringLiteral("DateDiff");
const QString TodayField = QStringLiteral("Date");
const QString NowField = QStringLiteral("Now");
const QString CrLf = QStringLiteral("\r\n");
constexpr int FadeSteps = 100;

// Rounds halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t rounded(double v) { return int32_t(plat::roundHalfEven(v)); }

// A date field: a number with "." as its decimal point, blanks around it; anything else is 0.
double dateField(const QString& field) {
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

// Paragraphs of a before- or after-text; an empty text has none.
QStringList paragraphsOf(const QString& text) { return text.isEmpty() ? QStringList() : text.split(CrLf); }

// The lines of a credits file: CR LF, LF and a lone CR end a line; the last may lack its end.
QStringList fileLines(const QString& text) {
    // CR LF is tried first, so it counts as one line end rather than two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // Only one trailing empty entry is removed: "a\nb\n" gives a and b, but "a\n\n" keeps an empty
    // last line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

// Replaces the first bracketed field list with a date difference and keeps the text before and
// after it. For "x [DateDiff,d,10,20] y" the fields are d, 10 and 20, so the result is x, then
// dateDiff("d", day 10, day 20), then y. A line with no '[' comes back unchanged, while a
// malformed or failing macro makes the whole line empty.
QString ExpandDateDiffMacro(const QString& line) {
    const qsizetype open = line.indexOf(QLatin1Char('['));
    if (open < 0) return line;
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    // The first ']' in the line is the one used, so a ']' that comes before the '[' also empties
    // the line.
    if (close < 0 || close < open) return QString();
    const QString prefix = line.left(open);
    const QString inner = line.mid(open + 1, close - open - 1);
    const QString suffix = line.mid(close + 1);
    const QStringList fields = inner.split(QLatin1Char(','));
    // The macro name is compared exactly, letter case included.
    if (inner.isEmpty() || fields[0] != MacroName) return QString();
    const QString interval = fields.value(1);
    // A missing or non-numeric date field counts as day 0.
    const plat::OleDate date1 = plat::OleDate::fromDays(dateField(fields.value(2)));
    plat::OleDate date2;
    // With only three fields, or a fourth field reading Date, the end date is today. Now uses
    // oleNow instead. Fields past the fourth are ignored.
    if (fields.size() < 4 || fields[3] == TodayField)
        date2 = plat::oleToday();
    else if (fields[3] == NowField)
        date2 = plat::oleNow();
    else
        date2 = plat::OleDate::fromDays(dateField(fields[3]));
    // Any exception thrown by dateDiff leaves an empty line.
    try {
        return prefix + QString::number(plat::dateDiff(interval, date1, date2, plat::weekday::Sunday, 1)) + suffix;
    } catch (...) {
        return QString();
    }
}

CreditsScroller::CreditsScroller(plat::ui::Surface& box, int32_t outerHeightPixels)
    : box_(box), outerHeightPixels_(outerHeightPixels) {}

// For example, an outer height of 300 gives a start of -299.
int32_t CreditsScroller::startY() const { return 1 - outerHeightPixels_; }

void CreditsScroller::clear() {
    mLines.clear();
    mLineX.clear();
}

void CreditsScroller::appendParagraph(const QString& paragraph, EndRule end) {
    // DropOne removes the single blank added after the last word, while TrimBlanks removes every
    // trailing blank, as file lines may already end in blanks.
    auto ending = [end](const QString& a) {
        if (end == EndRule::DropOne) return a.left(a.size() - 1);
        qsizetype n = a.size();
        while (n > 0 && a[n - 1] == QLatin1Char(' ')) --n;
        return a.left(n);
    };
    // A paragraph that fits is added as it stands, trailing blanks included.
    if (width(paragraph) <= mMaxTextWidth) {
        mLines << paragraph;
        return;
    }
    // A greedy wrap with one word of lag: the width is tested only after a word is already in a.
    // Taking widths as character counts and a maximum of 5, "aa bb cc" builds "aa " and then "aa
    // bb ". At cc that line is 6 wide, so "aa " is emitted and a restarts as "bb cc ". Its ending
    // "bb cc" is 5 wide, fits, and becomes the last line.
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString a;
    int wordsInA = 0;
    for (qsizetype j = 0; j < words.size(); ++j) {
        // The test looks at the line before this word; there is no word before the first.
        if (j > 0 && width(a) > mMaxTextWidth) {
            // Drops the overflowing word and its blank, then carries that word into the next line.
            // A single word wider than the box still gets a line of its own.
            mLines << a.left(a.size() - (words[j - 1].size() + 1));
            a = words[j - 1] + QLatin1Char(' ') + words[j] + QLatin1Char(' ');
            wordsInA = 2;
        } else {
            a += words[j] + QLatin1Char(' ');
            ++wordsInA;
        }
        if (j == words.size() - 1) {
            // The paragraph's last line is tested too: too wide with two or more words, its last
            // word takes a line of its own rather than running past the box.
            if (wordsInA >= 2 && width(ending(a)) > mMaxTextWidth) {
                mLines << a.left(a.size() - (words[j].size() + 1));
                a = words[j] + QLatin1Char(' ');
            }
            mLines << ending(a);
        }
    }
}

void CreditsScroller::appendText(const QString& text) {
    // Text splits on CR LF only; a lone LF stays inside its paragraph.
    for (const QString& paragraph : paragraphsOf(text)) appendParagraph(paragraph, EndRule::DropOne);
}

void CreditsScroller::load(const Settings& s) {
    // Resets every scroll counter, so calling load again starts the scroll over.
    mScrollY = startY();
    mTopLine = 0;
    mLastDrawn = 0;
    mRolledOver = false;
    mLines.clear();
    const double w = box_.scaleWidth();
    const double h = box_.scaleHeight();
    // Leaves the width of one W as a margin on each side.
    plat::skipOnFailure([&] { mMaxTextWidth = rounded(w - 2 * width(QStringLiteral("W"))); });
    const double lineHeight = box_.textHeight(QStringLiteral("A"));
    plat::skipOnFailure([&] { mVisibleLines = rounded(h / lineHeight + 1); });
    // These blank lines make the list open with an empty screenful before the first line of text.
    for (int32_t i = 0; i < mVisibleLines; ++i) mLines << QString();
    plat::skipOnFailure([&] { appendText(s.beforeText); });
    plat::skipOnFailure([&] {
        // A path that exists but cannot be read (a folder, a wildcard) contributes nothing.
        if (s.creditFile.isEmpty() || !fileExists(s.creditFile)) return;
        for (const QString& line : fileLines(readTextFile(s.creditFile)))
            appendParagraph(ExpandDateDiffMacro(line), EndRule::TrimBlanks);
    });
    plat::skipOnFailure([&] { appendText(s.afterText); });
    plat::skipOnFailure([&] { mVisibleLines = rounded(h / lineHeight + 1); });
    mLineHeight = rounded(lineHeight);
    if (s.fadePercent != 0) {
        mFadeTopZone = rounded(h / 100 * s.fadePercent - mLineHeight);
        mFadeBottomStart = rounded(h - mFadeTopZone - mLineHeight - mLineHeight);
    } else {
        // With no fade, the bottom zone starts at the box height and the top zone ends one line
        // above the top. Lines from there down are therefore drawn in the plain fore colour.
        mFadeBottomStart = rounded(h);
        mFadeTopZone = -mLineHeight;
    }
    const int32_t fore = modPubs::SysColorToRGB(s.foreColor);
    const int32_t back = modPubs::SysColorToRGB(s.backColor);
    mForeRGB = uint32_t(fore);
    // Continuing the example, 200 - (15 - 10) - 85 gives a bottom range of 110.
    mFadeBottomRange = h - (mLineHeight - 10) - mFadeBottomStart;
    // A zone of no depth keeps its factor, so lines in it take the background colour.
    if (mFadeBottomRange != 0) mFadeBottomFactor = 100 / mFadeBottomRange;
    // In the example, 100 / 85 gives about 1.18 palette steps per unit of height.
    if (mFadeTopZone != 0) mFadeTopFactor = 100.0 / mFadeTopZone;
    // mLineX is sized here from mLines, so tick can index both with the same line number.
    mLineX.assign(size_t(mLines.size()), 0);
    for (qsizetype i = 0; i < mLines.size(); ++i) {
        switch (s.alignText) {
        case 0: mLineX[size_t(i)] = rounded(width(QStringLiteral("A"))); break;
        case 1: mLineX[size_t(i)] = rounded(w - width(mLines[i]) - width(QStringLiteral("A"))); break;
        case 2: mLineX[size_t(i)] = rounded((w - width(mLines[i])) / 2); break;
        default: break;
        }
    }
    // Splits a colour into its low, middle and high bytes; the packing below puts each channel
    // back into the same byte.
    auto parts = [](int32_t v) { return std::array<int32_t, 3>{v % 256, (v & 0xFF00) / 256, (v & 0xFF0000) / 65536}; };
    const auto f = parts(fore), b = parts(back);
    // Entry 0 is the background and entry 100 the fore colour, so a channel running from 0 to 200
    // reads 100 at step 50. Negative results are raised to 0.
    for (int i = 0; i <= FadeSteps; ++i) {
        uint32_t rgb = 0;
        for (int c = 0; c < 3; ++c) {
            const int32_t v = std::max(0, rounded(double(f[c] - b[c]) / 100 * i + b[c]));
            rgb |= uint32_t(v) << (8 * c);
        }
        mFadeColors[size_t(i)] = rgb;
    }
}

uint32_t CreditsScroller::colourAt(int32_t y) const {
    const double h = box_.scaleHeight();
    auto faded = [&](double step) { return mFadeColors[size_t(std::clamp(rounded(step), 0, FadeSteps))]; };
    // In the bottom zone, strictly between its start and the box height, the step falls as y
    // grows, so lower lines move toward the background.
    if (y < h && y > mFadeBottomStart) return faded((mFadeBottomRange - (y - mFadeBottomStart)) * mFadeBottomFactor);
    // In the top zone the step is y times the factor: y = 0 takes the background, and in the
    // example y = 42 gives step 49.4, rounded to 49.
    if (y < mFadeTopZone) return faded(y * mFadeTopFactor);
    return mForeRGB;
}

bool CreditsScroller::tick(int32_t speed) {
    // Once per roll-over: only the first tick that drew from the top of the list.
    const bool atTop = mLastDrawn == mVisibleLines;
    // mRolledOver holds the result, so the signal fires only on the first such tick, and again
    // only after the list has moved off the top.
    const bool restart = atTop && !mRolledOver;
    mRolledOver = atTop;
    box_.cls();
    mScrollY -= speed;
    if (mScrollY < -mLineHeight) {
        mScrollY = 0;
        ++mTopLine;
        // Past the last line, the list wraps to its start and begins again from startY.
        if (mTopLine > mLines.size() - 1) {
            mTopLine = 0;
            mScrollY = startY();
        }
    }
    const auto count = int32_t(mLines.size());
    // An empty list draws nothing, which also keeps the modulo below from dividing by zero.
    if (count == 0) return restart;
    // The surface colour is saved here and restored at the end, so the per-line colours do not
    // stay on the surface.
    const plat::ui::OleColor textColour = box_.foreColor();
    int32_t y = mScrollY;
    for (int32_t i = 1; i <= mVisibleLines; ++i) {
        const uint32_t colour = colourAt(y);
        // Indices start one past the top line and wrap modulo count, so the end of the list is
        // followed by its beginning.
        mLastDrawn = (i + mTopLine) % count;
        box_.setForeColor(plat::ui::OleColor(colour));
        box_.setCurrentX(mLineX[size_t(mLastDrawn)]);
        box_.setCurrentY(y);
        box_.print(mLines[mLastDrawn]);
        y += mLineHeight;
    }
    box_.setForeColor(textColour);
    return restart;
}

} // namespace Pellora
