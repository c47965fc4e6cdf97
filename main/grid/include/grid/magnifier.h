#pragma once
// What the magnifier draws for a code and where: the character large in the middle, its two
// neighbours in the code order faint at the edges, and, when it opens, a dotted frame round it.
#include <grid/geometry.h>

#include <QRectF>
#include <QSizeF>
#include <vector>

namespace grid {

// The magnifier's font size in points: larger in the 14-row mode, whose cells are larger.
double magnifierPoints(RowMode sevenRows);

enum class MagnifierPart { Previous, Next, Character, Frame };

struct MagnifierStep {
    MagnifierPart part;
    int code; // the character's code (for the frame, that of the magnified character)
    bool operator==(const MagnifierStep&) const = default;
};

// The drawing steps for code k, in order: the previous character when k > 32, the next when
// k < 255, the character, then the frame when opening; at 32 the frame comes before the next
// character, and at 255 the previous character comes first.
std::vector<MagnifierStep> magnifierSteps(int code, bool withFrame);

// The top-left corner of a text of size `text` in a magnifier of inner size `area` (pixels):
// vertically centred; the previous character at the left edge, the next flush with the right
// edge, the character centred.
QPointF magnifierTextPlace(MagnifierPart part, QSizeF area, QSizeF text);
// The dotted frame round the character whose text is `charWidth` pixels wide.
QRectF magnifierFrame(QSizeF area, double charWidth);

// Where the preview box draws the selected character of size `text`, in its own units, for a
// box of extent `box`: centred across with a small shift, a little above the middle.
QPointF previewPlace(QSizeF box, QSizeF text);

} // namespace grid
