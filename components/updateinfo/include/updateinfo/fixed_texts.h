#pragma once
// The four fixed values that the update checker, Company, the main program and every prepared
// update-information file share. They are never changed: files written by one build are read by
// the others.
//
// The wrap amount W is 255. Enciphering adds the key character's code k to a byte a and takes W
// off a sum above W; descrambling takes k off and adds W back below 256 - W. A byte comes back
// exactly when a + k > W or a >= 256 - W, and enciphering fails when a + k >= 256 + W. With
// W = 255 every byte from 1 to 255 comes back under any key character and nothing fails. No
// wrap amount does better: byte 0 would need every key code above W, and then byte 255 fails.
// Byte 0 comes back as 255. The key, marker and pass texts below hold no byte 0.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace updateinfo {

inline constexpr uint8_t kWrapAmount = 255;

// The key of DescrambleText and the seed of EncipherText when they are given none (9 bytes).
QByteArray defaultScrambleKey();
// What field 1 of a valid update-information file descrambles to (24 bytes).
QByteArray creatorMarker();
// The company-information pass text: enciphered into field 1 of every company-information file
// and handed by the main program to Company.InitializeCompanyParts (26 characters).
QString companyInfoPassText();

// The maker's addresses that the about box shows when the company information gives none (the
// web site is the maker's web server, makerWebServer()).
inline constexpr char DefaultSupportEmail[] = "support@zvek.example";
inline constexpr char DefaultGeneralEmail[] = "info@zvek.example";

} // namespace updateinfo
