#include "support/update_files.h"

#include <updateinfo/folders.h>
#include <updateinfo/records.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <test_env.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <limits>

namespace {

using namespace updateinfo;

CompanyInfoRecord smallRecord() {
    CompanyInfoRecord r;
    r.texts = {"k", "pp", "N", "", "G", "S", "L"};
    r.checkDate = 45000.5;
    return r;
}

const QByteArray kSmallRecordBytes = QByteArray::fromHex("01006b"
                                                         "02007070"
                                                         "01004e"
                                                         "0000"
                                                         "010047"
                                                         "010053"
                                                         "01004c"
                                                         "0000000010f9e540");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(CompanyInfoRecord, EncodesToTheGoldenBytesAndReadsBack) {
    EXPECT_EQ(encodeCompanyInfoRecord(smallRecord()), kSmallRecordBytes);
    const std::optional<CompanyInfoRecord> back = readCompanyInfoRecord(kSmallRecordBytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->texts, smallRecord().texts);
    EXPECT_EQ(back->checkDate, 45000.5);
}

TEST(CompanyInfoRecord, TruncatedDataOrABadDateIsNoRecord) {
    for (qsizetype n = 0; n < kSmallRecordBytes.size(); ++n)
        EXPECT_FALSE(readCompanyInfoRecord(kSmallRecordBytes.left(n))) << n;
    EXPECT_TRUE(readCompanyInfoRecord(kSmallRecordBytes + "tail"));

    for (double date :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300, -1e7}) {
        CompanyInfoRecord r = smallRecord();
        r.checkDate = date;
        EXPECT_FALSE(readCompanyInfoRecord(encodeCompanyInfoRecord(r).value())) << date;
    }
}

TEST(CompanyInfoRecord, TextsOverTheFieldSizeAreNotEncoded) {
    CompanyInfoRecord r = smallRecord();
    r.texts[3] = QByteArray(65535, 'x');
    EXPECT_TRUE(encodeCompanyInfoRecord(r));
    r.texts[3] = QByteArray(65536, 'x');
    EXPECT_FALSE(encodeCompanyInfoRecord(r));
}

TEST(WriteCompanyInfoFile, RewritesInPlaceAndLeavesTheOldTail) {
    const QString folder = testenv::freshDir();
    CompanyInfoRecord longer = smallRecord();
    longer.texts[2] = QByteArray(300, 'n');
    ASSERT_TRUE(WriteCompanyInfoFile(folder, QStringLiteral("ormlet"), longer));
    const QByteArray first = readAll(folder + "/ormlet.pci");

    ASSERT_TRUE(WriteCompanyInfoFile(folder, QStringLiteral("ormlet"), smallRecord()));
    const QByteArray second = readAll(folder + "/ormlet.pci");
    EXPECT_EQ(second.size(), first.size());
    EXPECT_TRUE(second.startsWith(kSmallRecordBytes));
    EXPECT_EQ(second.mid(kSmallRecordBytes.size()), first.mid(kSmallRecordBytes.size()));

    const std::optional<CompanyInfoRecord> back = readCompanyInfoFile(folder + "/ormlet.pci");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->texts, smallRecord().texts);
}

TEST(WriteCompanyInfoFile, FindsTheFileInAnyLetterCaseAndRefusesBadNames) {
    const QString folder = testenv::freshDir();
    ASSERT_TRUE(WriteCompanyInfoFile(folder, QStringLiteral("Ormlet"), smallRecord()));
    ASSERT_TRUE(WriteCompanyInfoFile(folder, QStringLiteral("ORMLET"), smallRecord()));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Ormlet.pci"});
    EXPECT_TRUE(readCompanyInfoFile(findInFolder(folder, QStringLiteral("ormlet.pci"))));

    for (const char* bad : {"../escape", "a/b"})
        EXPECT_FALSE(WriteCompanyInfoFile(folder, QString::fromLatin1(bad), smallRecord())) << bad;
    EXPECT_FALSE(WriteCompanyInfoFile(folder + "/missing", QStringLiteral("x"), smallRecord()));

    // A record that cannot be encoded leaves the file as it was.
    CompanyInfoRecord tooLong = smallRecord();
    tooLong.texts[6] = QByteArray(70000, 'x');
    EXPECT_FALSE(WriteCompanyInfoFile(folder, QStringLiteral("Ormlet"), tooLong));
    EXPECT_EQ(readAll(folder + "/Ormlet.pci"), kSmallRecordBytes);
}

