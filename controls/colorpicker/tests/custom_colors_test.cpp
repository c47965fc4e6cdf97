/*
 * Checks how the colour picker keeps its sixteen custom colours: one per-user ini file, one
 * section per host program named after that program, keys TNC0 to TNC15 holding decimal colours,
 * and a grey ramp for any slot without a usable value. Each test that writes works in a fresh
 * folder from testenv, away from the per-user file.
 */
#include "custom_colors.h"
#include "test_env.h"

#include <plat/profile/profile.h>

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace Tinctor;

TEST(CustomColors, SectionIsTheProgramNameWithoutItsExtension) {
    struct Case {
        const char* program;
        const char* section;
    } cases[] = {
        {"/usr/bin/Ormlet", "Ormlet"},
        {"/opt/host/host.bin", "host"},
        {"/opt/my.prog.exe", "my.prog"}, // up to the last point
        {"/opt/.hidden", ".hidden"},     // a leading point is no extension
        {"/opt/trailing.", "trailing"},
        {"Bare", "Bare"},
        {"", "Tinctor"}, // program unknown
        {"/opt/folder/", "Tinctor"},
    };
    // The section is the file name up to its last point; an empty name or one ending in a slash
    // gives Tinctor. For example, /opt/my.prog.exe loses only .exe, and /opt/.hidden keeps its
    // leading point.
    for (const Case& c : cases)
        EXPECT_EQ(sectionForProgram(QString::fromUtf8(c.program)), QString::fromUtf8(c.section)) << c.program;
}

TEST(CustomColors, TheFileIsPerUserAndTheSectionPerProgram) {
    const CustomColorFile file = CustomColorFile::locate();
    // locate places the file at zvek/Tinctor.ini under XDG_CONFIG_HOME and takes the section from
    // the running program's name.
    EXPECT_EQ(file.path(), QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/zvek/Tinctor.ini");
    EXPECT_EQ(file.section, QCoreApplication::applicationName()); // this test program: tinctor_test
}

TEST(CustomColors, DefaultsAreAGreyRampFromWhite) {
    // Slot i has every channel at 0xFF minus 16 times i: slot 1 is 0xEFEFEF, slot 15 is 0x0F0F0F.
    const uint32_t expected[16] = {0xFFFFFF, 0xEFEFEF, 0xDFDFDF, 0xCFCFCF, 0xBFBFBF, 0xAFAFAF, 0x9F9F9F, 0x8F8F8F,
                                   0x7F7F7F, 0x6F6F6F, 0x5F5F5F, 0x4F4F4F, 0x3F3F3F, 0x2F2F2F, 0x1F1F1F, 0x0F0F0F};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rampColor(i), expected[i]) << i;

    // A folder without the file reads as all defaults.
    const CustomColorFile nowhere{testenv::freshDir("none") + "/", "Host"};
    const CustomColors read = nowhere.read();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(read[size_t(i)], expected[i]) << i;
}

TEST(CustomColors, StoredTextsGiveTheirNumberOrTheSlotsDefault) {
    // Stored text is read as decimal, &H hexadecimal or exponent form; a fraction rounds half to
    // even (12.5 gives 12, 13.5 gives 14), trailing text is ignored, and text with no number gives
    // black. Values outside 0 to 0xFFFFFF, such as &HFFFF as the 16-bit -1 or a system colour,
    // fall back to the slot's default, as does empty text.
    const uint32_t fallback = 0x123456;
    struct Case {
        const char* text;
        uint32_t color;
    } cases[] = {
        {"", fallback}, // empty: the default
        {"255", 255},
        {"16777215", 0xFFFFFF}, // white
        {"&HFF", 255},
        {"&H8080FF", 0x8080FF},
        {" 42 ", 42},
        {"1e3", 1000},
        {"12.5", 12}, // halves to even
        {"13.5", 14},
        {"77abc", 77},
        {"abc", 0},       // no number: black
        {"-1", fallback}, // numbers that are no colour
        {"16777216", fallback},
        {"&HFFFF", fallback},      // a 16-bit hexadecimal -1
        {"&H8000000F", fallback},  // a system colour
        {"99999999999", fallback}, // beyond 32 bits
        {"&H1FFFFFFFF", fallback},
        {"1e400", fallback},
    };
    for (const Case& c : cases) EXPECT_EQ(storedColor(QString::fromUtf8(c.text), fallback), c.color) << c.text;
}

TEST(CustomColors, WritesAllSixteenKeysAndCreatesTheFolder) {
    // The company subfolder does not exist yet, so write must create it.
    const QString folder = testenv::freshDir("colors") + "/company/";
    const CustomColorFile file{folder, "Host"};
    CustomColors colors{};
    for (int i = 0; i < 16; ++i) colors[size_t(i)] = uint32_t(i * 1000);
    colors[15] = 0xFFFFFF;
    file.write(colors);
    ASSERT_TRUE(QFile::exists(folder + "Tinctor.ini"));
    // All sixteen keys are written in slot order, each in decimal: 0xFFFFFF becomes 16777215, and
    // slot 3 holds 3000.
    EXPECT_EQ(plat::profileKeyNames("Host", file.path()),
              (QStringList{"TNC0", "TNC1", "TNC2", "TNC3", "TNC4", "TNC5", "TNC6", "TNC7", "TNC8", "TNC9", "TNC10",
                           "TNC11", "TNC12", "TNC13", "TNC14", "TNC15"}));
    EXPECT_EQ(plat::readProfileString("Host", "TNC15", {}, file.path()), "16777215");
    EXPECT_EQ(plat::readProfileString("Host", "TNC3", {}, file.path()), "3000");
    // Reading back gives exactly the written array.
    EXPECT_EQ(file.read(), colors);
}

TEST(CustomColors, HostsKeepTheirOwnSections) {
    const QString folder = testenv::freshDir("hosts") + "/";
    const CustomColorFile a{folder, "HostA"}, b{folder, "HostB"};
    CustomColors ca{}, cb{};
    ca.fill(0x0000FF);
    cb.fill(0x00FF00);
    a.write(ca);
    b.write(cb);
    EXPECT_EQ(a.read(), ca);
    EXPECT_EQ(b.read(), cb);
    // Both hosts share one file, and the sections are listed in the order they were written.
    EXPECT_EQ(plat::profileSectionNames(a.path()), (QStringList{"HostA", "HostB"}));
}
