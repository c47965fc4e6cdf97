/*
 * Checks the fixed English text errorText gives each standard error number. Numbers outside that
 * table, such as 1 and an object-error code, get the generic application-defined text. It also
 * checks that raise throws an AutoError, catchable as std::exception, that carries number, source
 * and description, with what() giving the description. Finally it checks that makeError fills the
 * description from the standard text.
 */
#include <plat/base/error.h>

#include <gtest/gtest.h>

using namespace plat;

TEST(AutoError, StandardTexts) {
    struct Case {
        int32_t number;
        const char* text;
    } cases[] = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {94, "Invalid use of Null"},
        {380, "Invalid property value"},
        {424, "Object required"},
        {429, "ActiveX component can't create object"},
        {438, "Object doesn't support this property or method"},
        {449, "Argument not optional"},
        {450, "Wrong number of arguments or invalid property assignment"},
        {1, "Application-defined or object-defined error"},
        {kObjectErrorBase + 0x7E7D, "Application-defined or object-defined error"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorText(c.number), QString::fromLatin1(c.text)) << c.number;
}

TEST(AutoError, CarriesNumberSourceAndDescription) {
    // kObjectErrorBase has its high bit set, so as an int32_t it is negative, and offsets added to
    // it land in the 0x8004xxxx range checked below.
    EXPECT_EQ(kObjectErrorBase, int32_t(0x80040000u));
    try {
        plat::raise(kObjectErrorBase + 0x7E7D, QStringLiteral("Scrivane.cEncrypt"),
                    QStringLiteral("Range shift must be 32 to 255."));
        FAIL();
    } catch (const std::exception& ex) {
        const auto* e = dynamic_cast<const AutoError*>(&ex);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->number(), int32_t(0x80047E7Du));
        EXPECT_EQ(e->source(), QStringLiteral("Scrivane.cEncrypt"));
        EXPECT_EQ(e->description(), QStringLiteral("Range shift must be 32 to 255."));
        EXPECT_STREQ(e->what(), "Range shift must be 32 to 255.");
    }
    // makeError builds the error without throwing and, for a standard number, takes its
    // description from errorText.
    const AutoError standard = makeError(err::FileNotFound, QStringLiteral("Tamblin"));
    EXPECT_EQ(standard.description(), QStringLiteral("File not found"));
    EXPECT_EQ(standard.source(), QStringLiteral("Tamblin"));
}
