/*
 * Checks the update parameter file named by the single argument and reports in a message box
 * whether it can be used. examine reads the file with a size cap, decodes its one line with the
 * puf decoder, then checks the command, address and file-name fields in that order, stopping at
 * the first failure. run shows the verdict and turns it into the exit code Done or BadParameters.
 * The accepting message only names the file and address.
 */
#include "swapnel.h"

#include <updateinfo/parameter_file.h>

#include <plat/files/atomic_file.h>
#include <plat/net/transfer.h>
#include <plat/ui/messagebox.h>

#include <QUrl>

namespace swapnel {
namespace {

namespace puf = updateinfo::puf;
namespace mb = plat::ui::mb;

constexpr char Title[] = "Swapnel";

// A name that stays inside a folder.
bool isPlainFileName(const QString& name) {
    // Rejects empty names, "." and "..", any forward or back slash, and anything puf will not
    // accept as a field.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           puf::isWritableField(name);
}

// Every refusal names the file and ends with the specific reason.
Verdict refuse(const QString& path, const QString& reason) {
    return {false, QStringLiteral("Swapnel stand-in: the parameter file \"%1\" cannot be used. %2").arg(path, reason)};
}

} // namespace

Verdict examine(const QStringList& arguments) {
    if (arguments.size() != 1 || arguments[0].isEmpty())
        return {false, QStringLiteral("Swapnel stand-in: start me with the path of one parameter file.")};
    const QString& path = arguments[0];
    QByteArray bytes;
    // Reading at most one byte past the limit is enough to tell an oversized file apart. A missing
    // file or a folder fails at this step.
    if (!plat::readFileContents(path, bytes, puf::MaxFileSize + 1))
        return refuse(path, QStringLiteral("It cannot be read."));
    if (bytes.size() > puf::MaxFileSize) return refuse(path, QStringLiteral("It is too large."));
    const puf::Decoded decoded = puf::decodeLine(bytes);
    if (!decoded.error.isEmpty()) return refuse(path, decoded.error);
    const puf::Fields& fields = decoded.fields;
    // Fields are indexed by the puf constants, and the decoder has already checked their count.
    if (fields[puf::Command] != QLatin1String(puf::RunSelfInstall))
        return refuse(
            path, QStringLiteral("Field %1 is not \"%2\".").arg(puf::Command).arg(QLatin1String(puf::RunSelfInstall)));
    // The address must be acceptable as a field and also parse as an http or https web address.
    if (!puf::isWritableField(fields[puf::Address]) || !plat::net::isWebAddress(QUrl(fields[puf::Address])))
        return refuse(path, QStringLiteral("Field %1 is not an http or https address.").arg(puf::Address));
    if (!isPlainFileName(fields[puf::FileName]))
        return refuse(path, QStringLiteral("Field %1 is not a plain file name.").arg(puf::FileName));
    return {true, QStringLiteral("Swapnel stand-in: the update %1 from %2 would now be downloaded and installed. "
                                 "Nothing has been installed.")
                      .arg(fields[puf::FileName], fields[puf::Address])};
}

int run(const QStringList& arguments) {
    const Verdict verdict = examine(arguments);
    // A good verdict gets the Information icon and any refusal gets the Exclamation icon.
    plat::ui::msgBox(verdict.message, mb::OkOnly | (verdict.good ? mb::Information : mb::Exclamation),
                     QString::fromLatin1(Title));
    return verdict.good ? Done : BadParameters;
}

} // namespace swapnel
