// How a test program's skips reach ctest: a program whose tests all skipped ends as skipped (77);
// one that needs the installed set-up (ORMLET_TEST_NEEDS_SETUP, from SETUP or X11 in
// ormlet_add_test) ends as skipped when any of its tests skipped, so that .ci/run can name it.
#include <QProcess>
#include <gtest/gtest.h>

namespace {

constexpr int Passed = 0;
constexpr int Failed = 1;
constexpr int Skipped = 77;

TEST(SkipRule, AProgramEndsSkippedWhenItsSkipsMeanItDidNotRun) {
    struct Case {
        const char* what;
        const char* tests; // --gtest_filter of the sample
        bool needsSetup;
        int exitCode;
    } cases[] = {
        {"all passed", "Sample.Passes", false, Passed},
        {"all passed, needing the set-up", "Sample.Passes", true, Passed},
        {"one skipped among passes", "Sample.Passes:Sample.Skips", false, Passed},
        {"one skipped among passes, needing the set-up", "Sample.Passes:Sample.Skips", true, Skipped},
        {"all skipped", "Sample.Skips", false, Skipped},
        {"all skipped, needing the set-up", "Sample.Skips", true, Skipped},
        {"a failure beside a skip, needing the set-up", "Sample.Skips:Sample.Fails", true, Failed},
        {"a failure beside a skip", "Sample.Skips:Sample.Fails", false, Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess sample;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("ORMLET_TEST_NEEDS_SETUP"));
        if (c.needsSetup) env.insert(QStringLiteral("ORMLET_TEST_NEEDS_SETUP"), QStringLiteral("1"));
        sample.setProcessEnvironment(env);
        sample.setProcessChannelMode(QProcess::MergedChannels);
        sample.start(QStringLiteral(SKIP_SAMPLE), {QStringLiteral("--gtest_filter=") + QLatin1String(c.tests)});
        ASSERT_TRUE(sample.waitForFinished(60000)) << "the sample did not end";
        EXPECT_EQ(sample.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sample.exitCode(), c.exitCode) << sample.readAll().toStdString();
    }
}

} // namespace
