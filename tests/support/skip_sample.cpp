// A test program with one test of each outcome, for the test of how a program's skips are
// reported; a --gtest_filter picks the outcomes a run has. Never run by ctest itself.
#include <gtest/gtest.h>

TEST(Sample, Passes) { SUCCEED(); }
TEST(Sample, Skips) { GTEST_SKIP() << "skipped on purpose"; }
TEST(Sample, Fails) { FAIL() << "failed on purpose"; }
