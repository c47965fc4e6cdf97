#pragma once
// Class identifiers: 128-bit GUIDs written "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
//   inline constexpr plat::com::Guid CLSID_clsFADA{"{6B1C2F4E-...}"};   // checked at compile time

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <plat/com/export.h>
#include <string_view>

namespace plat::com {

struct PLAT_COM_EXPORT Guid {
    std::array<uint8_t, 16> bytes{}; // in the order the text shows them

    constexpr Guid() = default;
    // A malformed literal does not compile.
    explicit consteval Guid(const char* text) : bytes(parseOrFail(text)) {}

    static std::optional<Guid> parse(QStringView text);
    QString toString() const; // upper-case, with braces
    bool isNull() const { return *this == Guid(); }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

private:
    static constexpr int hexDigit(char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    }

public:
    // The 16 bytes of "{8-4-4-4-12}", or nothing when the text is not of that form.
    template <class Char>
    static constexpr std::optional<std::array<uint8_t, 16>> parseChars(std::basic_string_view<Char> t) {
        if (t.size() != 38 || t[0] != '{' || t[37] != '}') return std::nullopt;
        std::array<uint8_t, 16> out{};
        int n = 0;
        for (size_t i = 1; i < 37;) {
            if (i == 9 || i == 14 || i == 19 || i == 24) {
                if (t[i] != '-') return std::nullopt;
                ++i;
                continue;
            }
            const int hi = t[i] < 128 ? hexDigit(char(t[i])) : -1;
            const int lo = t[i + 1] < 128 ? hexDigit(char(t[i + 1])) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            out[size_t(n++)] = uint8_t(hi * 16 + lo);
            i += 2;
        }
        return out;
    }

private:
    static consteval std::array<uint8_t, 16> parseOrFail(const char* text) {
        auto r = parseChars(std::string_view(text));
        if (!r) throw "malformed GUID literal";
        return *r;
    }
};

} // namespace plat::com
