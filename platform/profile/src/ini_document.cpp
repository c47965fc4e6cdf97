/*
 * Parses INI text into Line records, which hold byte offsets into one UTF-8 buffer, together with
 * a list of sections and a hash from lower-cased section name to section index. The constructor
 * converts a UTF-16 file to UTF-8 and fileBytes converts it back. Lookups match lower-cased names
 * against the Line records. Edits go through replaceLines, which splices the bytes, parses only
 * the new lines and shifts the offsets of the lines after them. It falls back to a full parse when
 * a section header is removed, or is added before other lines, because either changes which
 * section later lines belong to.
 */
#include "ini_document.h"

#include <plat/base/text.h>

#include <QSet>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace plat::detail {
namespace {

// Only space and tab count as blanks; CR is a line end, never a blank.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text of a run of bytes already known to be valid UTF-8.
QString decoded(const char* p, qsizetype n) {
    // An all-ASCII run reads the same as Latin-1, which is cheaper to decode than UTF-8.
    for (qsizetype i = 0; i < n; ++i)
        if (uchar(p[i]) >= 0x80) return QString::fromUtf8(p, n);
    return QString::fromLatin1(p, n);
}

// Names compare after per-character lower-casing; plain ASCII names, which nearly every
// file holds, take a short way.
QString folded(const QString& name) {
    const char16_t* p = reinterpret_cast<const char16_t*>(name.utf16());
    const qsizetype n = name.size();
    bool lower = true;
    for (qsizetype i = 0; i < n; ++i) {
        // Any non-ASCII character sends the whole name through plat::lcase.
        if (p[i] >= 0x80) return plat::lcase(name);
        if (p[i] >= u'A' && p[i] <= u'Z') lower = false;
    }
    // A name already in lower case is returned as it is, with no new buffer.
    if (lower) return name;
    QString out(n, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    // Adding 32 moves ASCII A–Z to a–z, for example 'K' (0x4B) becomes 'k' (0x6B).
    for (qsizetype i = 0; i < n; ++i) o[i] = (p[i] >= u'A' && p[i] <= u'Z') ? char16_t(p[i] + 32) : p[i];
    return out;
}

// Narrows [from, to) past blanks at both ends; an all-blank span ends with from == to.
void trim(const char* p, qsizetype& from, qsizetype& to) {
    while (from < to && isBlank(p[from])) ++from;
    while (to > from && isBlank(p[to - 1])) --to;
}

} // namespace

// encoding_ is read from `file` in the initializer list, before the body moves `file` into bytes_.
IniDocument::IniDocument(QByteArray file) : encoding_(iniEncodingOf(file)) {
    // A UTF-16 byte order mark converts to the UTF-8 one, which parse then skips. An odd last byte
    // is dropped by the conversion.
    bytes_ = encoding_ == IniEncoding::Utf8 ? std::move(file) : utf8FromUtf16(file, encoding_);
    parse();
}

QByteArray IniDocument::fileBytes() const {
    return encoding_ == IniEncoding::Utf8 ? bytes_ : utf16FromUtf8(bytes_, encoding_);
}

void IniDocument::parse() {
    lines_.clear();
    groups_.clear();
    groupByName_.clear();
    newline_.clear();
    // The byte order mark belongs to no line, so the first line's name never starts with it.
    bodyBegin_ = bytes_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Parsing starts outside any section (-1), so keys before the first header become Other lines.
    lines_ = parseLines(bodyBegin_, bytes_.size(), 0, -1);
    // A file with no line end at all gets "\n" for the lines that are added to it.
    if (newline_.isEmpty()) newline_ = "\n";
}

std::vector<IniDocument::Line> IniDocument::parseLines(qsizetype from, qsizetype to, int index, int group) {
    const char* p = bytes_.constData();
    std::vector<Line> lines;
    // Reserves one line per LF; a file of lone CRs lets the vector grow instead.
    lines.reserve(size_t(QByteArrayView(p + from, to - from).count('\n')) + 1);
    // Where the next LF is (to: none). It is looked for again only once passed, so that a file
    // of lone CRs is not searched to its end for every line.
    qsizetype lf = from - 1;
    for (qsizetype at = from; at < to;) {
        Line line;
        line.begin = at;
        // A line ends at LF, CR LF or a lone CR (files saved by old Mac editors).
        if (lf < at) {
            const void* found = std::memchr(p + at, '\n', size_t(to - at));
            lf = found ? static_cast<const char*>(found) - p : to;
        }
        // The search for CR stops at the next LF, so a CR in a later line is not taken.
        const void* found = std::memchr(p + at, '\r', size_t(lf - at));
        const qsizetype cr = found ? static_cast<const char*>(found) - p : -1;
        // Here `to` means "no LF", so a CR at the very end is lone even though cr + 1 == lf.
        // Example "a\rb\n": cr = 1, lf = 3, so "a" ends at 1 and the next line starts at 2.
        if (cr >= 0 && (cr + 1 != lf || lf == to)) {
            line.end = cr;
            line.next = cr + 1;
        } else if (lf < to) {
            // A CR here can only be right before the LF: a CR LF ending.
            line.end = cr >= 0 ? cr : lf;
            line.next = lf + 1;
        } else {
            // A last line with no ending has next == end, which insertAfter checks for.
            line.end = line.next = to;
        }
        // The first line ending found becomes the one used for every added line.
        if (newline_.isEmpty() && line.next > line.end) newline_ = QByteArray(p + line.end, line.next - line.end);
        at = line.next;

        const QByteArrayView raw(p + line.begin, line.end - line.begin);
        qsizetype tb = line.begin, te = line.end;
        trim(p, tb, te);
        // A NUL or invalid UTF-8 makes a line unreadable; its bytes are kept but it holds no data.
        const bool readable = !raw.contains('\0') && raw.isValidUtf8();
        if (!readable) {
            // Skipped, but a header still closes the section before it.
            line.kind = tb < te && p[tb] == '[' ? Kind::BadSection : Kind::Bad;
            // Keys after a bad header belong to no section, so they end as Other, not Key.
            if (line.kind == Kind::BadSection) group = -1;
        } else if (tb == te) {
            line.kind = Kind::Blank;
        } else if (p[tb] == ';') {
            line.kind = Kind::Comment;
        } else if (p[tb] == '[') {
            line.kind = Kind::Section;
            // The name ends at the first ']', or at the trimmed line end when there is none; text
            // after ']' is ignored. Example "[ Main ] x" names "Main".
            const char* close = static_cast<const char*>(std::memchr(p + tb + 1, ']', size_t(te - tb - 1)));
            qsizetype nb = tb + 1, ne = close ? close - p : te;
            trim(p, nb, ne);
            line.name = decoded(p + nb, ne - nb);
            line.folded = folded(line.name);
            auto it = groupByName_.find(line.folded);
            if (it == groupByName_.end()) {
                it = groupByName_.insert(line.folded, int(groups_.size()));
                // The header will sit at index + lines.size() in lines_, which makes it the
                // section's first header.
                groups_.push_back({line.name, index + int(lines.size())});
            }
            // A repeated header, in any case, joins the existing section.
            group = it.value();
        } else if (group >= 0) {
            line.kind = Kind::Key;
            // The key is the text before the first '='; a line without '=' is a key with an empty
            // value and valueBegin left at -1.
            const char* eq = static_cast<const char*>(std::memchr(p + tb, '=', size_t(te - tb)));
            qsizetype kb = tb, ke = eq ? eq - p : te;
            trim(p, kb, ke);
            line.name = decoded(p + kb, ke - kb);
            if (eq) {
                qsizetype vb = eq - p + 1, ve = te;
                trim(p, vb, ve);
                line.value = decoded(p + vb, ve - vb);
                // Pointing at the trimmed value lets setValue keep the blanks around '='.
                line.valueBegin = vb;
            }
            line.folded = folded(line.name);
        } else {
            line.kind = Kind::Other; // text before the first section
        }
        line.group = group;
        lines.push_back(std::move(line));
    }
    return lines;
}

int IniDocument::groupOf(const QString& section) const { return groupByName_.value(folded(section), -1); }

QStringList IniDocument::sectionNames() const {
    QStringList names;
    names.reserve(qsizetype(groups_.size()));
    for (const Group& g : groups_) names << g.name;
    return names;
}

QStringList IniDocument::keyNames(const QString& section) const {
    const int group = groupOf(section);
    QStringList names;
    if (group < 0) return names;
    QSet<QString> seen;
    for (const Line& line : lines_) {
        // Duplicate keys are matched by their lower-cased form, so each is listed once with its
        // first spelling.
        if (line.group != group || line.kind != Kind::Key || seen.contains(line.folded)) continue;
        seen.insert(line.folded);
        names << line.name;
    }
    return names;
}

std::optional<QString> IniDocument::rawValue(const QString& section, const QString& key) const {
    const int group = groupOf(section);
    if (group < 0) return std::nullopt;
    const QString foldedKey = folded(key);
    for (const Line& line : lines_)
        if (isKeyOf(line, group, foldedKey)) return line.value;
    return std::nullopt;
}

QStringList IniDocument::entries(const QString& section) const {
    const int group = groupOf(section);
    QStringList result;
    if (group < 0) return result;
    for (const Line& line : lines_)
        if (line.group == group && line.kind == Kind::Key) result << line.name + u'=' + line.value;
    return result;
}

void IniDocument::replaceLines(int from, int to, const QByteArray& text) {
    const auto isHeader = [](const Line& line) { return line.kind == Kind::Section || line.kind == Kind::BadSection; };
    const int count = int(lines_.size());
    // from == count places the text at the end of the bytes.
    const qsizetype begin = from < count ? lines_[size_t(from)].begin : bytes_.size();
    // The range runs to `next`, so the replaced lines' endings go too, and `text` must bring its
    // own.
    const qsizetype end = to > from ? lines_[size_t(to - 1)].next : begin;
    const bool removesHeader = std::any_of(lines_.begin() + from, lines_.begin() + to, isHeader);
    bytes_.replace(begin, end - begin, text);
    // Removing a header can merge or renumber sections, so everything is parsed again.
    if (removesHeader) return parse();
    const size_t oldGroups = groups_.size();
    std::vector<Line> added =
        parseLines(begin, begin + text.size(), from, from > 0 ? lines_[size_t(from - 1)].group : -1);
    // A header before other lines would move them to its section.
    if (to < count && std::any_of(added.begin(), added.end(), isHeader)) return parse();

    const qsizetype shift = text.size() - (end - begin);
    for (size_t i = size_t(to); i < lines_.size(); ++i) {
        Line& line = lines_[i];
        line.begin += shift;
        line.end += shift;
        line.next += shift;
        if (line.valueBegin >= 0) line.valueBegin += shift;
    }
    const int moved = int(added.size()) - (to - from);
    // Only sections that existed before are shifted; new ones already got their final index in
    // parseLines.
    for (size_t g = 0; g < oldGroups; ++g)
        if (groups_[g].firstHeader >= to) groups_[g].firstHeader += moved;
    const size_t common = std::min(added.size(), size_t(to - from));
    // Reuses the overlapping slots, then inserts or erases the difference.
    std::move(added.begin(), added.begin() + qsizetype(common), lines_.begin() + from);
    if (added.size() > common)
        lines_.insert(lines_.begin() + from + qsizetype(common),
                      std::make_move_iterator(added.begin() + qsizetype(common)), std::make_move_iterator(added.end()));
    else
        lines_.erase(lines_.begin() + from + qsizetype(common), lines_.begin() + to);
}

void IniDocument::insertAfter(int after, const QList<QByteArray>& texts) {
    QByteArray block;
    // Each text gets the file's line ending, including the last one.
    for (const QByteArray& text : texts) block += text + newline_;
    if (after < 0) return replaceLines(0, 0, block);
    const Line& line = lines_[size_t(after)];
    if (line.next == line.end) // the last line had no end
        return replaceLines(after, after + 1, bytes_.mid(line.begin, line.end - line.begin) + newline_ + block);
    replaceLines(after + 1, after + 1, block);
}

void IniDocument::keepOnly(const std::vector<bool>& keep) {
    // Keeps the byte order mark; each kept line carries its own line ending.
    QByteArray out = bytes_.left(bodyBegin_);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (keep[i]) out += QByteArrayView(bytes_.constData() + lines_[i].begin, lines_[i].next - lines_[i].begin);
    bytes_ = out;
    parse();
}

bool IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    // Names and value go in as given, with no quoting.
    const QByteArray entry = key.toUtf8() + '=' + value.toUtf8();
    const int group = groupOf(section);
    if (group < 0) {
        // A new section at the end, set off by a blank line.
        const QByteArray header = '[' + section.toUtf8() + ']';
        // An empty file starts with the header. A trailing blank line already separates the new
        // section, so a second one is not added.
        if (lines_.empty())
            insertAfter(-1, {header, entry});
        else if (lines_.back().kind == Kind::Blank)
            insertAfter(int(lines_.size()) - 1, {header, entry});
        else
            insertAfter(int(lines_.size()) - 1, {QByteArray(), header, entry});
        return true;
    }
    const QString foldedKey = folded(key);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (!isKeyOf(line, group, foldedKey)) continue;
        // Keep the key's spelling and the layout up to the value, and the line's end.
        const QByteArray text = value.toUtf8();
        const QByteArray lineEnd = bytes_.mid(line.end, line.next - line.end);
        // For a key with no '=', its trailing blanks are cut and "=value" is added. Example "Name
        // " becomes "Name=v".
        if (line.valueBegin < 0) {
            qsizetype keyEnd = line.end;
            while (keyEnd > line.begin && isBlank(bytes_[keyEnd - 1])) --keyEnd;
            replaceLines(int(i), int(i) + 1, bytes_.mid(line.begin, keyEnd - line.begin) + '=' + text + lineEnd);
            return true;
        }
        // Compares raw bytes, quotes included: "x" against a stored "\"x\"" still rewrites the
        // line. Only an equal value returns false.
        if (QByteArrayView(bytes_.constData() + line.valueBegin, line.end - line.valueBegin) == text) return false;
        // Everything before the value is kept: the key's spelling, the blanks and the '='.
        replaceLines(int(i), int(i) + 1, bytes_.mid(line.begin, line.valueBegin - line.begin) + text + lineEnd);
        return true;
    }
    // A new key goes after the last key of the section's first block.
    const int header = groups_[size_t(group)].firstHeader;
    // If the block has no key, the new key goes right after the header. Comments and blank lines
    // after the last key stay after the new one.
    int after = header;
    for (int i = header + 1; i < int(lines_.size()); ++i) {
        const Kind kind = lines_[size_t(i)].kind;
        if (kind == Kind::Section || kind == Kind::BadSection) break;
        if (kind == Kind::Key) after = i;
    }
    insertAfter(after, {entry});
    return true;
}

bool IniDocument::removeKey(const QString& section, const QString& key) {
    const int group = groupOf(section);
    if (group < 0) return false;
    const QString foldedKey = folded(key);
    bool any = false;
    // Going backwards keeps the indices of earlier lines valid after each removal. Every duplicate
    // is removed.
    for (int i = int(lines_.size()) - 1; i >= 0; --i) {
        if (!isKeyOf(lines_[size_t(i)], group, foldedKey)) continue;
        replaceLines(i, i + 1, QByteArray());
        any = true;
    }
    return any;
}

bool IniDocument::removeSection(const QString& section) {
    const int group = groupOf(section);
    if (group < 0) return false;
    std::vector<bool> keep(lines_.size(), true);
    // Header lines carry their own section too, so every block of it goes, headers included.
    for (size_t i = 0; i < lines_.size(); ++i) keep[i] = lines_[i].group != group;
    keepOnly(keep);
    return true;
}

} // namespace plat::detail
