#pragma once
// Counts the name-table objects alive in the process, so that their release can be checked.

namespace charnames {

// The number of table objects that exist right now.
int liveTables();

// A member of every table class: counts its owner in liveTables() while it lives.
class LiveTable {
public:
    LiveTable();
    LiveTable(const LiveTable&);
    LiveTable& operator=(const LiveTable&) = default;
    ~LiveTable();
};

} // namespace charnames
