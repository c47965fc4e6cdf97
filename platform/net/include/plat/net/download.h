#pragma once
// The blocking download of an address to a file.
#include <plat/net/export.h>
#include <plat/net/transfer.h>

#include <functional>

namespace plat::net {

inline constexpr int DownloadDeadlineMs = 120'000;

// Reads url into the file at path and answers the outcome. It blocks, letting this thread's
// events run meanwhile (windows repaint and take input), until the transfer ends, the deadline
// (limits.deadlineMs, else DownloadDeadlineMs) passes, or `cancelled` answers true. The body is
// written to a temporary file beside the target that replaces it only on Done: any other outcome
// leaves an earlier file untouched and no partial file behind.
PLAT_NET_EXPORT Outcome downloadToFile(const QUrl& url, const QString& path, const Limits& limits = {},
                                       const std::function<bool()>& cancelled = {});

} // namespace plat::net
