#include "support/update_files.h"

#include <updateinfo/programs_list.h>

#include <gtest/gtest.h>
#include <test_env.h>

namespace {

using namespace updateinfo;

TEST(ReadCoreComponentsVersion, ReadsTheRecordedVersionOrZero) {
    const QString folder = testenv::freshDir();
    const QString list = folder + "/zvek_programs.txt";
    EXPECT_EQ(ReadCoreComponentsVersion(list), 0.0);
    EXPECT_EQ(ReadCoreComponentsVersion(QString()), 0.0);

    struct Case {
        std::vector<std::pair<QString, QString>> entries;
        bool crlf;
        double expected;
    };
    const Case cases[] = {
        {{{"IZVEKCCR", "100020003"}}, false, 100020003.0},
        {{{"IZVEKCCR", "100020003"}}, true, 100020003.0},
        {{{"izvekccr", "  7  "}}, true, 7.0},
        {{{"IZVEKCCR", "not a number"}}, false, 0.0},
        {{{"IZVEKCCR", ""}}, false, 0.0},
        {{{"Ormlet", "100020003"}}, false, 0.0},
    };
    for (const Case& c : cases) {
        testgen::writeFile(list, maker::makeProgramsList(c.entries, c.crlf));
        EXPECT_EQ(ReadCoreComponentsVersion(list), c.expected) << c.entries[0].second.toStdString();
    }
}

TEST(ProgramsList, ValuesReadAsAShortBufferDoes) {
    const QString folder = testenv::freshDir();
    const QString list = folder + "/ZVEK_Programs.TXT";
    testgen::writeFile(list,
                       maker::makeProgramsList({{"Ormlet", "  500020003  "}, {"Long", QString(300, u'7')}}, true));
    EXPECT_EQ(programsListPath(folder), list);
    EXPECT_EQ(readProgramsListValue(list, "ormlet", "0"), QString("500020003"));
    EXPECT_EQ(readProgramsListValue(list, "Long", "0"), QString(254, u'7'));
    EXPECT_EQ(readProgramsListValue(list, "Missing", "42"), QString("42"));
    // A null name reads like an unlisted one instead of listing the keys.
    EXPECT_EQ(readProgramsListValue(list, QString(), "42"), QString("42"));
}

} // namespace
