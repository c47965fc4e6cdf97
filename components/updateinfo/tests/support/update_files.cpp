#include "update_files.h"

#include <updateinfo/company_info.h>
#include <updateinfo/programs_list.h>
#include <updateinfo/scramble.h>

#include <gtest/gtest.h>
#include <plat/base/cp1252.h>

#include <QFile>

namespace updateinfo::testgen {

UpdateInfoRecord makeUpdateInfoRecord(const UpdateInfoSpec& spec) {
    UpdateInfoRecord record;
    auto scrambled = [&](const QByteArray& text) { return EncipherText(text, spec.key); };
    record.fields[pui::Key] = spec.key;
    record.fields[pui::CreatorMarker] = EncipherText(spec.marker, {});
    record.fields[pui::CompanyName] = scrambled(spec.companyName);
    record.fields[pui::CompanyUrl] = scrambled(spec.companyUrl);
    record.fields[pui::GeneralEmail] = scrambled(spec.generalEmail);
    record.fields[pui::SupportEmail] = scrambled(spec.supportEmail);
    record.fields[pui::SalesEmail] = scrambled(spec.salesEmail);
    for (const auto& [number, text] : spec.fields) record.fields.at(number) = scrambled(text);
    return record;
}

QByteArray encodeUpdateInfoRecord(const UpdateInfoRecord& record) {
    QByteArray out;
    for (const QByteArray& field : record.fields) EXPECT_TRUE(appendTextField(out, field));
    return out;
}

QByteArray makeUpdateInfoFile(const UpdateInfoSpec& spec) { return encodeUpdateInfoRecord(makeUpdateInfoRecord(spec)); }

QByteArray makeCompanyInfoFile(const UpdateInfoSpec& spec, double checkDate, const QString& passText) {
    CompanyInfoRecord record = makeCompanyInfoRecord(makeUpdateInfoRecord(spec), checkDate);
    if (passText != companyInfoPassText())
        record.texts[pci::PassText] = EncipherText(plat::cp1252::encode(passText), {});
    const std::optional<QByteArray> bytes = encodeCompanyInfoRecord(record);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(QByteArray());
}

QByteArray makeProgramsList(const std::vector<std::pair<QString, QString>>& entries, bool crlf) {
    const QByteArray eol = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray out = QByteArrayLiteral("[") + kProgramsListSection + "]" + eol;
    for (const auto& [key, value] : entries) out += key.toUtf8() + '=' + value.toUtf8() + eol;
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace updateinfo::testgen
