/*
 * Builds the string an activated link opens and hands it to the desktop opener. The container's
 * protocol prefix is joined to the address, and a mail link gets its subject and body appended by
 * mailPart, encoded through modMail. openTarget refuses a non-empty target that plat::isAddress
 * rejects; any other target goes to plat::shellOpen, which may also open the single scheme of the
 * chosen protocol. shellErrorText turns the shell's numeric result back into text from a fixed
 * table.
 */
#include "link_target.h"

#include "modMail.h"

#include <plat/shell/shell.h>

#include <array>
#include <utility>

namespace Hoverel::link {
namespace {

// Compared with exact case in isMailLink, so an address starting "MAILTO:" is not a mail link.
const QString MailTo = QStringLiteral("mailto:");

// By enLinkProtocols value from LP_FILE (0) on.
constexpr std::array<const char*, 13> Prefixes{"file:///", "ftp://",    "gopher://", "http://", "https://",
                                               "mailto:",  "mid://",    "news://",   "nntp://", "prospero://",
                                               "res://",   "telnet://", "wais://"};

// A code not in this table, which includes every result above 32, maps to "Unknown error" in
// shellErrorText.
constexpr std::array<std::pair<int32_t, const char*>, 12> ShellErrors{{
    {2, "File not found"},
    {3, "Path not found"},
    {5, "Access denied"},
    {8, "Out of memory"},
    {11, "Invalid EXE file or error in EXE image"},
    {26, "A sharing violation occurred"},
    {27, "Incomplete or invalid file association"},
    {28, "DDE Time out"},
    {29, "DDE transaction failed"},
    {30, "DDE busy"},
    {31, "No association for file extension"},
    {32, "DLL not found"},
}};

// After an address that already has a query the subject joins it; a second "?" would make the
// subject part of the address's last value.
QString mailPart(const QString& address, const QString& subject, const QString& body) {
    const QChar join = address.contains(u'?') ? u'&' : u'?';
    return join + QStringLiteral("subject=") + modMail::EncodeMailText(subject, modMail::mailcode::Encode) +
           QStringLiteral("&body=") + modMail::EncodeMailText(body, modMail::mailcode::Encode);
}

} // namespace

QString protocolPrefix(int32_t protocol) {
    // Out-of-range values such as -1 or 13 give an empty prefix, and chosenSchemes then answers no
    // scheme.
    if (protocol < 0 || protocol >= int32_t(Prefixes.size())) return QString();
    return QString::fromLatin1(Prefixes[size_t(protocol)]);
}

QStringList chosenSchemes(int32_t protocol) {
    const QString prefix = protocolPrefix(protocol);
    if (prefix.isEmpty()) return {};
    return {prefix.left(prefix.indexOf(u':'))};
}

bool isMailLink(const QString& prefix, const QString& address) {
    return prefix == MailTo || address.startsWith(MailTo, Qt::CaseSensitive);
}

QString linkTarget(const QString& prefix, const QString& address, const QString& subject, const QString& body) {
    if (!isMailLink(prefix, address)) return prefix + address;
    return prefix + address + mailPart(address, subject, body);
}

QString fillOutTarget(const QString& prefix, const QString& address, const QString& subject, const QString& body) {
    // The mail part is always appended, and "mailto:" is inserted only when neither the prefix nor
    // the address already marks a mail link.
    const QString mail = isMailLink(prefix, address) ? QString() : MailTo;
    return prefix + mail + address + mailPart(address, subject, body);
}

int32_t openTarget(const QString& target, int32_t protocol) {
    // A local path is no address: only a container that chose the file protocol opens documents.
    if (!target.isEmpty() && !plat::isAddress(target)) return plat::shellcode::AccessDenied;
    return plat::shellOpen(target, chosenSchemes(protocol));
}

QString shellErrorText(int32_t result) {
    for (const auto& [code, text] : ShellErrors)
        if (code == result) return QString::fromLatin1(text);
    return QStringLiteral("Unknown error");
}

} // namespace Hoverel::link
