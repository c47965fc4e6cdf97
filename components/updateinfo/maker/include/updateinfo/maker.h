#pragma once
// The maker's side of the update files: update-information files and programs lists written as
// the maker's server holds them. For the sample server and the tests; no deliverable links it.
#include <updateinfo/fixed_texts.h>
#include <updateinfo/records.h>

#include <QByteArray>
#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace updateinfo::maker {

// An update-information file before scrambling. Field 1 is scrambled with the default key;
// the company texts and every entry of `fields` with the key.
struct UpdateInfoSpec {
    QByteArray key = QByteArrayLiteral("Pr0gram-K3y");
    QByteArray marker = creatorMarker();
    QByteArray companyName = QByteArrayLiteral("zvek");
    QByteArray companyUrl = QByteArrayLiteral("https://www.zvek.example");
    QByteArray generalEmail = QByteArrayLiteral("info@zvek.example");
    QByteArray supportEmail = QByteArrayLiteral("support@zvek.example");
    QByteArray salesEmail = QByteArrayLiteral("sales@zvek.example");
    std::map<int, QByteArray> fields; // field number (16 to 52) -> plain text
};

UpdateInfoRecord makeUpdateInfoRecord(const UpdateInfoSpec& spec);
// The record's bytes; empty when a field is too long for its count.
QByteArray encodeUpdateInfoRecord(const UpdateInfoRecord& record);
QByteArray makeUpdateInfoFile(const UpdateInfoSpec& spec);

// A programs list with the given keys and values in section "zvek_programs".
QByteArray makeProgramsList(const std::vector<std::pair<QString, QString>>& entries, bool crlf = false);

} // namespace updateinfo::maker
