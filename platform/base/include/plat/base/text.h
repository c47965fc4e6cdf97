#pragma once
// Text and Boolean basics of automation values.
// A null QString is the null text (no text at all); it is distinct from the empty text.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <plat/base/export.h>

namespace plat {

// Automation Boolean: 16 bits, True is -1. An argument counts as True when it is not 0.
using VBool = int16_t;
inline constexpr VBool kTrue = -1;
inline constexpr VBool kFalse = 0;
constexpr VBool vbool(bool b) noexcept { return b ? kTrue : kFalse; }
constexpr bool isTrue(VBool b) noexcept { return b != 0; }

// The empty text that is not null.
inline QString emptyText() { return QStringLiteral(""); }

// Per-character case mapping: every code unit (or surrogate pair) maps alone, so the length never
// changes ("ß" stays one character).
PLAT_BASE_EXPORT QString ucase(QStringView text);
PLAT_BASE_EXPORT QString lcase(QStringView text);

// Trimming removes blanks (U+0020) only; tabs and other white space stay.
PLAT_BASE_EXPORT QString ltrim(QStringView text);
PLAT_BASE_EXPORT QString rtrim(QStringView text);
PLAT_BASE_EXPORT QString trim(QStringView text);

// A control character (C0, DEL or C1: a line break, a tab, NUL) anywhere in the text.
inline bool hasControlCharacter(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Binary: code unit by code unit. Text: the same after per-character lower-casing.
enum class CompareMode : uint8_t { Binary = 0, Text = 1 };
// Negative, zero or positive.
PLAT_BASE_EXPORT int compareText(QStringView a, QStringView b, CompareMode mode = CompareMode::Binary) noexcept;

} // namespace plat
