#pragma once
// The update-parameter file (".puf") that the self-installing update hands the outside updater:
// one line of eleven fields, each between double quotes, separated by commas, in the system code
// page, ending in CR LF. The updater is started with the file's path as its one argument.
#include <QByteArray>
#include <QString>
#include <array>

namespace updateinfo::puf {

inline constexpr int FieldCount = 11;
inline constexpr int Address = 1;  // the self-installing file's download address
inline constexpr int FileName = 2; // the file name in that address
inline constexpr int Command = 5;
inline constexpr char RunSelfInstall[] = "runselfinstall";

inline constexpr char NamePrefix[] = "update_";
inline constexpr char Extension[] = ".puf";
// The outside updater's program name in the update folder.
inline constexpr char UpdaterProgram[] = "Swapnel";
// A base name is cut to this length.
inline constexpr qsizetype MaxBaseName = 100;
// Longest file a reader takes: the line is far shorter.
inline constexpr qsizetype MaxFileSize = 64 * 1024;

using Fields = std::array<QString, FieldCount>;

// The fields of a self-installing update: the address, its file name and the command.
Fields selfInstallFields(const QString& address, const QString& fileName);

// True for a text a field can carry: printable ASCII without a double quote.
bool isWritableField(const QString& text);

// The file's bytes; empty when a field is not writable.
QByteArray encodeLine(const Fields& fields);

// "update_", the base name made safe for a file name (characters other than letters, digits,
// ".", "_" and "-" become "_"; cut at MaxBaseName), and ".puf".
QString parameterFileName(const QString& baseName);

struct Decoded {
    Fields fields;
    QString error; // empty when the bytes are one well-formed line
};

// Reads the bytes of a file as encodeLine writes them.
Decoded decodeLine(const QByteArray& bytes);

} // namespace updateinfo::puf
