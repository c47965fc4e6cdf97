#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace plat::detail {

// How a settings file stores its text: UTF-8 (with or without a byte order mark), or UTF-16 in
// either byte order when it starts with that order's mark, as the desktop's profile functions
// read it.
enum class IniEncoding { Utf8, Utf16LE, Utf16BE };

IniEncoding iniEncodingOf(QByteArrayView file);

// A UTF-16 file's text as UTF-8, its byte order mark included. Each code unit maps on its own
// where it is no half of a pair: an unpaired surrogate becomes three bytes that are not valid
// UTF-8 (so its line reads as a bad one) and map back to that unit. An odd last byte is half a
// unit and left out.
QByteArray utf8FromUtf16(QByteArrayView file, IniEncoding order);
// The same text as UTF-16 in the given order again.
QByteArray utf16FromUtf8(QByteArrayView text, IniEncoding order);

} // namespace plat::detail
