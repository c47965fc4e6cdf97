#pragma once
#include <QImage>
#include <QString>
#include <array>

namespace Fennick {

// The maker's eleven programs, lower case, without extension; program n (1 to 11) has bitmap
// 100 + n.
inline constexpr std::array<const char*, 11> kSimilarPrograms = {"quillet", "tabbard", "glimmer", "saffern",
                                                                 "brindle", "quorvak", "tessaly", "wendle",
                                                                 "ormlet",  "cobblet", "murrow"};

// Bitmap 101 to 111; a null image when it cannot be loaded.
QImage similarProgramBitmap(int number);

} // namespace Fennick
