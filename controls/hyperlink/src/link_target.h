#pragma once
// What an activated link opens: the protocol prefix the container chose, the address, and for a
// mail link the encoded subject and body; the schemes it may open; the texts of the shell's
// error results.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace Hoverel::link {

// The prefix of an enLinkProtocols value; empty for LP_NONE and unknown values.
QString protocolPrefix(int32_t protocol);
// The scheme that prefix opens besides http, https and mailto (empty when none): the container
// chose it, so it may be opened; "file" opens documents only.
QStringList chosenSchemes(int32_t protocol);

// A mail link: the prefix is "mailto:" or the address starts with it (exact case).
bool isMailLink(const QString& prefix, const QString& address);
// Prefix and address; a mail link also gets "?subject=" ("&subject=" after an address that has a
// query) and "&body=" with the texts encoded.
QString linkTarget(const QString& prefix, const QString& address, const QString& subject, const QString& body);
// After the mail form: always a mail link, "mailto:" put after the prefix when the link is none.
QString fillOutTarget(const QString& prefix, const QString& address, const QString& subject, const QString& body);

// Hands a target to the desktop: http, https, mailto and the scheme of the chosen protocol (a
// document through "file"); a local path is refused. Answers the shell's result (above 32: handed
// on; 5: refused).
int32_t openTarget(const QString& target, int32_t protocol);

// The text of a shell result of 32 or less ("Unknown error" for results the table lacks).
QString shellErrorText(int32_t result);
// Only results above 32 mean the target was handed on.
constexpr bool shellSucceeded(int32_t result) { return result > 32; }

} // namespace Hoverel::link
