/*
 * Builds the maker's update-information files. makeUpdateInfoRecord enciphers a spec into the 54
 * fields, encodeUpdateInfoRecord lays them out as counted text fields, and makeUpdateInfoFile
 * chains the two; makeProgramsList writes the matching programs list as UTF-8 INI text.
 */
#include <updateinfo/maker.h>

#include <updateinfo/programs_list.h>
#include <updateinfo/scramble.h>

namespace updateinfo::maker {

UpdateInfoRecord makeUpdateInfoRecord(const UpdateInfoSpec& spec) {
    UpdateInfoRecord record;
    auto scrambled = [&](const QByteArray& text) { return EncipherText(text, spec.key); };
    // Field 0 stays plain so that a reader can descramble the other fields with it; the marker
    // alone is enciphered with the default key, through the empty seed.
    record.fields[pui::Key] = spec.key;
    record.fields[pui::CreatorMarker] = EncipherText(spec.marker, {});
    record.fields[pui::CompanyName] = scrambled(spec.companyName);
    record.fields[pui::CompanyUrl] = scrambled(spec.companyUrl);
    record.fields[pui::GeneralEmail] = scrambled(spec.generalEmail);
    record.fields[pui::SupportEmail] = scrambled(spec.supportEmail);
    record.fields[pui::SalesEmail] = scrambled(spec.salesEmail);
    // Applied after the company texts, so an entry carrying one of their numbers replaces them;
    // at() throws for a number outside 0 to 53.
    for (const auto& [number, text] : spec.fields) record.fields.at(number) = scrambled(text);
    return record;
}

QByteArray encodeUpdateInfoRecord(const UpdateInfoRecord& record) {
    QByteArray out;
    for (const QByteArray& field : record.fields) {
        if (!appendTextField(out, field)) return {};
    }
    return out;
}

QByteArray makeUpdateInfoFile(const UpdateInfoSpec& spec) { return encodeUpdateInfoRecord(makeUpdateInfoRecord(spec)); }

QByteArray makeProgramsList(const std::vector<std::pair<QString, QString>>& entries, bool crlf) {
    const QByteArray eol = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray out = QByteArrayLiteral("[") + kProgramsListSection + "]" + eol;
    for (const auto& [key, value] : entries) out += key.toUtf8() + '=' + value.toUtf8() + eol;
    return out;
}

} // namespace updateinfo::maker
