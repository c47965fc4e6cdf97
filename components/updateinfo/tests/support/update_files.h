#pragma once
// Test-side maker of update files: valid and broken update-information files, company-
// information files and programs lists, scrambled as the maker and the update check do.
#include <updateinfo/fixed_texts.h>
#include <updateinfo/records.h>

#include <QByteArray>
#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace updateinfo::testgen {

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
// The record's bytes, as the maker's server holds them.
QByteArray encodeUpdateInfoRecord(const UpdateInfoRecord& record);
QByteArray makeUpdateInfoFile(const UpdateInfoSpec& spec);

// A company-information file as the update check writes it for that update information;
// a passText other than the fixed one makes a file that Company must refuse.
QByteArray makeCompanyInfoFile(const UpdateInfoSpec& spec, double checkDate,
                               const QString& passText = companyInfoPassText());

// A programs list with the given keys and values in section "zvek_programs".
QByteArray makeProgramsList(const std::vector<std::pair<QString, QString>>& entries, bool crlf = false);

// Writes bytes to a file, replacing it; fails the calling test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace updateinfo::testgen
