/*
 * Computes the magnifier's drawing order and its positions from the code and the pixel sizes it is
 * given. magnifierSteps decides what is drawn, and magnifierTextPlace and magnifierFrame place
 * each part. previewPlace places the preview box's character.
 */
#include <grid/magnifier.h>

namespace grid {

double magnifierPoints(RowMode sevenRows) { return sevenRows ? 96 : 144; }

std::vector<MagnifierStep> magnifierSteps(int k, bool withFrame) {
    std::vector<MagnifierStep> steps;
    const MagnifierStep prev{MagnifierPart::Previous, k - 1}, next{MagnifierPart::Next, k + 1},
        chr{MagnifierPart::Character, k}, frame{MagnifierPart::Frame, k};
    // A code at or below 32 has no previous step, and its frame goes before the next character. A
    // code at or above 255 gets no next step.
    if (k <= kFirstCode) {
        steps.push_back(chr);
        if (withFrame) steps.push_back(frame);
        if (k < kLastCode) steps.push_back(next);
    } else if (k >= kLastCode) {
        steps.push_back(prev);
        steps.push_back(chr);
        if (withFrame) steps.push_back(frame);
    } else {
        steps.push_back(prev);
        steps.push_back(next);
        steps.push_back(chr);
        if (withFrame) steps.push_back(frame);
    }
    return steps;
}

QPointF magnifierTextPlace(MagnifierPart part, QSizeF area, QSizeF text) {
    const double y = area.height() / 2 - text.height() / 2;
    switch (part) {
    case MagnifierPart::Previous: return {0, y};
    case MagnifierPart::Next: return {area.width() - text.width(), y};
    default: return {area.width() / 2 - text.width() / 2, y};
    }
}

QRectF magnifierFrame(QSizeF area, double charWidth) {
    // The frame reaches 5 pixels past each side of the character. For a 100-wide area and a
    // 40-wide character: x = 50 - 20 - 5 = 25, and the width is 50.
    return {area.width() / 2 - charWidth / 2 - 5, 0, charWidth + 10, area.height() - 1};
}

QPointF previewPlace(QSizeF box, QSizeF text) {
    return {box.width() / 2 - text.width() / 2 + 0.075, box.height() / 2 - text.height() / 3 - 0.25};
}

} // namespace grid
