#pragma once
// The company-information file between the update check that writes it and Company that reads
// it. Field 0 holds the update-information key enciphered with the default scramble key, and the
// reader deciphers it before it descrambles the company texts with it; the company texts stay
// as the update-information file holds them, scrambled under that key.
#include <updateinfo/records.h>

#include <QByteArray>
#include <QString>
#include <optional>

namespace updateinfo {

// The record a check writes for a valid update-information record, dated checkDate.
CompanyInfoRecord makeCompanyInfoRecord(const UpdateInfoRecord& updateInfo, double checkDate);

struct CompanyContacts {
    QByteArray name;
    QByteArray url;
    QByteArray generalEmail;
    QByteArray supportEmail;
    QByteArray salesEmail;
    double checkDate = 0;
};

// A plain mail address: a local part, one "@" and a domain, none of them empty, with no blank, ",",
// ";", ":", "<", ">", double quote, "?", "&", "%" or control character; so nothing to name a second
// recipient, a scheme, a header field or an attachment with.
bool isPlainMailAddress(const QString& address);

// The readable company data, or nothing when field 1 does not descramble (default key) to the
// pass text exactly. The addresses come from a downloaded file and end up as links that open
// programs, so each is kept only when it is safe to open: a plain mail address (above), a web
// address with http or https and a host. Any other is left empty, so that the caller's default
// stands.
std::optional<CompanyContacts> openCompanyInfo(const CompanyInfoRecord& record, const QByteArray& passText);

} // namespace updateinfo
