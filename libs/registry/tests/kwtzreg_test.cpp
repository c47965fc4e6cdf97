// The registry class against a private registry store.
#include "clsKWTZReg.h"
#include "lodestra_testing.h"

#include <plat/base/error.h>

#include <gmock/gmock.h>

using namespace Lodestra;
using lodestra_testing::FreshRegistry;
using lodestra_testing::getRaw;
using lodestra_testing::keyExists;
using lodestra_testing::sameValue;
using lodestra_testing::setRaw;
using plat::Variant;
namespace reg = plat::reg;

namespace {

const reg::HKEY kUser = reg::HKEY_CURRENT_USER;

// Builds bytes from numbers, so zero bytes can sit inside the data instead of ending a string
// literal.
QByteArray bytes(std::initializer_list<uint8_t> list) {
    QByteArray b;
    for (uint8_t c : list) b.append(char(c));
    return b;
}

// Each test builds its own object_ on FreshRegistry's store.
class KWTZRegTest : public FreshRegistry {
protected:
    clsKWTZReg object_;
    _clsKWTZReg& reg_ = object_; // with the interface's optional arguments
};

// --- where a path leads ---------------------------------------------------------------------

struct PathCase {
    // The SectionKeyAsGlobal base; keySec is the per-call path and expectedPath the key both of
    // them must reach.
    const char* base;
    const char* keySec;
    const char* expectedPath;
};

// Prints the case's base and path in gtest's output.
void PrintTo(const PathCase& c, std::ostream* os) { *os << "base \"" << c.base << "\", path \"" << c.keySec << "\""; }

class KeyPathRule : public KWTZRegTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(KeyPathRule, ReadsAndWritesTheKeyTheRuleNames) {
    const PathCase& c = GetParam();
    reg_.setSectionKeyAsGlobal(QString::fromUtf8(c.base));
    // 6 is the five characters plus the closing NUL.
    ASSERT_TRUE(setRaw(kUser, QString::fromUtf8(c.expectedPath), "N", reg::REG_SZ, QByteArray("there", 6)));

    // The read must find the value planted at expectedPath, and the write below must land in the
    // same key.
    EXPECT_TRUE(sameValue(reg_.GetValueEx(REG_SZ, "N", Variant("dflt"), QString::fromUtf8(c.keySec), HKEY_CURRENT_USER),
                          Variant("there")));

