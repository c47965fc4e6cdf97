// The four members on bytes: the arithmetic that stored texts depend on.
#include "ciphers.h"
#include "fixed_texts.h"

#include <Scrivane/cEncrypt.h>
#include <gtest/gtest.h>
#include <plat/base/error.h>

#include <functional>

namespace {

using namespace Scrivane;
using Member = std::function<QByteArray(const QByteArray&, const QByteArray&, uint8_t, uint8_t)>;

struct NamedMember {
    const char* name;
    Member call;
};

const NamedMember kMembers[] = {
    {"Encrypt_Parser", encryptParser},
    {"Decrypt_Parser", decryptParser},
    {"EncryptWordToPin", encryptWordToPin},
    {"DecryptWordToPin", decryptWordToPin},
};

QByteArray bytes(std::initializer_list<int> codes) {
    QByteArray b;
    for (int c : codes) b.append(static_cast<char>(c));
    return b;
}

QByteArray allBytes() {
    QByteArray b;
    for (int c = 0; c < 256; ++c) b.append(static_cast<char>(c));
    return b;
}

template <typename F>
plat::AutoError errorOf(F f) {
    try {
        f();
    } catch (const plat::AutoError& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return plat::AutoError(0);
}

TEST(Ciphers, ShiftBelow32RaisesTheRangeErrorFromEveryMember) {
    for (const NamedMember& m : kMembers) {
        for (int shift : {0, 1, 31}) {
            SCOPED_TRACE(std::string(m.name) + " shift " + std::to_string(shift));
            const plat::AutoError e = errorOf([&] { m.call("text", "seed", static_cast<uint8_t>(shift), 0); });
            EXPECT_EQ(e.number(), static_cast<int32_t>(0x80047E7D));
            EXPECT_EQ(e.source(), QString("Scrivane.cEncrypt"));
            EXPECT_EQ(e.description(), QString("Range shift must be 32 to 255."));
        }
        for (int shift : {32, 33, 255})
            EXPECT_NO_THROW(m.call("text", "seed", static_cast<uint8_t>(shift), 0)) << m.name;
    }
}

TEST(Ciphers, EmptyTextGivesEmptyTextAndEmptySeedMeansTheDefaultSeed) {
    const QByteArray text("Some text \x80\xFF", 12);
    for (const NamedMember& m : kMembers) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(m.call(QByteArray(), "seed", 40, 3).isEmpty());
        EXPECT_EQ(m.call(text, QByteArray(), 200, 1), m.call(text, defaultSeed(), 200, 1));
    }
    EXPECT_EQ(defaultSeed().size(), 9);
    EXPECT_EQ(classInternalText().size(), 7);
}

TEST(Ciphers, ParserArithmeticGolden) {
    // 'A'+1 = 66 and 'B'+2 = 68, both above the shift 32: minus 32.
    EXPECT_EQ(encryptParser("AB", bytes({1, 2}), 32, 0), QByteArray("\"$"));
    // At or below the shift nothing is taken off: 10 + 20 = 30.
    EXPECT_EQ(encryptParser(bytes({10}), bytes({20}), 32, 0), bytes({30}));
    // The seed repeats from its first character.
    EXPECT_EQ(encryptParser(bytes({100, 100, 100}), bytes({1, 2}), 32, 0), bytes({69, 70, 69}));
    // Decrypt adds the shift back below 256 - shift.
    EXPECT_EQ(decryptParser("\"$", bytes({1, 2}), 32, 0), QByteArray("AB"));
    EXPECT_EQ(decryptParser(bytes({250}), bytes({1}), 32, 0), bytes({249}));
}

// Every code against every seed character code and every shift, one pass: encryption fails
// exactly where a + k >= 256 + s, and decryption restores a exactly where a + k > s or
// a >= 256 - s; otherwise a comes back raised by s.
TEST(Ciphers, ParserRoundTripConditionHoldsForEveryCodeSeedAndShift) {
    for (int s = 32; s <= 255; ++s) {
        for (int k = 0; k <= 255; ++k) {
            const QByteArray seed = bytes({k});
            QByteArray text;
            for (int a = 0; a < 256 + s - k && a <= 255; ++a) text.append(static_cast<char>(a));
            const QByteArray back = decryptParser(encryptParser(text, seed, s, 0), seed, s, 0);
            ASSERT_EQ(back.size(), text.size());
            for (int a = 0; a < text.size(); ++a) {
                const int expected = (a + k > s || a >= 256 - s) ? a : a + s;
                if (static_cast<uint8_t>(back[a]) != expected) FAIL() << "s " << s << " k " << k << " a " << a;
            }
            if (256 + s - k <= 255) {
                const QByteArray failing = bytes({256 + s - k});
                const plat::AutoError e = errorOf([&] { encryptParser(failing, seed, s, 0); });
                ASSERT_EQ(e.number(), plat::err::InvalidCall) << "s " << s << " k " << k;
            }
        }
    }
}

TEST(Ciphers, DecryptParserRaisesWhenTheCodeWouldBeNegative) {
    // 0 - 255 + 32 < 0.
    EXPECT_EQ(errorOf([] { decryptParser(bytes({0}), bytes({255}), 32, 0); }).number(), plat::err::InvalidCall);
    // 0 - 255 + 255 = 0 is a code.
    EXPECT_EQ(decryptParser(bytes({0}), bytes({255}), 255, 0), bytes({0}));
}

TEST(Ciphers, GearsRunThatManyExtraPassesEachFromTheFirstSeedCharacter) {
    const QByteArray text("The quick brown fox \xE9\xFC", 22);
    const QByteArray seed("abc");
    QByteArray manual = text;
    for (int pass = 0; pass < 3; ++pass) manual = encryptParser(manual, seed, 255, 0);
    EXPECT_EQ(encryptParser(text, seed, 255, 2), manual);
    EXPECT_NE(encryptParser(text, seed, 255, 1), manual);
    // With shift 255 every code but 0 satisfies the round-trip condition in every pass.
    EXPECT_EQ(decryptParser(manual, seed, 255, 2), text);
}

TEST(Ciphers, WordToPinGolden) {
    // Pad source "33", "A", the class text, "7": the pad starts "5151" ('3' is 51).
    // 'H' ^ '5' = 0x7D, 'i' ^ '1' = 0x58.
    EXPECT_EQ(encryptWordToPin("Hi", "A", 33, 7), QByteArray("7D58"));
    // Shift 32 adds no digits: the pad starts with 'A' as "65".
    EXPECT_EQ(encryptWordToPin("Hi", "A", 32, 7), QByteArray("7E5C"));
    EXPECT_EQ(decryptWordToPin("7D58", "A", 33, 7), QByteArray("Hi"));
    // Pins add their digits at the end of the pad source: "7" is 55.
    const QByteArray zeros(200, '\0');
    EXPECT_TRUE(encryptWordToPin(zeros, "A", 33, 0) != encryptWordToPin(zeros, "A", 33, 7));
}

TEST(Ciphers, WordToPinRoundTripsEveryByteAndWritesUpperHexOnly) {
    const QByteArray text = allBytes() + allBytes();
    struct Args {
        QByteArray seed;
        uint8_t shift, pins;
    };
    for (const Args& a :
         {Args{"", 32, 0}, Args{"k", 33, 255}, Args{allBytes(), 255, 1}, Args{"longer seed text", 100, 42}}) {
        const QByteArray hex = encryptWordToPin(text, a.seed, a.shift, a.pins);
        ASSERT_EQ(hex.size(), text.size() * 2);
        for (char c : hex) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << c;
        EXPECT_EQ(decryptWordToPin(hex, a.seed, a.shift, a.pins), text);
        EXPECT_EQ(decryptWordToPin(hex.toLower(), a.seed, a.shift, a.pins), text);
    }
}

TEST(Ciphers, DecryptWordToPinReadsLeadingHexDigitsOfEachPiece) {
    // Odd length: the last character alone is one digit: 5 ^ '1' (0x31) = '4'.
    EXPECT_EQ(decryptWordToPin("7D5", "A", 33, 7), QByteArray("H4"));
    // "7Z" reads 7, "ZZ" reads 0: 7 ^ '5', 0 ^ '1'.
    EXPECT_EQ(decryptWordToPin("7ZZZ", "A", 33, 7), bytes({7 ^ '5', '1'}));
}

TEST(Ciphers, SixteenBitCountsOverflow) {
    auto overflows = [](auto f) { return errorOf(f).number() == plat::err::Overflow; };
    const QByteArray maxText(32767, 'a');
    const QByteArray tooLong(32768, 'a');

    // Text length of the WordToPin pair.
    EXPECT_NO_THROW(encryptWordToPin(maxText, "s", 40, 0));
    EXPECT_TRUE(overflows([&] { encryptWordToPin(tooLong, "s", 40, 0); }));
    EXPECT_TRUE(overflows([&] { decryptWordToPin(tooLong + tooLong, "s", 40, 0); }));

    // Length of the pad source: digits of shift and pins, seed and the 7-character class text.
    const QByteArray seedAtLimit(32767 - 7 - 2 - 3, 'd');
    EXPECT_NO_THROW(encryptWordToPin("x", seedAtLimit, 33, 255));
    EXPECT_TRUE(overflows([&] { encryptWordToPin("x", seedAtLimit + 'd', 33, 255); }));

    // Pad position: a pad over 32767 digits long is never wrapped before the position overflows.
    const QByteArray longPadSeed(11000, 'd'); // three digits per character
    EXPECT_NO_THROW(encryptWordToPin(QByteArray(32766, 'a'), longPadSeed, 40, 0));
    EXPECT_TRUE(overflows([&] { encryptWordToPin(maxText, longPadSeed, 40, 0); }));

    // Seed position of the Parser pair.
    const QByteArray longSeed(32767, '\x01');
    EXPECT_NO_THROW(encryptParser(QByteArray(40000, 'a'), QByteArray(32766, '\x01'), 40, 0));
    EXPECT_NO_THROW(encryptParser(QByteArray(32766, 'a'), longSeed, 40, 0));
    EXPECT_TRUE(overflows([&] { encryptParser(maxText, longSeed, 40, 0); }));
    EXPECT_TRUE(overflows([&] { decryptParser(maxText, longSeed, 40, 0); }));
}

} // namespace
