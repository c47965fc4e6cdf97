// Runs tools/gen_charnames.py: against the installed Unicode database it must reproduce the
// committed tables exactly; against a small made-up database it shows its selection rules.

#include <test_env.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

namespace {

// A fixed interpreter path; SetUp skips every test of the fixture when it is absent.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kInstalledDatabase = QStringLiteral("/usr/share/unicode");

// The generator script and the committed tables are both found from this variable, so SetUp
// requires it to be non-empty.
QString sourceDir() { return qEnvironmentVariable("ORMLET_SOURCE_DIR"); }

// Runs the generator; returns its exit code, with its messages in `output`.
int generate(const QString& ucd, const QString& out, QString& output) {
    QProcess process;
    // Standard output and errors are merged so that all of the generator's messages land in
    // `output`, which failing assertions print.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kPython, {sourceDir() + QStringLiteral("/tools/gen_charnames.py"), QStringLiteral("--ucd"), ucd,
                            QStringLiteral("--out"), out});
    // The wait is capped at 120000 ms; a timeout gives -1 and leaves `output` as it was.
    if (!process.waitForFinished(120000)) return -1;
    output = QString::fromLocal8Bit(process.readAll());
    // A crash also gives -1, so only a normal exit can match the 0 or 1 the tests expect.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty, which the regeneration test rejects before
    // comparing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const char* text) {
    QFile file(path);
    // A failed open ends only this helper, with the failure recorded for the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The entries of a generated namedata.cpp: one pool line per entry, `"text" // U+XXXX`.
QMap<int, QString> generatedEntries(const QString& dataFile) {
    // Matches each indented pool line of the form `"text" // U+HEX`; MultilineOption lets ^ and $
    // anchor every line, and the text may hold no double quote.
    static const QRegularExpression line(QStringLiteral(R"re(^\s+"([^"]*)" // U\+([0-9A-F]+)$)re"),
                                         QRegularExpression::MultilineOption);
    QMap<int, QString> entries;
    const QString text = QString::fromLatin1(readAll(dataFile));
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The key is the hex code read in base 16, e.g. "0041" gives 65; QMap::insert replaces, so
        // a repeated code keeps its last text.
        entries.insert(m.captured(2).toInt(nullptr, 16), m.captured(1));
    }
    return entries;
}

class CharNamesGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(kPython)) GTEST_SKIP() << kPython.toStdString() << " is not installed";
        ASSERT_FALSE(sourceDir().isEmpty());
    }
};

// Skipped unless both database files are present; the fresh output must equal the committed files
// byte for byte.
TEST_F(CharNamesGenerator, RegeneratesTheCommittedTablesFromTheInstalledDatabase) {
    if (!QFile::exists(kInstalledDatabase + QStringLiteral("/UnicodeData.txt")) ||
        !QFile::exists(kInstalledDatabase + QStringLiteral("/DerivedAge.txt")))
        GTEST_SKIP() << "the unicode-data package is not installed";
    const QString out = testenv::freshDir(QStringLiteral("tables"));
    QString output;
    ASSERT_EQ(generate(kInstalledDatabase, out, output), 0) << output.toStdString();
    const QString committed = sourceDir() + QStringLiteral("/main/charnames/");
    // Paths are relative both to the fresh output directory and to main/charnames.
    for (const char* name : {"include/charnames/nametables.h", "nametables.cpp", "namedata.cpp"}) {
        const QByteArray fresh = readAll(out + u'/' + QLatin1String(name));
        ASSERT_FALSE(fresh.isEmpty()) << name;
        EXPECT_TRUE(fresh == readAll(committed + QLatin1String(name)))
            << name << " differs from a fresh run of tools/gen_charnames.py";
    }
}

