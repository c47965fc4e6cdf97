#include <plat/base/cp1252.h>
#include <plat/fonts/fonts.h>
#include <plat/ui/richtext.h>

#include <QHash>
#include <QSet>

#include <cmath>
#include <vector>

namespace plat::ui {
namespace {

void appendByte(QByteArray& out, uint8_t b) {
    // Braces and backslash are escaped; other bytes outside printable ASCII become \'hh with
    // lowercase hex, so 0xE9 gives \'e9 and 0x07 gives \'07.
    if (b == '\\' || b == '{' || b == '}') {
        out += '\\';
        out += char(b);
    } else if (b >= 0x20 && b < 0x7F) {
        out += char(b);
    } else {
        out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
    }
}

void appendUnicode(QByteArray& out, char16_t unit) { out += "\\u" + QByteArray::number(int(int16_t(unit))) + '?'; }

// Text in the ANSI code page (or the symbol font's own), escaped for RTF.
QByteArray escaped(const QString& text, bool symbol) {
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\n') {
            out += "\\par ";
        } else if (u == u'\r') {
            // Carriage returns are dropped, so CRLF yields one \par.
            continue;
        } else if (symbol && u >= 0xF020 && u <= 0xF0FF) {
            appendByte(out, uint8_t(u - 0xF000));
        } else if (symbol && u < 0x100) {
            appendByte(out, uint8_t(u));
        } else if (const int b = plat::cp1252::fromUnicode(u); !symbol && b >= 0) {
            appendByte(out, uint8_t(b));
        } else {
            appendUnicode(out, u);
        }
    }
    return out;
}

} // namespace

void RichTextChar::setFontName(const QString& name) {
    fontName_ = name;
    charset_ = plat::fonts::charsetOf(name);
}

QByteArray RichTextChar::rtf() const {
    const bool symbol = charset_ == plat::fonts::kSymbolCharset;
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
    out += "{\\fonttbl{\\f0\\fnil\\fcharset" + QByteArray::number(charset_) + ' ' + escaped(fontName_, false) + ";}}";
    // color_ holds red in its low byte, then green, then blue: 0x0080FF gives red 255, green 128,
    // blue 0. The table starts with an empty entry, so \cf1 picks this colour.
    out += "{\\colortbl ;\\red" + QByteArray::number(color_ & 0xFF) + "\\green" +
           QByteArray::number(color_ >> 8 & 0xFF) + "\\blue" + QByteArray::number(color_ >> 16 & 0xFF) + ";}";
    out += "\\viewkind4\\uc1\\pard\\cf1";
    if (bold_) out += "\\b";
    if (italic_) out += "\\i";
    if (underline_) out += "\\ul";
    if (strike_) out += "\\strike";
    // \fs counts half-points: size 10.5 gives 21, and any size that rounds below 1 is written as
    // 1.
    out += "\\f0\\fs" + QByteArray::number(qMax(1L, std::lround(size_ * 2))) + ' ';
    out += escaped(text_, symbol);
    // The final \par is the newline the reader removes at the end, so the text round-trips.
    out += "\\par}";
    return out;
}

