/*
 * Splits one command line into elements by the Windows rules: unquoted blanks and tabs separate
 * elements, double quotes group text and a doubled quote inside a group is a literal quote, and
 * backslashes are literal unless their run ends at a quote.
 */
#include <plat/shell/cmdline.h>

namespace plat {

QStringList splitWindowsArguments(const QString& text) {
    QStringList out;
    QString current;
    bool inElement = false;
    bool quoted = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if ((c == u' ' || c == u'\t') && !quoted) {
            if (inElement) {
                out.append(current);
                current.clear();
                inElement = false;
            }
            ++i;
            continue;
        }
        // Anything but an unquoted blank opens an element, so a bare "" still gives an empty
        // element.
        inElement = true;
        if (c == u'\\') {
            qsizetype run = 0;
            while (i + run < n && text.at(i + run) == u'\\') ++run;
            i += run;
            // Before a quote, 2k backslashes give k and leave the quote to group; 2k+1 give k and
            // a literal quote: a\\\"b gives a\"b.
            if (i < n && text.at(i) == u'"') {
                current.append(QString(run / 2, u'\\'));
                if (run % 2 == 1) {
                    current.append(u'"');
                    ++i;
                }
                // An even run leaves the quote to group below.
            } else {
                current.append(QString(run, u'\\'));
            }
            continue;
        }
        if (c == u'"') {
            if (quoted && i + 1 < n && text.at(i + 1) == u'"') {
                current.append(u'"');
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current.append(c);
        ++i;
    }
    // An element open at the end is kept, even inside an unclosed quote.
    if (inElement) out.append(current);
    return out;
}

} // namespace plat
