// Horlane.clsKvd driven from outside by ProgID, as a script would.
#include <comcall_run.h>
#include <gtest/gtest.h>

namespace {

TEST(HorlaneComcall, FormatsADurationByName) {
    // The --get prints the new object's default ":", and --let sets "|" for the later calls on the
    // same object. The first call passes "missing" for sOpSep, sOpStat and bOpStat, so they take
    // their defaults, and the empty separator falls back to "|". True then trims: 90061 is 1 day
    // with 3661 left, then 1 hour, 1 minute and 1 second, and the zero years, months and weeks
    // groups match "00|y ", "00|m " and "00|w ". The second call omits the last three arguments
    // and splits -3661 into negative counts bracketed by "[".
    const testenv::ComcallRun r = testenv::comcall({"Horlane.clsKvd",
                                                    "--get",
                                                    "DefaultTimeSeperator",
                                                    "--let",
                                                    "DefaultTimeSeperator",
                                                    "s:\"|\"",
                                                    "--call",
                                                    "TimeFromSeconds",
                                                    "i4:90061",
                                                    "ui1:1",
                                                    "ui1:1",
                                                    "ui1:1",
                                                    "ui1:1",
                                                    "ui1:1",
                                                    "ui1:1",
                                                    "ui1:1",
                                                    "missing",
                                                    "missing",
                                                    "missing",
                                                    "b:True",
                                                    "--call",
                                                    "TimeFromSeconds",
                                                    "i4:-3661",
                                                    "ui1:0",
                                                    "ui1:0",
                                                    "ui1:0",
                                                    "ui1:0",
                                                    "ui1:1",
                                                    "ui1:1",
                                                    "ui1:1",
                                                    "s:\"[\""});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    // One typed line for each step that yields a value, in call order; the --let step adds none.
    EXPECT_EQ(r.out.toStdString(), "s:\":\"\n"
                                   "s:\"01|d 01|h 01|m 01|s\"\n"
                                   "s:\"[-01h [-01m [-01s\"\n");
}

} // namespace
