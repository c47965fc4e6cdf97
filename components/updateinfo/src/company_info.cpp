/*
 * Turns a checked update-information record into company-information data and back.
 * makeCompanyInfoRecord stores the key enciphered under the default key beside the company texts,
 * which stay scrambled. openCompanyInfo checks the pass text, recovers the key and descrambles the
 * texts, keeping an address only when isWebAddress or isPlainMailAddress accepts it.
 */
#include <updateinfo/company_info.h>
#include <updateinfo/fixed_texts.h>
#include <updateinfo/scramble.h>

#include <plat/base/cp1252.h>
#include <plat/base/text.h>

#include <QUrl>

namespace updateinfo {
namespace {

bool isWebAddress(const QString& address) {
    if (plat::hasControlCharacter(address)) return false;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// The address as read when `safe` takes it, else none.
QByteArray safeAddress(const QByteArray& address, bool (*safe)(const QString&)) {
    // The check runs on the decoded text, but the bytes returned are the ones read, unchanged.
    return safe(plat::cp1252::decode(address)) ? address : QByteArray();
}

} // namespace

bool isPlainMailAddress(const QString& address) {
    // What would add a recipient, a scheme, a header field or an attachment, or cut the address.
    static const QString notInAddress = QStringLiteral(" ,;:<>\"?&%");
    const qsizetype at = address.indexOf(u'@');
    // at is -1 when there is no "@" and 0 when the address starts with one; "a@b@c" fails on the
    // second search and "a@" on the last position.
    if (at <= 0 || at == address.size() - 1 || address.indexOf(u'@', at + 1) >= 0) return false;
    for (const QChar c : address)
        if (notInAddress.contains(c)) return false;
    return !plat::hasControlCharacter(address);
}

CompanyInfoRecord makeCompanyInfoRecord(const UpdateInfoRecord& updateInfo, double checkDate) {
    CompanyInfoRecord record;
    record.texts[pci::Key] = EncipherText(updateInfo.fields[pui::Key], {});
    record.texts[pci::PassText] = EncipherText(plat::cp1252::encode(companyInfoPassText()), {});
    record.texts[pci::CompanyName] = updateInfo.fields[pui::CompanyName];
    record.texts[pci::CompanyUrl] = updateInfo.fields[pui::CompanyUrl];
    record.texts[pci::GeneralEmail] = updateInfo.fields[pui::GeneralEmail];
    record.texts[pci::SupportEmail] = updateInfo.fields[pui::SupportEmail];
    record.texts[pci::SalesEmail] = updateInfo.fields[pui::SalesEmail];
    record.checkDate = checkDate;
    return record;
}

std::optional<CompanyContacts> openCompanyInfo(const CompanyInfoRecord& record, const QByteArray& passText) {
    // The pass text is checked before anything else, so a wrong one yields nothing rather than
    // garbled contacts.
    if (DescrambleText(record.texts[pci::PassText], {}) != passText) return std::nullopt;
    // If the deciphered key is empty, DescrambleText falls back to the default key for the company
    // texts.
    const QByteArray key = DescrambleText(record.texts[pci::Key], {});
    CompanyContacts contacts;
    contacts.name = DescrambleText(record.texts[pci::CompanyName], key);
    contacts.url = safeAddress(DescrambleText(record.texts[pci::CompanyUrl], key), isWebAddress);
    contacts.generalEmail = safeAddress(DescrambleText(record.texts[pci::GeneralEmail], key), isPlainMailAddress);
    contacts.supportEmail = safeAddress(DescrambleText(record.texts[pci::SupportEmail], key), isPlainMailAddress);
    contacts.salesEmail = safeAddress(DescrambleText(record.texts[pci::SalesEmail], key), isPlainMailAddress);
    contacts.checkDate = record.checkDate;
    return contacts;
}

} // namespace updateinfo
