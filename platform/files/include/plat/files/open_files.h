#pragma once
#include <QString>
#include <plat/files/export.h>

namespace plat {

// True when another process of this user holds the file open for writing (read through
// /proc): the closest this system comes to a file that is locked against sharing. Our own
// process's descriptors do not count; processes of other users cannot be seen and do not count.
PLAT_FILES_EXPORT bool isOpenForWritingElsewhere(const QString& path);

} // namespace plat