    reg_.SaveValueEx(REG_SZ, "W", Variant("written"), QString::fromUtf8(c.keySec), HKEY_CURRENT_USER);
    // The 8 bytes are the seven characters and the NUL that stored text keeps.
    EXPECT_EQ(getRaw(kUser, QString::fromUtf8(c.expectedPath), "W").data, QByteArray("written", 8));
}

// Worked cases: an empty path gives the base, a path starting with a backslash is appended to it,
// and any other path replaces it, with or without a base.
INSTANTIATE_TEST_SUITE_P(Paths, KeyPathRule,
                         ::testing::Values(PathCase{"Software\\A", "", "Software\\A"},
                                           PathCase{"Software\\A", "\\B", "Software\\A\\B"},
                                           PathCase{"Software\\A", "C\\D", "C\\D"}, PathCase{"", "C\\D", "C\\D"}));

TEST_F(KWTZRegTest, EmptyBaseAndEmptyPathAddressTheRootKey) {
    reg_.SaveValueEx(REG_SZ, "AtRoot", Variant("r"), QString(), HKEY_CURRENT_USER);
    EXPECT_EQ(getRaw(kUser, QString(), "AtRoot").data, QByteArray("r", 2));
    // With only three arguments, GetValueEx defaults to the current user's root and the empty
    // path, so it finds the same value.
    EXPECT_TRUE(sameValue(reg_.GetValueEx(REG_SZ, "AtRoot", Variant("d")), Variant("r")));
}

TEST_F(KWTZRegTest, EveryRootKeyIsItsOwn) {
    // The same path and name under two roots keep separate values.
    reg_.SaveValueEx(REG_SZ, "Where", Variant("machine"), "Software\\Lodestra", HKEY_LOCAL_MACHINE);
    reg_.SaveValueEx(REG_SZ, "Where", Variant("user"), "Software\\Lodestra", HKEY_CURRENT_USER);
    EXPECT_TRUE(sameValue(reg_.GetValueEx(REG_SZ, "Where", Variant(), "Software\\Lodestra", HKEY_LOCAL_MACHINE),
                          Variant("machine")));
    // With the root left to its default, the current user's value is read.
    EXPECT_TRUE(sameValue(reg_.GetValueEx(REG_SZ, "Where", Variant(), "Software\\Lodestra"), Variant("user")));
}

// --- reading: the stored type against the type asked for -----------------------------------

struct ReadCase {
    const char* what;
    reg::DWORD storedType; // REG_NONE: no value at all under an existing key
    QByteArray stored;
    REGTYPE_SZORDWORD asked;
    Variant def;
    Variant expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class ReadTyped : public KWTZRegTest, public ::testing::WithParamInterface<ReadCase> {};

// Plants V with the stored type and bytes, then reads it back as the asked type with the case's
// default.
TEST_P(ReadTyped, GivesTheValueConvertedOrTheDefault) {
    const ReadCase& c = GetParam();
    // A sibling value keeps the key in existence, so the REG_NONE cases test a missing value under
    // an existing key, which behaves differently from a missing key.
    ASSERT_TRUE(setRaw(kUser, "Software\\Read", "Other", reg::REG_SZ, QByteArray("x", 2)));
    if (c.storedType != reg::REG_NONE) {
        ASSERT_TRUE(setRaw(kUser, "Software\\Read", "V", c.storedType, c.stored));
    }
    EXPECT_TRUE(sameValue(reg_.GetValueEx(c.asked, "V", c.def, "Software\\Read"), c.expected)) << c.what;
}

// Per the cases below, 259 characters plus NUL exactly fill the read buffer, and 300 overflow it.
const QString k259(259, QLatin1Char('t'));
const QString k300(300, QLatin1Char('t'));

// Worked cases. A text read trims blanks only when no NUL ends the data, and an overlong text
// gives the default as text, so the number 5 reads as "5". A multi-string gives its first string,
// and expandable text is not expanded. The bytes FB FF FF FF read as a number are -5, low byte
// first. Text that is no number gives the default converted to a number, or an empty value when
// the default is no number either. A binary read stops at the first zero byte. An unknown type
// code gives the default untouched.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadTyped,
    ::testing::Values(
        ReadCase{"text", reg::REG_SZ, QByteArray("abc", 4), REG_SZ, Variant("d"), Variant("abc")},
        ReadCase{"text without NUL is trimmed", reg::REG_SZ, QByteArray("  abc "), REG_SZ, Variant("d"),
                 Variant("abc")},
        ReadCase{"text filling the buffer", reg::REG_SZ, k259.toLatin1() + QByteArray(1, '\0'), REG_SZ, Variant("d"),
                 Variant(k259)},
        ReadCase{"text too long for the buffer", reg::REG_SZ, k300.toLatin1() + QByteArray(1, '\0'), REG_SZ,
                 Variant("d"), Variant("d")},
        ReadCase{"too long, number default as text", reg::REG_SZ, k300.toLatin1() + QByteArray(1, '\0'), REG_SZ,
                 Variant(int32_t(5)), Variant("5")},
        ReadCase{"code page text", reg::REG_SZ, bytes({0x80, 0xE9, 0}), REG_SZ, Variant("d"),
                 Variant(QStringLiteral("\u20AC\u00E9"))},
        ReadCase{"multi-string gives its first", reg::REG_MULTI_SZ, QByteArray("one\0two\0", 9), REG_SZ, Variant("d"),
                 Variant("one")},
        ReadCase{"expandable text as it stands", reg::REG_EXPAND_SZ, QByteArray("%HOME%", 7), REG_SZ, Variant("d"),
                 Variant("%HOME%")},
        ReadCase{"number as text", reg::REG_DWORD, bytes({7, 0, 0, 0}), REG_SZ, Variant("d"), Variant("7")},
        ReadCase{"binary is not text", reg::REG_BINARY, QByteArray("AB"), REG_SZ, Variant("d"), Variant("d")},
        ReadCase{"missing text, null default", reg::REG_NONE, {}, REG_SZ, Variant::null(), Variant()},
        ReadCase{"number", reg::REG_DWORD, bytes({0xFB, 0xFF, 0xFF, 0xFF}), REG_DWORD, Variant(int32_t(0)),
                 Variant(int32_t(-5))},
        ReadCase{"text that reads as a number", reg::REG_SZ, QByteArray("7", 2), REG_DWORD, Variant(int32_t(0)),
                 Variant(int32_t(7))},
        ReadCase{"text that is no number", reg::REG_SZ, QByteArray("abc", 4), REG_DWORD, Variant("9"),
                 Variant(int32_t(9))},
        ReadCase{"no number, default no number either", reg::REG_SZ, QByteArray("abc", 4), REG_DWORD, Variant("x"),
                 Variant()},
        ReadCase{"four binary bytes are not a number", reg::REG_BINARY, bytes({7, 0, 0, 0}), REG_DWORD,
                 Variant(int32_t(1)), Variant(int32_t(1))},
        ReadCase{"number of the wrong size", reg::REG_DWORD, bytes({7, 0}), REG_DWORD, Variant(int32_t(1)),
                 Variant(int32_t(1))},
        ReadCase{"missing number, text default", reg::REG_NONE, {}, REG_DWORD, Variant("7"), Variant(int32_t(7))},
        ReadCase{"binary", reg::REG_BINARY, QByteArray("AB"), REG_BINARY, Variant("d"), Variant("AB")},
        ReadCase{"binary cut at a zero byte", reg::REG_BINARY, bytes({0x41, 0x00, 0xFF}), REG_BINARY, Variant("d"),
                 Variant("A")},
        ReadCase{"empty binary", reg::REG_BINARY, QByteArray(), REG_BINARY, Variant("d"), Variant("")},
        ReadCase{"text is not binary", reg::REG_SZ, QByteArray("AB", 3), REG_BINARY, Variant(int32_t(3)), Variant("3")},
        ReadCase{"number is not binary", reg::REG_DWORD, bytes({7, 0, 0, 0}), REG_BINARY, Variant("d"), Variant("d")},
        ReadCase{"unknown type code gives the default as passed", reg::REG_SZ, QByteArray("abc", 4),
                 static_cast<REGTYPE_SZORDWORD>(2), Variant(int32_t(4)), Variant(int32_t(4))}));

// A missing key gives the default untouched, even where a missing value under an existing key
// would convert it, as the text default 7 asked as a number shows above.
TEST_F(KWTZRegTest, AMissingKeyGivesTheDefaultUnchanged) {
    EXPECT_TRUE(sameValue(reg_.GetValueEx(REG_DWORD, "V", Variant("7"), "Software\\Nowhere"), Variant("7")));
    EXPECT_TRUE(sameValue(reg_.GetValueEx(REG_SZ, "V", Variant(int32_t(7)), "Software\\Nowhere"), Variant(int32_t(7))));
    EXPECT_TRUE(reg_.GetValueEx(REG_SZ, "V", Variant::null(), "Software\\Nowhere").isNull());
}

TEST_F(KWTZRegTest, TheEmptyNameIsTheDefaultValue) {
    ASSERT_TRUE(setRaw(kUser, "Software\\D", "", reg::REG_SZ, QByteArray("unnamed", 8)));
    EXPECT_TRUE(sameValue(reg_.GetValueEx(REG_SZ, "", Variant("d"), "Software\\D"), Variant("unnamed")));
}

TEST_F(KWTZRegTest, QueryValueExReadsTheCallersOpenKeyAndLeavesItOpen) {
    ASSERT_TRUE(setRaw(kUser, "Software\\Q", "V", reg::REG_SZ, QByteArray("q", 2)));
    reg::HKEY key = 0;
    ASSERT_EQ(reg::RegOpenKeyEx(kUser, "Software\\Q", 0, reg::KEY_READ, &key), reg::ERROR_SUCCESS);
    // Read twice through the same handle: the first read must leave it usable.
    EXPECT_TRUE(sameValue(reg_.QueryValueEx(REG_SZ, int32_t(key), "V", Variant("d")), Variant("q")));
    EXPECT_TRUE(sameValue(reg_.QueryValueEx(REG_SZ, int32_t(key), "V", Variant("d")), Variant("q")));
    // Closing succeeds, so the class did not close the caller's handle.
    EXPECT_EQ(reg::RegCloseKey(key), reg::ERROR_SUCCESS);

    // Handle 0 gives the default as passed, still text, though a number was asked for.
    EXPECT_TRUE(sameValue(reg_.QueryValueEx(REG_DWORD, 0, "V", Variant("7")), Variant("7")));
}

// --- writing ---------------------------------------------------------------------------------

struct WriteCase {
    const char* what;
    REGTYPE_SZORDWORD type;
    Variant value;
    bool written;
    reg::DWORD storedType;
    QByteArray stored;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.what; }

class WriteTyped : public KWTZRegTest, public ::testing::WithParamInterface<WriteCase> {};

// The key is checked in every case, written value or not: a save creates its key even when it then
// writes no value.
TEST_P(WriteTyped, StoresTheBytesOfTheType) {
    const WriteCase& c = GetParam();
    reg_.SaveValueEx(c.type, "V", c.value, "Software\\Write");
    EXPECT_TRUE(keyExists(kUser, "Software\\Write")) << c.what;
    const auto s = getRaw(kUser, "Software\\Write", "V");
    if (!c.written) {
        // ERROR_FILE_NOT_FOUND here means the key is there but the value is not.
        EXPECT_EQ(s.result, reg::ERROR_FILE_NOT_FOUND) << c.what;
        return;
    }
    ASSERT_EQ(s.result, reg::ERROR_SUCCESS) << c.what;
    EXPECT_EQ(s.type, c.storedType) << c.what;
    EXPECT_EQ(s.data, c.stored) << c.what;
}

// Worked cases. Text is stored with its closing NUL, and a number given as text is stored as its
// digits. A character outside ASCII goes through the code page, here to the byte 0x80. The number
// type takes the text 7 as 7 and stores -1 as four FF bytes. Binary stores one byte per character,
// with no NUL. A null text, a non-number for the number type and an unknown type code write no
// value.
INSTANTIATE_TEST_SUITE_P(
    Values, WriteTyped,
    ::testing::Values(
        WriteCase{"text with its NUL", REG_SZ, Variant("abc"), true, reg::REG_SZ, QByteArray("abc", 4)},
        WriteCase{"number as text", REG_SZ, Variant(int16_t(12)), true, reg::REG_SZ, QByteArray("12", 3)},
        WriteCase{"code page text", REG_SZ, Variant(QStringLiteral("\u20AC")), true, reg::REG_SZ, bytes({0x80, 0})},
        WriteCase{"null text is not written", REG_SZ, Variant::null(), false, 0, {}},
        WriteCase{"text number", REG_DWORD, Variant("7"), true, reg::REG_DWORD, bytes({7, 0, 0, 0})},
        WriteCase{"negative number", REG_DWORD, Variant(int32_t(-1)), true, reg::REG_DWORD,
                  bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        WriteCase{"no number is not written", REG_DWORD, Variant("abc"), false, 0, {}},
        WriteCase{"binary one byte per character", REG_BINARY, Variant("AB"), true, reg::REG_BINARY, QByteArray("AB")},
        WriteCase{"empty binary", REG_BINARY, Variant(""), true, reg::REG_BINARY, QByteArray()},
        WriteCase{"unknown type writes nothing", static_cast<REGTYPE_SZORDWORD>(7), Variant("x"), false, 0, {}}));

TEST_F(KWTZRegTest, WhatIsSavedReadsBackAsSaved) {
    // A backslash inside a value is kept as text, not taken as a path separator.
    reg_.SaveValueEx(REG_SZ, "S", Variant("Left\\Right"), "Software\\Trip");
    // INT32_MIN comes back with its sign.
    reg_.SaveValueEx(REG_DWORD, "D", Variant(int32_t(INT32_MIN)), "Software\\Trip");
    reg_.SaveValueEx(REG_BINARY, "B", Variant("bin"), "Software\\Trip");
    EXPECT_TRUE(sameValue(reg_.GetValueEx(REG_SZ, "S", Variant(), "Software\\Trip"), Variant("Left\\Right")));
    EXPECT_TRUE(sameValue(reg_.GetValueEx(REG_DWORD, "D", Variant(), "Software\\Trip"), Variant(int32_t(INT32_MIN))));
    EXPECT_TRUE(sameValue(reg_.GetValueEx(REG_BINARY, "B", Variant(), "Software\\Trip"), Variant("bin")));
}

// --- deleting and testing keys ---------------------------------------------------------------

TEST_F(KWTZRegTest, DeleteKeySectionRemovesOneLeafKeyOnly) {
    ASSERT_TRUE(setRaw(kUser, "Software\\Del\\Leaf", "V", reg::REG_SZ, QByteArray("v", 2)));
    ASSERT_TRUE(setRaw(kUser, "Software\\Del\\Parent\\Child", "V", reg::REG_SZ, QByteArray("v", 2)));
    reg_.setSectionKeyAsGlobal("Software\\Del");

    // Neither this call nor the next removes Leaf, as the check below shows, and both answer
    // empty.
    EXPECT_TRUE(reg_.DeleteKeySection().isEmpty());
    EXPECT_TRUE(reg_.DeleteKeySection(HKEY_CURRENT_USER, "Leaf").isEmpty()); // the base key plays no part
    EXPECT_TRUE(keyExists(kUser, "Software\\Del\\Leaf"));

    EXPECT_TRUE(reg_.DeleteKeySection(HKEY_CURRENT_USER, "Software\\Del\\Leaf").isEmpty());
    EXPECT_FALSE(keyExists(kUser, "Software\\Del\\Leaf"));

    // A key with a subkey is not removed.
    reg_.DeleteKeySection(HKEY_CURRENT_USER, "Software\\Del\\Parent");
    EXPECT_TRUE(keyExists(kUser, "Software\\Del\\Parent\\Child"));
    // A missing key raises nothing.
    reg_.DeleteKeySection(HKEY_CURRENT_USER, "Software\\Del\\Nowhere");
}

TEST_F(KWTZRegTest, KeyExistsOpensTheKeyOrTheRoot) {
    ASSERT_TRUE(setRaw(reg::HKEY_CLASSES_ROOT, ".abc", "", reg::REG_SZ, QByteArray("t", 2)));
    EXPECT_TRUE(object_.KeyExists(HKEY_CLASSES_ROOT, ".abc"));
    // Key names match in any letter case.
    EXPECT_TRUE(object_.KeyExists(HKEY_CLASSES_ROOT, ".ABC"));
    EXPECT_FALSE(object_.KeyExists(HKEY_CLASSES_ROOT, ".abd"));
    EXPECT_TRUE(object_.KeyExists(HKEY_CLASSES_ROOT, ""));
    // A root number the class does not know makes the key missing rather than raising.
    EXPECT_FALSE(object_.KeyExists(static_cast<MACHINE_HKEYS>(12345), ""));
}

// --- the application key ---------------------------------------------------------------------

// An application object that answers its identity by name, and counts the reads.
class FakeApp : public plat::IDispatch {
public:
    // Only property gets without arguments are expected. Names match in any letter case, and any
    // other name raises MemberNotSupported.
    Variant invoke(const QString& name, plat::CallKind kind, std::vector<Variant>& args) override {
        EXPECT_EQ(kind, plat::CallKind::PropertyGet);
        EXPECT_TRUE(args.empty());
        reads.push_back(name);
        if (name.compare("CompanyName", Qt::CaseInsensitive) == 0) return Variant("zvek");
        if (name.compare("EXEName", Qt::CaseInsensitive) == 0) return Variant("Ormlet");
        if (name.compare("Major", Qt::CaseInsensitive) == 0) return Variant(int16_t(3));
        plat::raise(plat::err::MemberNotSupported);
    }
    std::vector<QString> reads;
};

// Raises MemberNotSupported for every call, like an object that lacks the identity properties.
class Mute : public plat::IDispatch {
public:
    Variant invoke(const QString&, plat::CallKind, std::vector<Variant>&) override {
        plat::raise(plat::err::MemberNotSupported);
    }
};

TEST_F(KWTZRegTest, TheApplicationKeyComesFromTheObjectsIdentity) {
    auto app = std::make_shared<FakeApp>();
    // The key comes from the object's CompanyName, EXEName and Major under Software, giving
    // Software\zvek\Ormlet\3.
    reg_.SaveValueCUADR(REG_SZ, "Last", Variant("x"), app, HKEY_CURRENT_USER);
    // The number type takes the text 12 and stores 12.
    reg_.SaveValueCUADR(REG_DWORD, "Count", Variant("12"), app, HKEY_CURRENT_USER);
    EXPECT_EQ(getRaw(kUser, "Software\\zvek\\Ormlet\\3", "Last").data, QByteArray("x", 2));
    EXPECT_EQ(getRaw(kUser, "Software\\zvek\\Ormlet\\3", "Count").data, bytes({12, 0, 0, 0}));
    // Major was read by name to build the key.
    EXPECT_THAT(app->reads, ::testing::Contains(QString("Major")));

    EXPECT_TRUE(sameValue(reg_.GetValueCUADR(REG_SZ, "Last", Variant("d"), app, HKEY_CURRENT_USER), Variant("x")));
    EXPECT_TRUE(
        sameValue(reg_.GetValueCUADR(REG_DWORD, "Count", Variant(), app, HKEY_CURRENT_USER), Variant(int32_t(12))));
    // A missing value under the application key gives the default.
    EXPECT_TRUE(sameValue(reg_.GetValueCUADR(REG_SZ, "None", Variant("d"), app, HKEY_CURRENT_USER), Variant("d")));
}

TEST_F(KWTZRegTest, WithoutAnApplicationObjectBothRaise) {
    // Runs the call and requires it to raise the library's missing-object error.
    auto expectAppError = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const plat::AutoError& e) {
            // The same number, source and description in every missing-object case.
            EXPECT_EQ(e.number(), -2147220003);
            EXPECT_EQ(e.source(), "Lodestra");
            EXPECT_EQ(e.description(), "App Object Required from calling App, fill type with App Object");
        }
    };
    expectAppError([&] { reg_.GetValueCUADR(REG_SZ, "V", Variant("d"), nullptr, HKEY_CURRENT_USER); });
    expectAppError([&] { reg_.SaveValueCUADR(REG_SZ, "V", Variant("d"), nullptr, HKEY_CURRENT_USER); });

