// The company-information reader: any bytes, read and opened as Company opens a ".pci".
#include <updateinfo/company_info.h>
#include <updateinfo/fixed_texts.h>
#include <updateinfo/records.h>

#include <plat/base/cp1252.h>
#include <plat/base/oledate.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto record = updateinfo::readCompanyInfoRecord(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // An input that does not read as a record ends the run here; every path returns 0, so only a
    // crash marks an input as failing.
    if (!record) return 0;
    const auto contacts = updateinfo::openCompanyInfo(*record, plat::cp1252::encode(updateinfo::companyInfoPassText()));
    // The name decoding and day-to-date conversion run only on contacts that opened; their results
    // are discarded.
    if (contacts) {
        plat::cp1252::decode(contacts->name);
        plat::OleDate::fromDays(contacts->checkDate).date();
    }
    return 0;
}