namespace {

// Groups that hold no text of the document.
const QSet<QByteArray>& skippedDestinations() {
    static const QSet<QByteArray> names = {"colortbl",
                                           "stylesheet",
                                           "info",
                                           "pict",
                                           "object",
                                           "header",
                                           "headerl",
                                           "headerr",
                                           "headerf",
                                           "footer",
                                           "footerl",
                                           "footerr",
                                           "footerf",
                                           "footnote",
                                           "fldinst",
                                           "filetbl",
                                           "revtbl",
                                           "listtable",
                                           "listoverridetable",
                                           "rsidtbl",
                                           "xmlnstbl",
                                           "themedata",
                                           "colorschememapping",
                                           "datastore",
                                           "latentstyles",
                                           "pgdsctbl",
                                           "generator"};
    return names;
}

const QHash<QByteArray, char16_t>& characterWords() {
    static const QHash<QByteArray, char16_t> words = {
        {"par", u'\n'},           {"line", u'\n'},        {"sect", u'\n'},        {"row", u'\n'},
        {"tab", u'\t'},           {"cell", u'\t'},        {"emdash", u'\u2014'},  {"endash", u'\u2013'},
        {"bullet", u'\u2022'},    {"lquote", u'\u2018'},  {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'},
        {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'}, {"enspace", u'\u2002'}, {"qmspace", u'\u2005'}};
    return words;
}

class RtfReader {
public:
    explicit RtfReader(const QByteArray& rtf) : in_(rtf) {}

    QString read() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                stack_.push_back(state_);
                state_.fresh = true;
                continue;
            }
            if (c == '}') {
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
                pendingSkip_ = 0;
                continue;
            }
            if (c == '\r' || c == '\n') continue; // line breaks of the file are not text
            // fresh marks the first token of a group, where \* and destination words take effect.
            const bool groupStart = state_.fresh;
            state_.fresh = false;
            if (c == '\\')
                control(groupStart);
            else
                byte(uint8_t(c));
        }
        if (out_.endsWith(u'\n')) out_.chop(1);
        return out_;
    }

private:
    enum class Destination { Text, FontTable, Skip };
    struct State {
        Destination dest = Destination::Text;
        int uc = 1;         // bytes of fallback after \uN
        int font = -1;      // the font in force; -1: the default font
        int tableFont = -1; // the font being described in the font table
        bool fresh = true;  // nothing read yet in this group
    };

    void control(bool groupStart) {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!isLetter(c)) {
            ++pos_;
            switch (c) {
            case '\'': {
                // Two characters are consumed even when they are not hex digits; an invalid pair
                // produces nothing.
                const QByteArray hex = in_.mid(pos_, 2);
                pos_ += 2;
                if (hex.size() == 2 && isHex(hex[0]) && isHex(hex[1])) byte(uint8_t(hex.toInt(nullptr, 16)));
                return;
            }
            case '*':
                // \* marks an ignorable destination only when it opens a group; elsewhere it is
                // ignored.
                if (groupStart) state_.dest = Destination::Skip;
                return;
            case '\\':
            case '{':
            case '}': byte(uint8_t(c)); return;
            case '~': put(u'\u00A0'); return;
            case '_': put(u'\u2011'); return;
            case '\n':
            case '\r': put(u'\n'); return;
            default: consumeFallback(); return; // \- and the like show nothing
            }
        }
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
        const QByteArray word = in_.mid(start, pos_ - start);
        bool hasParam = false;
        long long param = 0;
        const qsizetype numStart = pos_;
        if (pos_ < in_.size() && (in_[pos_] == '-' || isDigit(in_[pos_]))) {
            ++pos_;
            while (pos_ < in_.size() && isDigit(in_[pos_])) ++pos_;
            param = in_.mid(numStart, pos_ - numStart).toLongLong(&hasParam);
        }
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        controlWord(word, hasParam, int(qBound(-2147483647LL, param, 2147483647LL)), groupStart);
    }

    void controlWord(const QByteArray& word, bool hasParam, int param, bool groupStart) {
        if (word == "bin") {
            // \bin is handled before the skip test so that raw bytes inside a skipped group are
            // still stepped over and braces among them never change the group depth; a negative
            // count skips nothing.
            pos_ += qMax(0, param); // binary data is never text
            return;
        }
        if (state_.dest == Destination::Skip) return;
        if (word == "fonttbl") {
            // Groups opened inside the font table copy this destination, so each entry's \f and
            // \fcharset are recorded.
            state_.dest = Destination::FontTable;
            return;
        }
        if (state_.dest == Destination::FontTable) {
            if (word == "f" && hasParam)
                state_.tableFont = param;
            else if (word == "fcharset" && hasParam && state_.tableFont >= 0)
                charsets_.insert(state_.tableFont, param);
            return;
        }
        // A listed destination word counts only as the first word of a group, so \info later in a
        // group is treated as an unknown word.
        if (groupStart && skippedDestinations().contains(word)) {
            state_.dest = Destination::Skip;
            return;
        }
        if (word == "u" && hasParam) {
            put(char16_t(param < 0 ? param + 65536 : param));
            pendingSkip_ = state_.uc;
            return;
        }
        if (word == "uc" && hasParam)
            state_.uc = qMax(0, param);
        else if (word == "f" && hasParam)
            state_.font = param;
        else if (word == "deff" && hasParam)
            defaultFont_ = param;
        else if (const auto it = characterWords().constFind(word); it != characterWords().constEnd())
            put(*it);
        else
            consumeFallback();
    }

    // A byte of text (or a \'hh, or an escaped symbol), in the code page of the font in force.
    void byte(uint8_t b) {
        if (state_.dest != Destination::Text) return;
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        // Bytes decode in the charset of the font in force, or of \deff when no \f was seen; a
        // font missing from the table counts as charset 0 and decodes as code page 1252.
        const int font = state_.font >= 0 ? state_.font : defaultFont_;
        if (charsets_.value(font, 0) == plat::fonts::kSymbolCharset && b >= 0x20)
            out_ += QChar(char16_t(0xF000 + b));
        else
            out_ += QChar(plat::cp1252::toUnicode(b));
    }

    void put(char16_t unit) {
        if (state_.dest != Destination::Text) return;
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        out_ += QChar(unit);
    }

    void consumeFallback() {
        if (pendingSkip_ > 0) --pendingSkip_;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    // in_ refers to the caller's array, so the array must outlive the reader.
    const QByteArray& in_;
    qsizetype pos_ = 0;
    State state_;
    std::vector<State> stack_;
    QHash<int, int> charsets_;
    int defaultFont_ = 0;
    int pendingSkip_ = 0;
    QString out_;
};

} // namespace

QString rtfPlainText(const QByteArray& rtf) { return RtfReader(rtf).read(); }

} // namespace plat::ui
