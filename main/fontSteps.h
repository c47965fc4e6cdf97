#pragma once
// Stepping through the preview size list and rotating through a font list: the index to select
// next and which size step commands are enabled.
#include <optional>

// The index the size list moves to, and what becomes of the "larger" and "smaller" commands
// (button and menu entry each); no value leaves a command as it is.
struct SizeStep {
    int index;
    std::optional<bool> largerEnabled;
    std::optional<bool> smallerEnabled;
};

// One entry up (larger) or down from `selected` in a list of `count` entries, stopping at the
// ends, where the command that would leave the list is disabled. No value when nothing is
// selected.
std::optional<SizeStep> StepSizeIndex(int selected, int count, bool up);

// The size step commands for a selected size: at the first entry only "larger" is enabled, at
// the last only "smaller", elsewhere (and with no selection) both.
struct SizeCommands {
    bool largerEnabled;
    bool smallerEnabled;
};
SizeCommands SizeCommandsFor(int selected, int count);

// The font to select after `selected` in a list of `count` entries: the next one, the first
// after the last or when nothing is selected; no value for an empty list.
std::optional<int> NextFontIndex(int selected, int count);
