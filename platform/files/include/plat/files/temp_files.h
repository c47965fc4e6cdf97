#pragma once
#include <QString>
#include <cstdint>
#include <plat/files/export.h>

namespace plat {

// The user's private temporary folder, "<TMPDIR or /tmp>/ormlet-<uid>", created with
// mode 0700 when missing. A folder of that name that is not ours (another owner, a
// symbolic link, other people's access) is never used: a fresh private folder
// "ormlet-<uid>-XXXXXX" is made instead and kept for the life of the process.
// No trailing "/"; null when no private folder can be made.
PLAT_FILES_EXPORT QString tempFolder();

// A temporary file name in the folder: up to three characters of the prefix, a number
// in upper-case hexadecimal and ".TMP". With unique 0 a number not yet in use is picked
// and the empty file is created (exclusively, mode 0600); with any other number its low
// 16 bits name the file and nothing is created. Null when the folder does not exist, the
// prefix is no plain name (isPlainName) or no file could be created.
// True when the text can stand in a file name without leading elsewhere: it holds no "/", no
// ".." and no NUL. The empty text is plain.
PLAT_FILES_EXPORT bool isPlainName(const QString& text);

PLAT_FILES_EXPORT QString tempFileName(const QString& folder, const QString& prefix, uint32_t unique = 0);

} // namespace plat
