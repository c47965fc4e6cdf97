#include "update_files.h"

#include <updateinfo/company_info.h>
#include <updateinfo/scramble.h>

#include <gtest/gtest.h>
#include <plat/base/cp1252.h>

#include <QFile>

namespace updateinfo::testgen {

QByteArray makeCompanyInfoFile(const maker::UpdateInfoSpec& spec, double checkDate, const QString& passText) {
    CompanyInfoRecord record = makeCompanyInfoRecord(maker::makeUpdateInfoRecord(spec), checkDate);
    if (passText != companyInfoPassText())
        record.texts[pci::PassText] = EncipherText(plat::cp1252::encode(passText), {});
    const std::optional<QByteArray> bytes = encodeCompanyInfoRecord(record);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(QByteArray());
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace updateinfo::testgen