    // Late bound, Nothing and a value that is no object alike.
    for (const Variant& app : {Variant::nothing(), Variant(), Variant("app")}) {
        expectAppError([&] {
            std::vector<Variant> args{Variant(int32_t(REG_SZ)), Variant("V"), Variant("d"), app};
            reg_.invoke("GetValueCUADR", plat::CallKind::Method, args);
        });
    }
    // None of the failed calls created the application key.
    EXPECT_FALSE(keyExists(kUser, "Software\\zvek"));
}

TEST_F(KWTZRegTest, AnObjectWithoutTheIdentityPassesItsErrorOn) {
    try {
        // The object's own error reaches the caller instead of the missing-object error.
        reg_.GetValueCUADR(REG_SZ, "V", Variant("d"), std::make_shared<Mute>(), HKEY_CURRENT_USER);
        ADD_FAILURE() << "no error";
    } catch (const plat::AutoError& e) {
        EXPECT_EQ(e.number(), plat::err::MemberNotSupported);
    }
}

// --- late binding ----------------------------------------------------------------------------

TEST_F(KWTZRegTest, LateBoundCallsTakeTheOptionalDefaults) {
    std::vector<Variant> let{Variant("Software\\Late")};
    // Property lets work by name, like method calls.
    reg_.invoke("SectionKeyAsGlobal", plat::CallKind::PropertyLet, let);

    std::vector<Variant> save{Variant(int32_t(REG_DWORD)), Variant("N"), Variant("41")};
    // Three arguments: the path and the root take their defaults, so the base key under the
    // current user is written.
    reg_.invoke("SaveValueEx", plat::CallKind::Method, save);
    EXPECT_EQ(getRaw(kUser, "Software\\Late", "N").data, bytes({41, 0, 0, 0}));

    std::vector<Variant> get{Variant(int32_t(REG_DWORD)), Variant("N"), Variant(int32_t(0))};
    // Member names match in any letter case.
    EXPECT_TRUE(sameValue(reg_.invoke("getvalueex", plat::CallKind::Method, get), Variant(int32_t(41))));

    std::vector<Variant> none;
    // With no arguments, DeleteKeySection answers empty and leaves the base key alone.
    EXPECT_TRUE(reg_.invoke("DeleteKeySection", plat::CallKind::Method, none).isEmpty());
    EXPECT_TRUE(keyExists(kUser, "Software\\Late"));
}

} // namespace
