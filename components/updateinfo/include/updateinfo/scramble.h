#pragma once
// Hiding and un-hiding the texts of the record files. All texts are bytes of Windows-1252 text.
#include <updateinfo/records.h>

#include <QByteArray>
#include <QByteArrayView>

namespace updateinfo {

// Takes each key byte's code off the matching text byte (the key repeats from its start) and
// adds the wrap amount back below 256 minus it. An empty key means the default scramble key.
// A byte that would come out negative is kept as it is. Never fails.
QByteArray DescrambleText(QByteArrayView text, QByteArrayView key);

// The text enciphered through Scrivane.cEncrypt's Encrypt_Parser with the seed (or the default
// scramble key when the seed is empty), the wrap amount as shift and one pass. The text
// unchanged when the component cannot be created or raises.
QByteArray EncipherText(const QByteArray& text, const QByteArray& seed);

// True when field 1 descrambles with the default key to the creator marker exactly.
bool hasCreatorMarker(const UpdateInfoRecord& record);

} // namespace updateinfo
