/*
 * Turns each event a control raises into one line of text, so tests can compare events as plain
 * string lists. EventLog connects one EventSink to the control, and every event goes through
 * shown. take hands back the log and empties it; named keeps only the lines of one event.
 */
#pragma once
// Records a control's events as text, "Name(arg,arg,...)", with the paths under `dir` shortened
// to their names and an array written as [a,b,...].
#include <plat/com/com.h>

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <memory>
#include <utility>

namespace gathreltest {

inline QString shown(const plat::Variant& v, const QString& dir) {
    if (v.isArray()) {
        QStringList items;
        for (const plat::Variant& e : v.array().values()) items << shown(e, dir);
        return '[' + items.join(',') + ']';
    }
    // R8 values print with up to 12 significant digits, so a fraction of 1 reads "1" and 0.5 reads
    // "0.5".
    if (v.type() == plat::VarType::R8) return QString::number(v.toDouble(), 'g', 12);
    QString text = v.toString();
    // Only text that starts with dir and a slash is cut: "<dir>/whole" becomes "whole". An empty
    // dir leaves every text as it is.
    if (!dir.isEmpty() && text.startsWith(dir + '/')) text = text.mid(dir.size() + 1);
    return text;
}

struct EventLog {
    EventLog(const plat::ObjectRef& control, QString folder = {}) : dir(std::move(folder)) {
        sink = std::make_shared<plat::com::EventSink>();
        sink->onAny([this](const QString& event, std::vector<plat::Variant>& args) {
            QStringList parts;
            for (const plat::Variant& a : args) parts << shown(a, dir);
            lines << event + '(' + parts.join(',') + ')';
        });
        plat::com::connectEvents(control, sink);
    }
    QStringList take() { return std::exchange(lines, {}); }
    // The event name must open the line and be followed directly by '(', so one name never matches
    // another that merely begins with it.
    QStringList named(const QString& event) const { return lines.filter(QRegularExpression('^' + event + "\\(")); }

    QString dir;
    QStringList lines;
    std::shared_ptr<plat::com::EventSink> sink;
};

} // namespace gathreltest
