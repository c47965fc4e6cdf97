#include <plat/base/error.h>
#include <plat/base/val.h>

#include <QString>
#include <gtest/gtest.h>

using namespace plat;

TEST(Val, ReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {"  42", 42},
        {"1 2 3", 123}, // blanks anywhere do not count
        {"\t7\n8", 78}, // nor tabs and line feeds
        {"-5", -5},
        {"+5", 5},
        {"- 5", -5},
        {"3.75", 3.75},
        {".5", 0.5},
        {"-.5", -0.5},
        {".", 0},
        {"1.2.3", 1.2},
        {"1,5", 1}, // no thousands or locale separators
        {"1e3", 1000},
        {"1E+3", 1000},
        {"2.5D-1", 0.25},
        {"1e", 1}, // an exponent without digits is not read
        {"1ex", 1},
        {"16777215", 16777215},
        {"4294967296", 4294967296.0},
        {"&HFF", 255},
        {"&hff", 255},
        {"&H", 0},
        {"&HFFFF", -1}, // up to 16 bits: 16-bit signed
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFF", 16777215},
        {"&HFFFFFFFF", -1}, // up to 32 bits: 32-bit signed
        {"&H8000000F", -2147483633},
        {"&HFFG", 255},
        {"&O17", 15},
        {"&O177777", -1},
        {"&O8", 0},
        {"&17", 0},
        {"&X1", 0},
        {"1e-400", 0}, // too small is zero
        {"0.000e999", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(val(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Val, NumbersTooLargeOverflow) {
    for (const char* text : {"1e400", "&H100000000", "&O77777777777", "123456789e305", "0.1e310"}) {
        try {
            val(QString::fromLatin1(text));
            ADD_FAILURE() << text << " gave no error";
        } catch (const AutoError& e) {
            EXPECT_EQ(e.number(), err::Overflow) << text;
        }
    }
}
