/*
 * Checks that profile files stored as UTF-8, UTF-8 with a byte order mark, or UTF-16 in either
 * byte order are read alike and rewritten in their own encoding. unitBytes and encoded build each
 * test file byte by byte, and the file is written straight to disk. It is then read and changed
 * only through readProfileString and writePrivateProfileString. After the writes the whole file is
 * compared with the expected bytes, so any change of mark, byte order or line end shows. A second
 * test feeds UTF-16 that does not decode and checks that reads skip it while a write keeps it.
 */
#include <plat/profile/profile.h>

#include "profile_test_util.h"
#include "test_env.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using profiletest::readBytes;
using profiletest::writeBytes;

// Utf8Bom differs from Utf8 only by the three-byte mark that encoded puts first.
enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE };

// UTF-16 code units as file bytes, in the byte order of the encoding.
QByteArray unitBytes(std::u16string_view units, Encoding encoding) {
    QByteArray out;
    for (char16_t u : units) {
        // Utf16LE writes each unit's low byte first and any other value writes the high byte
        // first; the tests call this only with the two UTF-16 values.
        const char lo = char(u & 0xFF), hi = char(u >> 8);
        if (encoding == Encoding::Utf16LE)
            out.append(lo).append(hi);
        else
            out.append(hi).append(lo);
    }
    return out;
}

// A text as a file of the encoding, with the encoding's byte order mark.
QByteArray encoded(const QString& text, Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8: return text.toUtf8();
    case Encoding::Utf8Bom: return "\xEF\xBB\xBF" + text.toUtf8();
    case Encoding::Utf16LE:
    // The mark is U+FEFF written in the same order as the text: FF FE for little-endian, FE FF for
    // big-endian.
    case Encoding::Utf16BE: return unitBytes(u"\xFEFF", encoding) + unitBytes(text.toStdU16String(), encoding);
    }
    return {};
}

QString read(const char* section, const char* key, const QString& file) {
    return plat::readProfileString(QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("<none>"), file);
}

bool write(const char* section, const char* key, const char* value, const QString& file) {
    return plat::writePrivateProfileString(QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value),
                                           file);
}

// Each encoding reads alike and stays what it is when written, whatever its line ends.
TEST(ProfileEncoding, EachEncodingIsReadAndWrittenInItself) {
    struct Form {
        const char* what;
        Encoding encoding;
    };
    const Form forms[] = {{"UTF-8", Encoding::Utf8},
                          {"UTF-8 with a byte order mark", Encoding::Utf8Bom},
                          {"UTF-16 little-endian", Encoding::Utf16LE},
                          {"UTF-16 big-endian", Encoding::Utf16BE}};
    const QString before = QStringLiteral("; settings\n"
                                          "[Main]\n"
                                          "Name = \u00DCn\u00EFcode \U0001F600\n"
                                          "Plain=1\n"
                                          "\n"
                                          "[\u00C4ndere]\n"
                                          "k=v\n");
    // What the three writes in the loop must leave. Plain changes in place, and New goes after the
    // last key of Main, before its blank line. Third is appended after a blank line at the end,
    // and every other line keeps its text.
    const QString after = QStringLiteral("; settings\n"
                                         "[Main]\n"
                                         "Name = \u00DCn\u00EFcode \U0001F600\n"
                                         "Plain=2\n"
                                         "New=\u20AC\n"
                                         "\n"
                                         "[\u00C4ndere]\n"
                                         "k=v\n"
                                         "\n"
                                         "[Third]\n"
                                         "k3=v3\n");
    for (const Form& form : forms) {
        // Each encoding is tried with LF, CRLF and lone CR line ends; withEol turns the LF texts
        // into the line end under test before encoding.
        for (const char* eol : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(std::string(form.what) + (eol[0] == '\n' ? ", LF" : eol[1] ? ", CRLF" : ", CR"));
            // A fresh folder for each combination, so no file from an earlier pass is read.
            const QString file = testenv::freshDir(QStringLiteral("enc")) + QStringLiteral("/t.ini");
            const auto withEol = [&](QString text) { return text.replace(u'\n', QString::fromLatin1(eol)); };
            writeBytes(file, encoded(withEol(before), form.encoding));

            // Section and key names match without regard to case (main and NAME find Main and
            // Name), and the blanks around = are not part of the value.
            EXPECT_EQ(read("main", "NAME", file), QStringLiteral("\u00DCn\u00EFcode \U0001F600"));
            EXPECT_EQ(read("Main", "Plain", file), QStringLiteral("1"));
            // The section is named with its first, non-ASCII letter and the rest in another case,
            // so matching ignores case beyond ASCII as well.
            EXPECT_EQ(read("\xC3\xA4NDERE", "k", file), QStringLiteral("v"));
            EXPECT_EQ(plat::profileSectionNames(file).join(u','), QStringLiteral("Main,\u00C4ndere"));

            EXPECT_TRUE(write("Main", "Plain", "2", file));
            // The value goes in as UTF-8 bytes and must read back as the character in after,
            // whatever the file's encoding.
            EXPECT_TRUE(write("Main", "New", "\xE2\x82\xAC", file));
            EXPECT_TRUE(write("Third", "k3", "v3", file));
            // Whole-file compare: the encoding, its mark or lack of one, and the line end in use
            // all survive the writes, new lines included.
            EXPECT_EQ(readBytes(file), encoded(withEol(after), form.encoding));
            EXPECT_EQ(read("Main", "New", file), QStringLiteral("\u20AC"));
        }
    }
}

