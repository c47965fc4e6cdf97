#pragma once
#include "ini_encoding.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace plat::detail {

// One INI file, parsed line by line over its bytes. Lookups see sections and keys
// case-insensitively (all blocks of one section name count as one section, the first
// spelling names it); edits splice the bytes of the lines they change and keep every
// other byte, bad lines (not UTF-8) included. An edit parses only the lines it changes, so
// many edits of a large file cost little more than one. A UTF-16 file is held as UTF-8 and
// given back in its own encoding, every line it does not change as it was.
class IniDocument {
public:
    // The file's bytes, in any of the encodings of IniEncoding.
    explicit IniDocument(QByteArray file = QByteArray());

    QStringList sectionNames() const;
    // Keys of the section in file order, each once, with its first spelling.
    QStringList keyNames(const QString& section) const;
    // The value as it stands after "=" (blanks trimmed, quotes kept); none when missing.
    std::optional<QString> rawValue(const QString& section, const QString& key) const;
    // The section's entries as "key=value" texts, in file order.
    QStringList entries(const QString& section) const;

    // Each edit gives false when it had nothing to change.
    bool setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

    // The text as UTF-8: the file's bytes, unless it is UTF-16.
    const QByteArray& bytes() const { return bytes_; }
    // The bytes of the file, in the encoding it was read in.
    QByteArray fileBytes() const;

private:
    enum class Kind { Blank, Comment, Section, Key, Bad, BadSection, Other };
    struct Line {
        qsizetype begin = 0, end = 0, next = 0; // text [begin, end), line end up to next
        Kind kind = Kind::Blank;
        int group = -1;            // the section it lies in; -1 before any section or in a bad one
        QString name, folded;      // section name or key, trimmed, and its lower-cased form
        QString value;             // key lines: the value, trimmed
        qsizetype valueBegin = -1; // key lines with "=": where the value's text starts
    };
    struct Group {
        QString name; // first spelling
        int firstHeader;
    };

    void parse();
    // Parses the whole lines of bytes_ in [from, to), the first of them to stand at index
    // `index` of lines_, after a line whose section is `group`; sections they open are added.
    std::vector<Line> parseLines(qsizetype from, qsizetype to, int index, int group);
    // Replaces lines [from, to) (from == to: inserts before line `from`) by `text`, whole lines.
    void replaceLines(int from, int to, const QByteArray& text);
    int groupOf(const QString& section) const;
    bool isKeyOf(const Line& line, int group, const QString& foldedKey) const {
        return line.group == group && line.kind == Kind::Key && line.folded == foldedKey;
    }
    // Puts the lines after line `after` (-1: at the start), each ended by the file's line end.
    void insertAfter(int after, const QList<QByteArray>& texts);
    void keepOnly(const std::vector<bool>& keep);

    QByteArray bytes_;
    IniEncoding encoding_ = IniEncoding::Utf8;
    qsizetype bodyBegin_ = 0; // after a byte order mark
    QByteArray newline_;
    std::vector<Line> lines_;
    std::vector<Group> groups_;
    QHash<QString, int> groupByName_; // folded name -> index in groups_
};

} // namespace plat::detail
