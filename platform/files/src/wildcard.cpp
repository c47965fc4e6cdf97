#include <plat/files/wildcard.h>

#include <plat/files/files.h>

#include "files_detail.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace plat {
namespace {

// The classic greedy match with one back-tracking point per "*"; code points, not
// UTF-16 units, so that "?" takes a whole character.
bool globMatch(const std::u32string_view pattern, const std::u32string_view name) {
    size_t p = 0, n = 0, starP = std::u32string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP != std::u32string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

std::u32string codePoints(QStringView text) {
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

struct SplitPattern {
    QString folder; // where to look ("." for a bare name)
    QString prefix; // what goes before a found name to make its path
    QString last;   // the last part, which may hold wildcards
};

SplitPattern split(const QString& pattern) {
    const qsizetype slash = pattern.lastIndexOf(u'/');
    if (slash < 0) return {QStringLiteral("."), QString(), pattern};
    return {slash == 0 ? QStringLiteral("/") : pattern.left(slash), pattern.left(slash + 1), pattern.mid(slash + 1)};
}

// Walks the folder and calls found(name, status) for each match until it returns false.
template <typename Found>
void scan(const QString& pattern, bool wantStatus, Found found) {
    const SplitPattern parts = split(pattern);
    if (parts.last.isEmpty() || parts.last == u"." || parts.last == u"..") return;
    if (!hasWildcards(parts.last)) {
        struct stat st;
        if (::stat(detail::nativePath(pattern).constData(), &st) == 0) found(parts.last, st);
        return;
    }
    DIR* dir = ::opendir(detail::nativePath(parts.folder).constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const char* raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0'))) continue;
        const QString name = detail::fromNativePath(raw);
        if (!wildcardMatch(parts.last, name)) continue;
        struct stat st {};
        if (wantStatus && ::fstatat(::dirfd(dir), raw, &st, 0) != 0) continue; // gone meanwhile
        if (!found(name, st)) break;
    }
    ::closedir(dir);
}

} // namespace

bool hasWildcards(QStringView text) { return text.contains(u'*') || text.contains(u'?'); }

bool wildcardMatch(QStringView pattern, QStringView name) {
    const std::u32string p = codePoints(pattern), n = codePoints(name);
    // "x.*" also matches the names that "x" matches: the extension may be missing.
    if (p.size() >= 2 && p.ends_with(U".*") && globMatch(std::u32string_view(p).substr(0, p.size() - 2), n))
        return true;
    // "x." matches only names without a point.
    if (p.size() >= 1 && p.back() == U'.' && !p.ends_with(U"..")) {
        return n.find(U'.') == std::u32string::npos && globMatch(std::u32string_view(p).substr(0, p.size() - 1), n);
    }
    return globMatch(p, n);
}

std::vector<FoundFile> findFiles(const QString& pattern) {
    std::vector<FoundFile> result;
    scan(pattern, true, [&](const QString& name, const struct stat& st) {
        result.push_back({name, detail::attributesOf(st, name)});
        return true;
    });
    std::sort(result.begin(), result.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return result;
}

bool anyFileMatches(const QString& pattern) {
    bool any = false;
    scan(pattern, false, [&](const QString&, const struct stat&) {
        any = true;
        return false;
    });
    return any;
}

int removeMatchingFiles(const QString& pattern) {
    const QString prefix = split(pattern).prefix;
    int removed = 0;
    for (const FoundFile& file : findFiles(pattern))
        if (!(file.attributes & kAttrDirectory) && removeFile(prefix + file.name)) ++removed;
    return removed;
}

} // namespace plat
