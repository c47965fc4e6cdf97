#include <updateinfo/company_info.h>
#include <updateinfo/fixed_texts.h>
#include <updateinfo/scramble.h>

#include <plat/base/cp1252.h>

namespace updateinfo {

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
    if (DescrambleText(record.texts[pci::PassText], {}) != passText) return std::nullopt;
    const QByteArray key = DescrambleText(record.texts[pci::Key], {});
    CompanyContacts contacts;
    contacts.name = DescrambleText(record.texts[pci::CompanyName], key);
    contacts.url = DescrambleText(record.texts[pci::CompanyUrl], key);
    contacts.generalEmail = DescrambleText(record.texts[pci::GeneralEmail], key);
    contacts.supportEmail = DescrambleText(record.texts[pci::SupportEmail], key);
    contacts.salesEmail = DescrambleText(record.texts[pci::SalesEmail], key);
    contacts.checkDate = record.checkDate;
    return contacts;
}

} // namespace updateinfo
