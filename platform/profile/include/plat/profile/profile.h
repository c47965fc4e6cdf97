#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <plat/profile/export.h>

// Private-profile (INI) files with the rules of the desktop the components come from:
//
// - Sections ("[name]") and keys ("key=value") compare without regard to case; the first
//   spelling in the file names them. Blanks around names and values do not count, and a
//   value held in a pair of double or single quotes reads without them. Lines starting
//   with ";" are comments; lines that are not valid UTF-8 are skipped. Keys before the
//   first section belong to none.
// - A file that starts with a UTF-16 byte order mark (either byte order) is UTF-16 text, and
//   its lines that are not valid UTF-16 are skipped; any other file is UTF-8, with or without
//   a byte order mark.
// - A null QString is "no text": a null key lists the section's keys, a null section lists
//   the sections, a null value deletes the key, a null key deletes the section. The empty
//   text is an ordinary name or value.
// - A file name without "/" lies in the Windows folder (plat::windowsFolder()).
// - A missing file reads as empty. A write creates the file only when its folder exists;
//   a read-only file is not written.
//
// Beyond that: every write replaces the whole file at once under a lock shared by all
// processes, so a crash or a concurrent writer never tears the file or loses another
// writer's key; lines the write does not touch keep their bytes (bad ones too), and the
// file keeps its encoding and its line endings ("\r\n", "\n" or "\r"). An odd last byte of
// a UTF-16 file, half a character, is not written back. A file once parsed is parsed again only when
// it changed (another file, size or nanosecond modification or change time).
namespace plat {
namespace detail {
struct ProfileBatchState;
}

// The path a profile call uses for the file name.
PLAT_PROFILE_EXPORT QString profilePath(const QString& file);

// Reads a value into `returned`, as a buffer of `size` characters would hold it.
// The value (or, when the file, section or key is missing, the default less its trailing
// blanks; a null default counts as empty) is cut to size-1 characters; the result is the
// number of characters given. A null key gives the section's keys, a null section the
// sections' names, each followed by a NUL ("a\0b\0"); when they do not all fit, the
// result is size-2 and `returned` the first size-2 characters of the list. A character
// outside the BMP is never split: it is left out whole.
PLAT_PROFILE_EXPORT uint32_t getPrivateProfileString(const QString& section, const QString& key,
                                                     const QString& defaultValue, QString& returned, uint32_t size,
                                                     const QString& file);

// The number at the start of the value (blanks skipped, an optional sign, decimal
// digits; 0 when there are none; held to the 32-bit range), or the default when the
// file, section or key is missing.
PLAT_PROFILE_EXPORT int32_t getPrivateProfileInt(const QString& section, const QString& key, int32_t defaultValue,
                                                 const QString& file);

// The section's entries as "key=value" texts, each followed by a NUL, with the list
// rules of getPrivateProfileString.
PLAT_PROFILE_EXPORT uint32_t getPrivateProfileSection(const QString& section, QString& returned, uint32_t size,
                                                      const QString& file);

// The sections' names, as getPrivateProfileString with a null section gives them.
PLAT_PROFILE_EXPORT uint32_t getPrivateProfileSectionNames(QString& returned, uint32_t size, const QString& file);

// Writes a value (null value: deletes the key; null key: deletes the section). A null
// section with a null key and value succeeds and does nothing (nothing is held back to
// flush). False when the file cannot be written, its folder is missing, or a name or
// value would break the file's structure (a line break anywhere, "=" in a key or a key
// starting with "[" or ";", "]" in a section name). Text after a NUL is ignored.
PLAT_PROFILE_EXPORT bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                                                   const QString& file);

// The same without buffers: the whole value, or the default when it is missing.
PLAT_PROFILE_EXPORT QString readProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                              const QString& file);
PLAT_PROFILE_EXPORT QStringList profileSectionNames(const QString& file);
PLAT_PROFILE_EXPORT QStringList profileKeyNames(const QString& section, const QString& file);

// Many writes to one file under one lock and one parse, as closing the main window writes its
// settings. While a batch of a file is open, this process's writes to it change the batch's
// copy and its reads see that copy; the file is replaced once, when the batch ends. Other
// processes see the writes then, as the desktop's cached profile files showed them once
// flushed. A write fails (false) as it would alone when the lock cannot be had in time or the
// file cannot be written. One batch at a time: one opened while another is open does nothing.
class PLAT_PROFILE_EXPORT ProfileBatch {
public:
    explicit ProfileBatch(const QString& file);
    ~ProfileBatch(); // commits
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

    // Ends the batch, writing the file when a write changed it; false when that failed or the
    // file could not be written at all. Later writes go to the file one by one.
    bool commit();

private:
    std::unique_ptr<detail::ProfileBatchState> batch_;
};

} // namespace plat