TEST(FindInFolder, PrefersTheExactSpelling) {
    const QString folder = testenv::freshDir();
    testgen::writeFile(folder + "/ormlet.pci", "a");
    testgen::writeFile(folder + "/Ormlet.pci", "b");
    EXPECT_EQ(findInFolder(folder, QStringLiteral("Ormlet.pci")), folder + "/Ormlet.pci");
    EXPECT_EQ(findInFolder(folder, QStringLiteral("ormlet.pci")), folder + "/ormlet.pci");
    EXPECT_EQ(findInFolder(folder, QStringLiteral("ORMLET.PCI")), folder + "/Ormlet.pci");
    EXPECT_EQ(findInFolder(folder, QStringLiteral("other.pci")), folder + "/other.pci");
    EXPECT_TRUE(findInFolder(folder, QStringLiteral("..")).isNull());
}

TEST(WriteCompanyInfoFile, APipeInThePlaceOfTheFileIsNotWrittenTo) {
    const QString folder = testenv::freshDir();
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/Ormlet.pci").constData(), 0600), 0);
    EXPECT_FALSE(WriteCompanyInfoFile(folder, QStringLiteral("Ormlet"), smallRecord()));
    // The case-blind look-up passes over the pipe too.
    EXPECT_EQ(findInFolder(folder, QStringLiteral("ORMLET.PCI")), folder + "/ORMLET.PCI");
}

TEST(UpdateInfoRecord, ReadsFiftyFourFieldsAndIgnoresTrailingBytes) {
    UpdateInfoRecord record;
    for (int i = 0; i < pui::FieldCount; ++i) record.fields[i] = QByteArray(i % 5, char('a' + i % 26));
    const QByteArray bytes = maker::encodeUpdateInfoRecord(record);

    const std::optional<UpdateInfoRecord> back = readUpdateInfoRecord(bytes + "trailing bytes");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fields, record.fields);

    EXPECT_FALSE(readUpdateInfoRecord(bytes.left(bytes.size() - 1)));
    EXPECT_FALSE(readUpdateInfoRecord(bytes.left(2)));
    EXPECT_FALSE(readUpdateInfoRecord({}));
    EXPECT_FALSE(readUpdateInfoFile(testenv::freshDir() + "/missing.pui"));
}

TEST(UpdateInfoRecord, ACutRecordKeepsTheWholeFieldsBeforeTheCut) {
    UpdateInfoRecord record;
    for (int i = 0; i < pui::FieldCount; ++i) record.fields[i] = QByteArray(1 + i % 3, char('a' + i % 26));
    const QByteArray bytes = maker::encodeUpdateInfoRecord(record);
    auto endOf = [&](int field) { // the offset just past a field
        qsizetype end = 0;
        for (int i = 0; i <= field; ++i) end += 2 + record.fields[i].size();
        return end;
    };
    struct Case {
        const char* what;
        QByteArray data;
        int fieldsRead;
    };
    const Case cases[] = {
        {"no data", {}, 0},
        {"half a count", bytes.left(1), 0},
        {"the key alone", bytes.left(endOf(0)), 1},
        {"cut inside the marker", bytes.left(endOf(0) + 3), 1},
        {"key and marker", bytes.left(endOf(1)), 2},
        {"one byte short", bytes.left(bytes.size() - 1), pui::FieldCount - 1},
        {"whole", bytes, pui::FieldCount},
        {"trailing bytes", bytes + "tail", pui::FieldCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UpdateInfoFields read = readUpdateInfoFields(c.data);
        EXPECT_EQ(read.fieldsRead, c.fieldsRead);
        EXPECT_EQ(read.complete(), c.fieldsRead == pui::FieldCount);
        for (int i = 0; i < pui::FieldCount; ++i)
            EXPECT_EQ(read.record.fields[i], i < c.fieldsRead ? record.fields[i] : QByteArray()) << i;
    }

    const QString cut = testenv::freshDir() + "/cut.pui";
    testgen::writeFile(cut, bytes.left(endOf(1)));
    const std::optional<UpdateInfoFields> fromFile = readUpdateInfoFileFields(cut);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->fieldsRead, 2);
    EXPECT_FALSE(readUpdateInfoFile(cut));
    EXPECT_FALSE(readUpdateInfoFileFields(testenv::freshDir() + "/missing.pui"));
}

TEST(UpdateInfoRecord, ACountPastTheEndIsNoRecord) {
    QByteArray bytes = QByteArray::fromHex("ffff") + QByteArray(100, 'x');
    EXPECT_FALSE(readUpdateInfoRecord(bytes));
}

} // namespace