// What does not decode is skipped as a bad line is in a UTF-8 file, and a write keeps its bytes;
// half a unit at the end is read as nothing and is not written back.
TEST(ProfileEncoding, BrokenUtf16IsReadAsFarAsItDecodesAndLosesNoSettingWhenWritten) {
    struct Key {
        const char* key;
        const char* value; // nullptr: not read (the default)
    };
    struct Case {
        const char* what;
        Encoding encoding;
        std::u16string before; // after the byte order mark
        QByteArray oddByte;    // after the units
        std::vector<Key> reads;
        std::u16string after;
    };
    // First case traced: the file ends in y=2 and one stray byte. On reading, the byte is dropped
    // and y still reads 2. The write gives y=2 a CRLF and appends new=v with CRLF, and the byte is
    // gone.
    const std::vector<Case> cases{
        {"an odd last byte",
         Encoding::Utf16LE,
         u"[A]\r\nx=1\r\ny=2",
         "\x33",
         {{"x", "1"}, {"y", "2"}},
         u"[A]\r\nx=1\r\ny=2\r\nnew=v\r\n"},
        {"an odd last byte, big-endian",
         Encoding::Utf16BE,
         u"[A]\r\nx=1\r\n",
         QByteArray(1, '\0'),
         {{"x", "1"}},
         u"[A]\r\nx=1\r\nnew=v\r\n"},
        {"only the mark and half a unit", Encoding::Utf16LE, u"", "A", {{"x", nullptr}}, u"[A]\nnew=v\n"},
        {"unpaired surrogates",
         Encoding::Utf16LE,
         u"[A]\r\nhigh=\xD800x\r\nlow=\xDC00\r\nswapped=\xDE00\xD83D\r\nok=\xD83D\xDE00\r\n[B]\r\nend=\xD83D",
         "",
         {{"high", nullptr}, {"low", nullptr}, {"swapped", nullptr}, {"ok", "\xF0\x9F\x98\x80"}},
         u"[A]\r\nhigh=\xD800x\r\nlow=\xDC00\r\nswapped=\xDE00\xD83D\r\nok=\xD83D\xDE00\r\nnew=v\r\n[B]\r\nend="
         u"\xD83D"},
        {"an unpaired surrogate in a header, big-endian",
         Encoding::Utf16BE,
         u"[A]\r\nx=1\r\n[\xDBFF]\r\nlost=1\r\n",
         "",
         {{"x", "1"}, {"lost", nullptr}},
         u"[A]\r\nx=1\r\nnew=v\r\n[\xDBFF]\r\nlost=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::freshDir(QStringLiteral("broken")) + QStringLiteral("/t.ini");
        const QByteArray mark = unitBytes(u"\xFEFF", c.encoding);
        // File bytes: the order's mark, the units, then the odd byte when the case has one.
        writeBytes(file, mark + unitBytes(c.before, c.encoding) + c.oddByte);
        for (const Key& k : c.reads) {
            SCOPED_TRACE(k.key);
            EXPECT_EQ(read("A", k.key, file), k.value ? QString::fromUtf8(k.value) : QStringLiteral("<none>"));
        }
        EXPECT_TRUE(write("A", "new", "v", file));
        // The rewritten file keeps the mark and byte order and never carries the odd byte.
        EXPECT_EQ(readBytes(file), mark + unitBytes(c.after, c.encoding));
        EXPECT_EQ(read("A", "new", file), QStringLiteral("v"));
    }
}

} // namespace
