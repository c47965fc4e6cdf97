// The class works on Windows-1252 texts: one character per byte, all 256 of them.
#include "cEncrypt.h"

#include <gtest/gtest.h>
#include <plat/base/cp1252.h>
#include <plat/base/error.h>

namespace {

QString allCodes() {
    QByteArray b;
    for (int c = 0; c < 256; ++c) b.append(static_cast<char>(c));
    return plat::cp1252::decode(b);
}

TEST(CEncrypt, EveryByteSurvivesTheWordToPinRoundTrip) {
    Scrivane::cEncrypt c;
    const QString text = allCodes();
    ASSERT_EQ(text.size(), 256);
    const QString hex = c.EncryptWordToPin(text, QStringLiteral("seed"), 77, 3);
    EXPECT_EQ(hex.size(), 512);
    const QString back = c.DecryptWordToPin(hex, QStringLiteral("seed"), 77, 3);
    EXPECT_EQ(back, text);
    // The five codes Windows-1252 leaves undefined come back as the same characters.
    for (char16_t u : {u'\u0081', u'\u008D', u'\u008F', u'\u0090', u'\u009D'})
        EXPECT_TRUE(back.contains(QChar(u))) << int(u);
}

TEST(CEncrypt, ParserWorksOnCodePageCodes) {
    Scrivane::cEncrypt c;
    // The euro sign is 0x80 in the code page: 0x80 + 'A' (65) = 193 > 32, minus 32 = 161.
    EXPECT_EQ(c.Encrypt_Parser(QStringLiteral("\u20AC"), QStringLiteral("A"), 32, 0), QString(QChar(0xA1)));
    // Text whose codes are all at least 256 - shift comes back unchanged.
    const QString high = allCodes().mid(56);
    EXPECT_EQ(c.Decrypt_Parser(c.Encrypt_Parser(high, QString(), 200, 4), QString(), 200, 4), high);
    // A character the code page cannot hold counts as "?".
    EXPECT_EQ(c.Encrypt_Parser(QStringLiteral("\u4E00"), QStringLiteral("A"), 255, 0),
              c.Encrypt_Parser(QStringLiteral("?"), QStringLiteral("A"), 255, 0));
}

TEST(CEncrypt, ResultsAreEmptyNotNullAndErrorsReachTheCaller) {
    Scrivane::cEncrypt c;
    const QString empty = c.Encrypt_Parser(QString(), QString(), 32, 0);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
    EXPECT_THROW(c.DecryptWordToPin(QStringLiteral("00"), QString(), 31, 0), plat::AutoError);
}

} // namespace
