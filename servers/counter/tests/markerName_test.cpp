// Marker names: the escape of a key, the prefix property that counting relies on, and the limit
// that keeps every name a valid bus name.
#include "markerName.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace numbrel;

namespace {

TEST(MarkerName, KeysEscapeByteByByte) {
    const struct {
        const char* key; // UTF-8
        const char* escaped;
    } cases[] = {
        {"ZVEK_APP_COUNTER", "ZVEK_5FAPP_5FCOUNTER"},
        {"abcXYZ0189", "abcXYZ0189"},
        {"", ""},
        {"a.b-c d", "a_2Eb_2Dc_20d"},
        {"_5F", "_5F5F"},
        {"\xC3\xA9t\xC3\xA9", "_C3_A9t_C3_A9"}, // é, two bytes
        {"\xE2\x82\xAC", "_E2_82_AC"},          // €, three bytes
        {"\xF0\x9F\x98\x80", "_F0_9F_98_80"},   // U+1F600, a surrogate pair in the key
        {"Mixed Case", "Mixed_20Case"},         // case is kept: it counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(escapeKey(QString::fromUtf8(c.key)).toStdString(), c.escaped);
    }
    EXPECT_EQ(markerName(QStringLiteral("ZVEK_APP_COUNTER"), 4242).toStdString(),
              "org.zvek.Numbrel.Marker.kZVEK_5FAPP_5FCOUNTER.p4242");
    EXPECT_EQ(markerPrefix(QString()).toStdString(), "org.zvek.Numbrel.Marker.k");
}

// A key begins with another exactly when its marker name begins with the other's prefix.
TEST(MarkerName, APrefixOfTheKeyIsAPrefixOfTheName) {
    const QStringList keys{QStringLiteral("ZVEK_APP_COUNTER"), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC 9"),
                           QString::fromUtf8("\xF0\x9F\x98\x80x"), QStringLiteral("A.B")};
    for (const QString& key : keys) {
        const QString name = markerName(key, 77);
        for (qsizetype n = 0; n <= key.size(); ++n) {
            if (n > 0 && n < key.size() && key.at(n - 1).isHighSurrogate()) continue; // not a whole character
            EXPECT_TRUE(name.startsWith(markerPrefix(key.left(n)))) << qPrintable(key) << " " << n;
        }
    }
    const struct {
        const char *key, *other;
        bool counts;
    } pairs[] = {
        {"ZVEK", "ZVEK_APP_COUNTER", true},
        {"ZVEK_APP_COUNTER", "ZVEK_APP_COUNTER", true},
        {"ZVEK_APP_COUNTER_X", "ZVEK_APP_COUNTER", false}, // longer than the other key
        {"zvek", "ZVEK_APP_COUNTER", false},               // case counts
        {"ZVEK_", "ZVEK5F", false},                        // "_" is escaped, "5F" is not
        {"A", "A.B", true},
        {"A.", "A_B", false},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::string(p.key) + " / " + p.other);
        EXPECT_EQ(markerName(QString::fromUtf8(p.other), 5).startsWith(markerPrefix(QString::fromUtf8(p.key))),
                  p.counts);
    }
}

TEST(MarkerName, EscapedKeysLongerThan200CharactersMakeNoName) {
    const QRegularExpression busName(QStringLiteral("^[A-Za-z_-][A-Za-z0-9_-]*(\\.[A-Za-z_-][A-Za-z0-9_-]*)+$"));
    const struct {
        QString key;
        bool named;
    } cases[] = {
        {QString(200, QLatin1Char('a')), true},
        {QString(201, QLatin1Char('a')), false},
        {QString(66, QLatin1Char('_')) + QStringLiteral("ab"), true}, // 198 + 2
        {QString(67, QLatin1Char('_')), false},                       // 201
        {QString(100, QChar(0x00E9)), false},                         // 200 bytes, 600 characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.size());
        const QString name = markerName(c.key, 2147483647); // the longest process id
        EXPECT_EQ(!name.isNull(), c.named);
        if (name.isNull()) continue;
        EXPECT_LE(name.size(), 255);
        EXPECT_TRUE(busName.match(name).hasMatch()) << qPrintable(name);
    }
}

} // namespace
