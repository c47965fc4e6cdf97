/*
 * Index arithmetic for the preview size list and the font lists: each function maps a selected
 * index and a list length to the next index and the size commands' states, and touches no widget.
 */
#include "fontSteps.h"

std::optional<SizeStep> StepSizeIndex(int selected, int count, bool up) {
    if (selected < 0) return std::nullopt;
    const int k = selected, last = count - 1;
    if (up) {
        // With 5 sizes (last = 4), a step up from 2 goes to 3 and enables "smaller"; from 3 it
        // reaches 4 and disables "larger".
        if (k < last - 1) return SizeStep{k + 1, std::nullopt, true};
        if (k == last - 1) return SizeStep{last, false, std::nullopt};
        return SizeStep{k, false, std::nullopt};
    }
    if (k == 1) return SizeStep{0, std::nullopt, false};
    if (k == 0) return SizeStep{0, std::nullopt, false};
    return SizeStep{k - 1, true, std::nullopt};
}

SizeCommands SizeCommandsFor(int selected, int count) {
    if (selected == 0) return {true, false};
    if (selected >= 0 && selected == count - 1) return {false, true};
    return {true, true};
}

std::optional<int> NextFontIndex(int selected, int count) {
    if (count <= 0) return std::nullopt;
    return selected < count - 1 ? selected + 1 : 0;
}
