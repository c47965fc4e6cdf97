#pragma once
// The bus name that marks a running instance: "org.zvek.Numbrel.Marker.k", the escaped key name,
// ".p" and the server's process id. The bus drops the name the moment its process ends, however
// it ends, so a marker never outlives its instance.
//
// Escape: ASCII letters and digits stay as they are, every other UTF-8 byte becomes "_" and two
// upper-case hexadecimal digits. No escaped byte is a prefix of another, so a key begins with
// another exactly when its escape begins with the other's escape: counting the names that begin
// with the prefix of a key counts the instances whose key begins with it.
#include <QString>

namespace numbrel {

inline constexpr char kMarkerNamePrefix[] = "org.zvek.Numbrel.Marker.k";
// Bus names hold at most 255 characters; this leaves room for the prefix and any process id.
inline constexpr qsizetype kMaxEscapedKey = 200;

QString escapeKey(const QString& key);
// The beginning of the marker names of `key` and of every key that begins with it.
QString markerPrefix(const QString& key);
// The marker name of `key` in the process `pid`; a null text when the escaped key is too long.
QString markerName(const QString& key, qint64 pid);

} // namespace numbrel
