// Size steps at and near both ends of the size list with the commands they enable and disable,
// and font rotation with wrapping, no selection and an empty list.
#include "fontSteps.h"

#include <gtest/gtest.h>

namespace {

// The size list has 19 entries, indices 0 to 18.
constexpr int kSizes = 19;
// An empty optional stands for a command the step leaves as it was.
constexpr std::optional<bool> kKeep = std::nullopt;

TEST(SizeSteps, MoveOneEntryAndSwitchTheCommandsAtTheEnds) {
    struct Case {
        int from;
        bool up;
        int to;
        std::optional<bool> larger, smaller;
        const char* what;
    };
    // Moving up enables smaller unless it lands on the last entry, where larger is disabled and
    // smaller left alone; moving down mirrors this at index 0. At an end the index stays put.
    const Case cases[] = {
        {5, true, 6, kKeep, true, "up in the middle enables smaller"},
        {16, true, 17, kKeep, true, "up to the last but one"},
        {17, true, 18, false, kKeep, "up to the last disables larger"},
        {18, true, 18, false, kKeep, "up at the last stays"},
        {0, true, 1, kKeep, true, "up from the first enables smaller"},
        {5, false, 4, true, kKeep, "down in the middle enables larger"},
        {18, false, 17, true, kKeep, "down from the last enables larger"},
        {2, false, 1, true, kKeep, "down to the second"},
        {1, false, 0, kKeep, false, "down to the first disables smaller"},
        {0, false, 0, kKeep, false, "down at the first stays"},
    };
    for (const Case& c : cases) {
        const std::optional<SizeStep> step = StepSizeIndex(c.from, kSizes, c.up);
        ASSERT_TRUE(step) << c.what;
        EXPECT_EQ(step->index, c.to) << c.what;
        EXPECT_EQ(step->largerEnabled, c.larger) << c.what;
        EXPECT_EQ(step->smallerEnabled, c.smaller) << c.what;
    }
}

TEST(SizeSteps, NothingSelectedDoesNothing) {
    // Index -1, no size selected, answers no step in either direction.
    EXPECT_FALSE(StepSizeIndex(-1, kSizes, true));
    EXPECT_FALSE(StepSizeIndex(-1, kSizes, false));
}

TEST(SizeSteps, CommandsFollowTheSelectedSize) {
    struct Case {
        int selected;
        bool larger, smaller;
    };
    // With no selection both commands are on; only index 0 disables smaller and only index 18
    // disables larger.
    const Case cases[] = {{0, true, false}, {1, true, true}, {17, true, true}, {18, false, true}, {-1, true, true}};
    for (const Case& c : cases) {
        const SizeCommands s = SizeCommandsFor(c.selected, kSizes);
        EXPECT_EQ(s.largerEnabled, c.larger) << c.selected;
        EXPECT_EQ(s.smallerEnabled, c.smaller) << c.selected;
    }
}

TEST(FontRotation, NextEntryWrapsToTheFirst) {
    struct Case {
        int selected, count;
        std::optional<int> next;
    };
    const Case cases[] = {
        {0, 4, 1}, {2, 4, 3}, {3, 4, 0}, {-1, 4, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextFontIndex(c.selected, c.count), c.next) << c.selected << " of " << c.count;
}

} // namespace
