#include "support/update_files.h"

#include <updateinfo/company_info.h>
#include <updateinfo/fixed_texts.h>
#include <updateinfo/scramble.h>

#include <gtest/gtest.h>
#include <plat/base/cp1252.h>

#include <QFile>
#include <test_env.h>

namespace {

using namespace updateinfo;

QByteArray bytes(std::initializer_list<int> codes) {
    QByteArray b;
    for (int c : codes) b.append(static_cast<char>(c));
    return b;
}

TEST(DescrambleText, Table) {
    struct Case {
        QByteArray text, key, expected;
    };
    const Case cases[] = {
        {{}, bytes({5}), {}},
        {{}, {}, {}},
        // The key repeats from its first byte.
        {bytes({10, 20, 30}), bytes({1, 2}), bytes({9, 18, 29})},
        // Below 1 the wrap amount 255 is added back.
        {bytes({5}), bytes({5}), bytes({255})},
        {bytes({1}), bytes({200}), bytes({56})},
        {bytes({0}), bytes({255}), bytes({0})},
        {bytes({255}), bytes({0}), bytes({255})},
    };
    for (const Case& c : cases) EXPECT_EQ(DescrambleText(c.text, c.key), c.expected) << c.text.toHex().toStdString();

    // An empty key means the default scramble key.
    const QByteArray text("any text at all");
    EXPECT_EQ(DescrambleText(text, {}), DescrambleText(text, defaultScrambleKey()));
}

TEST(FixedTexts, HaveTheirLengthsAndNoByteZero) {
    EXPECT_EQ(defaultScrambleKey().size(), 9);
    EXPECT_EQ(creatorMarker().size(), 24);
    EXPECT_EQ(companyInfoPassText().size(), 26);
    EXPECT_GE(kWrapAmount, 32);
    for (const QByteArray& t : {defaultScrambleKey(), creatorMarker(), plat::cp1252::encode(companyInfoPassText())})
        EXPECT_FALSE(t.contains('\0'));
}

// Every byte under every key byte: 1 to 255 come back, 0 comes back as 255.
TEST(EncipherText, EveryByteButZeroRoundTripsUnderEveryKeyByte) {
    QByteArray text;
    for (int a = 0; a < 256; ++a) text.append(static_cast<char>(a));
    for (int k = 0; k < 256; ++k) {
        const QByteArray key = bytes({k});
        const QByteArray enciphered = EncipherText(text, key);
        ASSERT_EQ(enciphered.size(), 256);
        if (k > 0) {
            ASSERT_NE(enciphered, text) << k; // the component did the work
        }
        const QByteArray back = DescrambleText(enciphered, key);
        EXPECT_EQ(static_cast<uint8_t>(back[0]), 255) << k;
        EXPECT_EQ(back.mid(1), text.mid(1)) << k;
    }
    // With the default key, and for the fixed texts.
    EXPECT_EQ(DescrambleText(EncipherText(text, {}), {}).mid(1), text.mid(1));
    EXPECT_EQ(DescrambleText(EncipherText(creatorMarker(), {}), {}), creatorMarker());
    EXPECT_TRUE(EncipherText({}, {}).isEmpty());
}

TEST(CreatorMarker, OnlyTheExactMarkerPasses) {
    maker::UpdateInfoSpec spec;
    EXPECT_TRUE(hasCreatorMarker(maker::makeUpdateInfoRecord(spec)));
    for (const char* marker : {"", "zvek-update-info-record1", "ZVEK-Update-Info-Record", "x"}) {
        spec.marker = marker;
        EXPECT_FALSE(hasCreatorMarker(maker::makeUpdateInfoRecord(spec))) << marker;
    }
}

TEST(CompanyInfo, TheReaderOpensWhatTheWriterWrites) {
    for (const QByteArray& key : {QByteArray("Pr0gram-K3y"), QByteArray(), QByteArray("\xFF\x80", 2)}) {
        maker::UpdateInfoSpec spec;
        spec.key = key;
        spec.companyName = QByteArray("Zv\xE9k & Co", 9);
        const CompanyInfoRecord record = makeCompanyInfoRecord(maker::makeUpdateInfoRecord(spec), 45000.25);
        if (key.isEmpty()) {
            EXPECT_TRUE(record.texts[pci::Key].isEmpty());
        }
        EXPECT_NE(record.texts[pci::PassText], plat::cp1252::encode(companyInfoPassText()));

        const auto contacts = openCompanyInfo(record, plat::cp1252::encode(companyInfoPassText()));
        ASSERT_TRUE(contacts) << key.toStdString();
        EXPECT_EQ(contacts->name, spec.companyName);
        EXPECT_EQ(contacts->url, spec.companyUrl);
        EXPECT_EQ(contacts->generalEmail, spec.generalEmail);
        EXPECT_EQ(contacts->supportEmail, spec.supportEmail);
        EXPECT_EQ(contacts->salesEmail, spec.salesEmail);
        EXPECT_EQ(contacts->checkDate, 45000.25);

        EXPECT_FALSE(openCompanyInfo(record, "zvek company information 2"));
        EXPECT_FALSE(openCompanyInfo(record, "ZVEK COMPANY INFORMATION 1"));
    }
}

// The company file's mail addresses become mailto links: only one plain address passes, nothing that
// would add a recipient, a scheme, a header field or an attachment.
TEST(CompanyInfo, PlainMailAddresses) {
    struct Case {
        const char* what;
        QString address;
        bool plain;
    };
    const Case cases[] = {
        {"plain", "info@zvek.example", true},
        {"dots, plus and hyphens", "first.last+tag@mail.zvek-co.example", true},
        {"apostrophe", "o'brien@zvek.example", true},
        {"domain without a dot", "admin@localhost", true},
        {"letters beyond ASCII", "j\u00fcrg@z\u00e9vek.example", true},
        {"scheme", "mailto:info@evil.example", false},
        {"second recipient after a comma", "a@b.example, victim@c.example", false},
        {"second recipient, no blank", "a@b.example,victim@c.example", false},
        {"second recipient after a semicolon", "a@b.example;victim@c.example", false},
        {"name and angle brackets", "Info <info@zvek.example>", false},
        {"quoted local part", "\"info\"@zvek.example", false},
        {"blank", "in fo@zvek.example", false},
        {"query", "info@zvek.example?cc=spy@evil.example", false},
        {"second field", "info@zvek.example&cc=spy@evil.example", false},
        {"percent code", "info%40zvek.example", false},
        {"line break", "info@zvek.example\r\nBcc: spy@evil.example", false},
        {"tab", "info@zvek.example\t", false},
        {"C1 control", QStringLiteral("info@zvek.example\u0081"), false},
        {"two at signs", "a@b@zvek.example", false},
        {"no at sign", "info.zvek.example", false},
        {"no local part", "@zvek.example", false},
        {"no domain", "info@", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPlainMailAddress(c.address), c.plain) << c.what;
}

// The writer's bytes for the default test update information, computed apart from this code.
TEST(CompanyInfo, GoldenFile) {
    QFile golden(qEnvironmentVariable("ORMLET_SOURCE_DIR") + "/fuzz/corpus/pci/valid.pci");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(testgen::makeCompanyInfoFile(maker::UpdateInfoSpec{}, 45000.5), golden.readAll());
}

} // namespace

namespace {

QString corpusFile(const char* name) { return qEnvironmentVariable("ORMLET_SOURCE_DIR") + "/fuzz/corpus/pui/" + name; }

// Update-information files as the maker's server holds them, prepared apart from this code.
TEST(UpdateInfoFile, MarkerDecidesAndTrailingBytesDoNotMatter) {
    const auto valid = updateinfo::readUpdateInfoFile(corpusFile("valid.pui"));
    ASSERT_TRUE(valid);
    EXPECT_TRUE(updateinfo::hasCreatorMarker(*valid));
    const QByteArray& key = valid->fields[updateinfo::pui::Key];
    EXPECT_EQ(updateinfo::DescrambleText(valid->fields[updateinfo::pui::ProgramVersion], key), QByteArray("100020003"));
    EXPECT_EQ(updateinfo::DescrambleText(valid->fields[updateinfo::pui::CompanyName], key), QByteArray("zvek"));

    const auto trailing = updateinfo::readUpdateInfoFile(corpusFile("trailing.pui"));
    ASSERT_TRUE(trailing);
    EXPECT_EQ(trailing->fields, valid->fields);

    const auto wrong = updateinfo::readUpdateInfoFile(corpusFile("wrong_marker.pui"));
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(updateinfo::hasCreatorMarker(*wrong));

    // The generator writes the same bytes for the same update information.
    updateinfo::maker::UpdateInfoSpec spec;
    spec.fields = {{16, "100020003"}, {17, "1.2.3"}, {19, "New things"}, {47, "0"}};
    QFile file(corpusFile("valid.pui"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(updateinfo::maker::makeUpdateInfoFile(spec), bytes);

    // Cut anywhere inside the record, the file is no record at all.
    const QString cut = testenv::freshDir() + "/cut.pui";
    for (qsizetype n : {qsizetype(0), qsizetype(1), qsizetype(2), bytes.size() / 2, bytes.size() - 1}) {
        updateinfo::testgen::writeFile(cut, bytes.left(n));
        EXPECT_FALSE(updateinfo::readUpdateInfoFile(cut)) << n;
    }
}

} // namespace
