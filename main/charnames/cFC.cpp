/*
 * Turns a code point into name text by finding the first of a compile-time list of ascending
 * ranges holding it and asking that range's table, made on first use. kRanges is built from the
 * cFNTables tuple: each entry takes its bounds from a table type and points at that type's
 * askTable instantiation. FC keeps the code and result in members between calls.
 */
#include <charnames/cFC.h>

template <std::size_t... I>
constexpr std::array<cFC::Range, cFC::kTableCount> cFC::makeRanges(std::index_sequence<I...>) {
    return {Range{std::tuple_element_t<I, cFNTables>::kLow, std::tuple_element_t<I, cFNTables>::kHigh,
                  &cFC::askTable<I>}...};
}

constinit const std::array<cFC::Range, cFC::kTableCount> cFC::kRanges =
    cFC::makeRanges(std::make_index_sequence<cFC::kTableCount>{});

cFC::~cFC() {
    // Release in ascending range order; the comma fold runs left to right.
    std::apply([](auto&... table) { (table.reset(), ...); }, m_tables);
}

template <std::size_t I>
QString cFC::askTable() {
    using Table = std::tuple_element_t<I, cFNTables>;
    std::unique_ptr<Table>& table = std::get<I>(m_tables);
    if (!table) table = std::make_unique<Table>(); // on failure it stays empty and is tried again next time
    return ((*table).*Table::kOperation)(m_code);
}

QString cFC::FC(const int32_t& lgN) noexcept {
    m_code = lgN;
    m_result = QStringLiteral("");
    try {
        for (const Range& range : kRanges) {
            // Both bounds are inclusive, and the break means only the first matching range is
            // asked.
            if (range.low <= m_code && m_code <= range.high) {
                m_result = (this->*range.ask)();
                break;
            }
        }
    } catch (...) {
        m_result = QStringLiteral("");
    }
    return m_result;
}

bool cFC::hasTable(std::size_t index) const {
    const auto created =
        std::apply([](const auto&... table) { return std::array<bool, kTableCount>{table != nullptr...}; }, m_tables);
    return index < kTableCount && created[index];
}
