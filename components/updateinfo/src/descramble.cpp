/*
 * Undoes the wrap-amount cipher byte by byte, and checks a record's creator marker with it.
 */
#include <updateinfo/fixed_texts.h>
#include <updateinfo/scramble.h>

namespace updateinfo {

QByteArray DescrambleText(QByteArrayView text, QByteArrayView key) {
    // Held in a local so that the view assigned to key stays valid for the whole loop.
    const QByteArray defaultKey = key.isEmpty() ? defaultScrambleKey() : QByteArray();
    if (key.isEmpty()) key = defaultKey;
    QByteArray out;
    out.reserve(text.size());
    qsizetype position = 0;
    for (char c : text) {
        int v = static_cast<uint8_t>(c) - static_cast<uint8_t>(key[position]);
        // With text byte 50 and key code 100, v is -50, below 1, so it becomes 205; enciphering
        // adds 100 to give 305, takes 255 off and gives 50 back.
        if (v < 256 - kWrapAmount) v += kWrapAmount;
        out.append(v < 0 ? c : static_cast<char>(v));
        position = (position + 1) % key.size();
    }
    return out;
}

bool hasCreatorMarker(const UpdateInfoRecord& record) {
    return DescrambleText(record.fields[pui::CreatorMarker], {}) == creatorMarker();
}

} // namespace updateinfo