TEST_F(CharNamesGenerator, KeepsWhatVersion41HadFromALaterDatabase) {
    const QString ucd = testenv::freshDir(QStringLiteral("ucd"));
    // A small database whose header names a later version, with ages on both sides of 4.1, so that
    // the selection by age can be seen.
    writeFile(ucd + QStringLiteral("/DerivedAge.txt"),
              "# DerivedAge-99.0.0.txt\n"
              "0000..001F    ; 1.1 #  [32] <control-0000>..<control-001F>\n"
              "0027          ; 1.1 #       APOSTROPHE\n"
              "0041          ; 1.1 #       LATIN CAPITAL LETTER A\n"
              "0237          ; 4.1 #       LATIN SMALL LETTER DOTLESS J\n"
              "0242          ; 5.0 #       LATIN SMALL LETTER GLOTTAL STOP\n"
              "2C2F          ; 14.0 #      GLAGOLITIC CAPITAL LETTER CAUDATE CHRIVI\n"
              "3400..4DB5    ; 3.0 #\n"
              "4DB6..4DBF    ; 13.0 #\n");
    writeFile(ucd + QStringLiteral("/UnicodeData.txt"),
              "000A;<control>;Cc;0;B;;;;;N;LINE FEED (LF);;;;\n"
              "0027;APOSTROPHE;Po;0;ON;;;;;N;APOSTROPHE-QUOTE;;;;\n"
              "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;\n"
              "0237;LATIN SMALL LETTER DOTLESS J;Ll;0;L;;;;;N;;;;;\n"
              "0242;LATIN SMALL LETTER GLOTTAL STOP;Ll;0;L;;;;;N;;;0241;;0241\n"
              "2C2F;GLAGOLITIC CAPITAL LETTER CAUDATE CHRIVI;Lu;0;L;;;;;N;;;;2C5F;\n"
              "3400;<CJK Ideograph Extension A, First>;Lo;0;L;;;;;N;;;;;\n"
              "4DBF;<CJK Ideograph Extension A, Last>;Lo;0;L;;;;;N;;;;;\n");
    const QString out = testenv::freshDir(QStringLiteral("out"));
    QString output;
    ASSERT_EQ(generate(ucd, out, output), 0) << output.toStdString();

    const QMap<int, QString> entries = generatedEntries(out + QStringLiteral("/namedata.cpp"));
    // Name and old name are title-cased and joined by ';', e.g. LINE FEED (LF) becomes
    // "<control>;Line Feed (lf)"; an empty old name leaves a trailing ';'.
    EXPECT_EQ(entries.value(0x000A), QStringLiteral("<control>;Line Feed (lf)"));
    EXPECT_EQ(entries.value(0x0027), QStringLiteral("Apostrophe;Apostrophe-quote"));
    EXPECT_EQ(entries.value(0x0041), QStringLiteral("Latin Capital Letter A;"));
    EXPECT_EQ(entries.value(0x0237), QStringLiteral("Latin Small Letter Dotless J;"));
    // Ages compare as numbers: 14.0 is later than 4.1.
    EXPECT_FALSE(entries.contains(0x0242));
    EXPECT_FALSE(entries.contains(0x2C2F));
    // The later file's block lines give way to the block ends of 4.1.
    EXPECT_EQ(entries.value(0x3400), QStringLiteral("<cjk Ideograph Extension A, First>;"));
    EXPECT_EQ(entries.value(0x4DB5), QStringLiteral("<cjk Ideograph Extension A, Last>;"));
    EXPECT_FALSE(entries.contains(0x4DBF));
    // The plane ends appear although neither made-up file mentions that plane.
    EXPECT_EQ(entries.value(0x10FFFD), QStringLiteral("<plane 16 Private Use, Last>;"));
    // The four characters aged 4.1 or earlier, plus twenty further entries, among them the block
    // ends checked above.
    EXPECT_EQ(entries.size(), 4 + 20);
}

// Only U+0041 has an age line; U+0042 has none.
TEST_F(CharNamesGenerator, RefusesACharacterWithoutAnAge) {
    const QString ucd = testenv::freshDir(QStringLiteral("ucd"));
    writeFile(ucd + QStringLiteral("/DerivedAge.txt"), "0041 ; 1.1\n");
    writeFile(ucd + QStringLiteral("/UnicodeData.txt"), "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;\n"
                                                        "0042;LATIN CAPITAL LETTER B;Lu;0;L;;;;;N;;;;0062;\n");
    const QString out = testenv::freshDir(QStringLiteral("out"));
    QString output;
    // The run must fail with exit code 1, name the character with no age, and write no
    // namedata.cpp.
    EXPECT_EQ(generate(ucd, out, output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("U+0042"))) << output.toStdString();
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/namedata.cpp")));
}

} // namespace
