#pragma once
// The two record files: the update-information file (".pui", 54 text fields) and the
// company-information file (".pci", 7 text fields and a date). A text field is a 16-bit
// little-endian byte count and that many bytes of Windows-1252 text; a date is an 8-byte
// little-endian double holding an automation date.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace updateinfo {

// Field numbers of the update-information record that the components use.
namespace pui {
inline constexpr int Key = 0;           // key of fields 16 to 52
inline constexpr int CreatorMarker = 1; // scrambled with the default key
inline constexpr int CompanyName = 2;
inline constexpr int CompanyUrl = 10;
inline constexpr int GeneralEmail = 11;
inline constexpr int SupportEmail = 12;
inline constexpr int SalesEmail = 13;
inline constexpr int ProgramVersion = 16;
inline constexpr int ProgramVersionText = 17;
inline constexpr int ProgramSize = 18;
inline constexpr int WhatsNew = 19;
inline constexpr int RecentChanges = 20;
inline constexpr int KnownProblems = 21;
inline constexpr int Requirements = 22;
inline constexpr int Installation = 23;
inline constexpr int ProgramUrlSite = 24;
inline constexpr int ProgramDownload1Url = 25;
inline constexpr int ProgramDownload2Url = 26;
inline constexpr int ProgramDownload3Url = 27;
inline constexpr int ProgramDownload4Url = 28;
inline constexpr int ZipSize = 38;
inline constexpr int SelfInstallSize = 39;
inline constexpr int ProgramDownloadUpdateUrl = 41;
inline constexpr int CoreInfoPageUrl = 42;
inline constexpr int LicenseAgreement = 44;
inline constexpr int CoreVersion = 47;
inline constexpr int CoreVersionText = 48;
inline constexpr int CoreInstallerSize = 49;
inline constexpr int CoreZipSize = 50;
inline constexpr int CoreSelfInstallSize = 51;
inline constexpr int CoreDownloadUpdateUrl = 52;
inline constexpr int FieldCount = 54;
} // namespace pui

struct UpdateInfoRecord {
    std::array<QByteArray, pui::FieldCount> fields;
};

// Field numbers of the company-information record's texts.
namespace pci {
inline constexpr int Key = 0;      // the update-information key, enciphered
inline constexpr int PassText = 1; // the pass text, enciphered
inline constexpr int CompanyName = 2;
inline constexpr int CompanyUrl = 3;
inline constexpr int GeneralEmail = 4;
inline constexpr int SupportEmail = 5;
inline constexpr int SalesEmail = 6;
inline constexpr int TextCount = 7;
} // namespace pci

struct CompanyInfoRecord {
    std::array<QByteArray, pci::TextCount> texts;
    double checkDate = 0; // automation date of the check that wrote the file, local time
};

// Appends one text field; false (and nothing appended) for a text over 65535 bytes.
bool appendTextField(QByteArray& out, QByteArrayView text);

// The fields of one update-information record from the first byte, in order, as far as the data
// holds them whole; the fields after the end of the data stay empty. The check run tells a file
// cut after its creator marker (a read error) from one that never had it.
struct UpdateInfoFields {
    UpdateInfoRecord record;
    int fieldsRead = 0;
    bool complete() const { return fieldsRead == pui::FieldCount; }
};
UpdateInfoFields readUpdateInfoFields(QByteArrayView data);
// The same from a file; empty when the file cannot be read at all.
std::optional<UpdateInfoFields> readUpdateInfoFileFields(const QString& path);

// One record from the first byte; bytes after it are not read. Empty when the data ends inside
// the record, or the date is not a date an automation value can hold.
std::optional<UpdateInfoRecord> readUpdateInfoRecord(QByteArrayView data);
std::optional<CompanyInfoRecord> readCompanyInfoRecord(QByteArrayView data);
// The same from a file; empty when it cannot be read too.
std::optional<UpdateInfoRecord> readUpdateInfoFile(const QString& path);
std::optional<CompanyInfoRecord> readCompanyInfoFile(const QString& path);

// The bytes of a company-information record; empty when a text is too long for its field.
std::optional<QByteArray> encodeCompanyInfoRecord(const CompanyInfoRecord& record);

// Writes the record from the first byte of "<programNameEx>.pci" in the folder (the existing
// file of that name in any letter case, else a new one). A longer earlier file keeps its tail,
// which no reader reaches. Nothing is written when the record cannot be encoded or the file
// cannot be opened; the result says whether the whole record was written.
bool WriteCompanyInfoFile(const QString& updateInfoFolder, const QString& programNameEx,
                          const CompanyInfoRecord& record);

} // namespace updateinfo
