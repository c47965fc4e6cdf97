#pragma once
// The character-name lookup of the main window: code point to "Name;Unicode 1.0 name".

#include <charnames/nametables.h>

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

class cFC {
public:
    static constexpr std::size_t kTableCount = std::tuple_size_v<cFNTables>;

    cFC() = default;
    ~cFC();
    cFC(const cFC&) = delete;
    cFC& operator=(const cFC&) = delete;

    // The name text of the code point lgN, or the empty text when no table range holds it or
    // its table has no entry for it. The range's table is created by the first lookup in it.
    // Never fails: anything going wrong inside gives the empty text.
    QString FC(const int32_t& lgN) noexcept;

    // Whether the table of the index-th range (ascending) has been created.
    bool hasTable(std::size_t index) const;

private:
    template <class Tuple>
    struct Owned;
    template <class... Table>
    struct Owned<std::tuple<Table...>> {
        using type = std::tuple<std::unique_ptr<Table>...>;
    };

    // One range: its bounds and the member that creates its table on demand and asks it.
    struct Range {
        int32_t low;
        int32_t high;
        QString (cFC::*ask)();
    };
    template <std::size_t... I>
    static constexpr std::array<Range, kTableCount> makeRanges(std::index_sequence<I...>);
    static const std::array<Range, kTableCount> kRanges; // ascending

    template <std::size_t I>
    QString askTable();

    QString m_result;                // the text of the latest lookup
    int32_t m_code = 0;              // the code of the latest lookup
    Owned<cFNTables>::type m_tables; // empty until their range is first asked for
};
