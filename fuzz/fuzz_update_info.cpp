// The update-information reader: any bytes, read as a downloaded ".pui" is read.
#include <updateinfo/records.h>
#include <updateinfo/scramble.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto record = updateinfo::readUpdateInfoRecord(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Only records that read and carry the creator marker are descrambled; any other input ends
    // the run.
    if (!record || !updateinfo::hasCreatorMarker(*record)) return 0;
    const QByteArray& key = record->fields[updateinfo::pui::Key];
    // Descrambles each field from ProgramVersion up to, but not including, the last field, all
    // with the record's Key field.
    for (int field = updateinfo::pui::ProgramVersion; field < updateinfo::pui::FieldCount - 1; ++field)
        updateinfo::DescrambleText(record->fields[field], key);
    return 0;
}
