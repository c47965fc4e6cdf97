#pragma once
// The credits window's engine: the credits (a text before, the credits file with its date macros,
// a text after) as display lines word-wrapped to the box, placed by alignment and scrolled up by
// a tick at a time, fading in at the bottom edge and out at the top edge, starting over when the
// last line has passed. It draws on any surface whose scale is twips.
#include <plat/ui/surface.h>

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace Pellora {

// The date macro of a credits line: "[DateDiff,interval,date1,date2]" becomes the count of
// intervals; a line without "[" stays as it is, any other bracket or a failed count empties it.
QString ExpandDateDiffMacro(const QString& line);

class CreditsScroller {
public:
    struct Settings {
        QString beforeText; // paragraphs separated by CR LF
        QString creditFile; // read when it exists
        QString afterText;
        int32_t alignText = 2; // 0 left, 1 right, 2 centred
        int32_t fadePercent = 50;
        int32_t foreColor = 0; // OLE colours of the text and the background
        int32_t backColor = 0;
    };

    // `box` in twips; `outerHeightPixels` the box's outer height in the window's pixels.
    CreditsScroller(plat::ui::Surface& box, int32_t outerHeightPixels);

    // Prepares the lines, positions and fading once.
    void load(const Settings& settings);
    // One step of `speed` twips. Answers whether the sounds start again now: once at each
    // roll-over.
    bool tick(int32_t speed);
    // Empties the prepared lines.
    void clear();

    // The prepared state, for the window and tests.
    const QStringList& lines() const { return mLines; }
    const std::vector<int32_t>& lineX() const { return mLineX; }
    const std::array<uint32_t, 101>& fadeColors() const { return mFadeColors; }
    int32_t maxTextWidth() const { return mMaxTextWidth; }
    int32_t visibleLines() const { return mVisibleLines; }
    int32_t lineHeight() const { return mLineHeight; }
    int32_t fadeTopZone() const { return mFadeTopZone; }
    int32_t fadeBottomStart() const { return mFadeBottomStart; }
    double fadeBottomRange() const { return mFadeBottomRange; }
    int32_t topLine() const { return mTopLine; }
    int32_t scrollY() const { return mScrollY; }
    int32_t startY() const;
    // The colour (RGB) of a line drawn with its top at y.
    uint32_t colourAt(int32_t y) const;

private:
    enum class EndRule { DropOne, TrimBlanks };
    void appendParagraph(const QString& paragraph, EndRule end);
    void appendText(const QString& text);
    double width(const QString& text) const { return box_.textWidth(text); }

    plat::ui::Surface& box_;
    int32_t outerHeightPixels_;

    QStringList mLines;
    std::vector<int32_t> mLineX;
    std::array<uint32_t, 101> mFadeColors{};
    int32_t mMaxTextWidth = 0;
    int32_t mVisibleLines = 0;
    int32_t mLineHeight = 0;
    int32_t mFadeTopZone = 0;
    int32_t mFadeBottomStart = 0;
    double mFadeBottomRange = 0;
    double mFadeBottomFactor = 0;
    double mFadeTopFactor = 0;
    uint32_t mForeRGB = 0;
    int32_t mTopLine = 0;
    int32_t mScrollY = 0;
    int32_t mLastDrawn = 0;
    bool mRolledOver = false;
};

} // namespace Pellora
