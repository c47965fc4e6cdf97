// The settings written at closing survive the program being killed at any moment: the file is
// always the one before a write or the one after it, never a torn one.
#include "modSect.h"
#include "test_env.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QLatin1String kKeys[] = {kKeyButtonText,
                               kKeyOpenWithTheseFonts,
                               kKeyFontNameIndex0,
                               kKeyFontNameIndex1,
                               kKeyFontNameIndex2,
                               kKeyFontNameIndex3,
                               kKeyOpenThisFontSet,
                               kKeyLargerSize,
                               kKeyCloseOnCopy,
                               kKeyCloseOnInsert,
                               kKeyCloseOnDragDrop,
                               kKeyLargeView,
                               kKeyUnicodeSupport,
                               kKeyKeepFormOnTop,
                               kKeyBoldFontOnOff,
                               kKeyItalicFontOnOff,
                               kKeyUnderLineFontOnOff,
                               kKeyStrikeThruFontOnOff,
                               kKeyMapMatchesFontAttributes,
                               kKeyPreviewForeColor,
                               kKeyRTBFontSize,
                               kKeyFontSizeIndex,
                               kKeyFlatBarStyle,
                               kKeyLeftBlockSmall,
                               kKeyTopBlockSmall,
                               kKeyFrmOrmletLT,
                               kKeyFrmOrmletTT,
                               kKeyFrmOrmletWT,
                               kKeyFrmOrmletHT};

// Long values, so that a write takes long enough to be caught in the middle.
QString valueOf(int round, int key) {
    return QStringLiteral("round%1-key%2-").arg(round).arg(key) + QString(200, QLatin1Char('x'));
}

TEST(SettingsCrash, AKilledWriterLeavesTheOldOrTheNewFileNeverATornOne) {
    const QString ini = testenv::freshDir(QStringLiteral("crash")) + QStringLiteral("/Ormlet.ini");
    for (int k = 0; k < int(std::size(kKeys)); ++k) WriteIni(QStringLiteral("Ormlet"), kKeys[k], valueOf(0, k), ini);

    for (int attempt = 0; attempt < 25; ++attempt) {
        SCOPED_TRACE(attempt);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Closing, again and again: every key rewritten in order.
            for (int round = attempt * 100000 + 1;; ++round)
                for (int k = 0; k < int(std::size(kKeys)); ++k)
                    WriteIni(QStringLiteral("Ormlet"), kKeys[k], valueOf(round, k), ini);
        }
        usleep(useconds_t(1000 + attempt * 1700));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Every key is there with a whole value of some round, and the rounds run down the file
        // in write order: a later key never holds a newer round than an earlier one (a torn
        // rewrite would lose keys or mix values).
        int previousRound = -1;
        for (int k = 0; k < int(std::size(kKeys)); ++k) {
            const QString v = ReadIni(QStringLiteral("Ormlet"), kKeys[k], QStringLiteral("<missing>"), ini).toString();
            ASSERT_TRUE(v.startsWith(QStringLiteral("round"))) << kKeys[k].data() << ": " << v.toStdString();
            const int round = v.mid(5).section(QLatin1Char('-'), 0, 0).toInt();
            ASSERT_EQ(v, valueOf(round, k)) << kKeys[k].data();
            if (previousRound >= 0) {
                EXPECT_LE(round, previousRound) << kKeys[k].data();
            }
            previousRound = round;
        }
    }
}

} // namespace
