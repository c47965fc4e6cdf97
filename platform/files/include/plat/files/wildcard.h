#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>
#include <plat/files/export.h>
#include <vector>

// Directory search with the DOS wildcard rules. Only the last part of a path may hold
// wildcards; the folder part is taken literally. "*" matches any run of characters
// (points included), "?" exactly one character, a pattern ending in ".*" also matches
// the names that lack that extension ("*.*" matches every name, "a.*" matches "a"),
// and a pattern ending in a single "." matches only names without a point. Names
// compare exactly: case matters.
namespace plat {

struct PLAT_FILES_EXPORT FoundFile {
    QString name;        // the entry's name within its folder
    uint32_t attributes; // as plat::fileAttributes gives them
};

// True when the name matches the pattern (both a single path part).
PLAT_FILES_EXPORT bool wildcardMatch(QStringView pattern, QStringView name);
// True when the text holds "*" or "?".
PLAT_FILES_EXPORT bool hasWildcards(QStringView text);

// Every entry of the pattern's folder that the pattern's last part matches, sorted by
// name; "." and ".." are never reported. Without wildcards it reports the one entry the
// path names, if it exists. A pattern ending in "/" matches nothing.
PLAT_FILES_EXPORT std::vector<FoundFile> findFiles(const QString& pattern);
// True when findFiles would report at least one entry (stops at the first).
PLAT_FILES_EXPORT bool anyFileMatches(const QString& pattern);
// Deletes every file (not folder) that the pattern matches; gives how many were deleted.
PLAT_FILES_EXPORT int removeMatchingFiles(const QString& pattern);

} // namespace plat
