#pragma once
// Gathrel's download control: a host places it on a form and downloads any number of addresses
// at once, each into a file of its own, hearing progress, speed, completion and failure.
//
// Late binding: plat::com::createObject("Gathrel.DLurl"). Early binding:
// plat::com::createInstance<Gathrel::_DLurl>(Gathrel::CLSID_DLurl). Either way the object is also
// a plat::ui::UserControl whose surface() the host places on its form.
//
// Events, every argument by reference:
//   1 StatusOfFile(sSavePath: String, lStatusCode: Long)
//       0 failed, 6 written whole, 255 still running (when aborted)
//   2 StatusProgress(dPercentComplete: Double, dMBmMeasure: Double, dKBsMeasure: Double,
//                    lEstSecondsRemaining: Long, lBytesRemaining: Long, lBytesPrevious: Long,
//                    lBytesRead: Long, lMaxSize: Long, sSavePath: String, lPropStatus: Long)
//       dPercentComplete is a fraction from 0 to 1; lPropStatus is the read's status:
//       3 redirecting, 4 first data, 5 more data, 6 last data (plat::net::ReadStatus)
//   3 StatusErrors(sSavePath: String)            the read or the file's write failed
//   4 StatusComplete(lMaxSize: Long, sSavePath: String)   the file is written whole
//   5 StatusOfAllCompleted(aFilesAborted: String())
//       every listed download ended; element 0 is "", then the save paths that failed, in the
//       order they were begun
#include <plat/base/dispatch.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

namespace Gathrel {

inline constexpr char kProgId_DLurl[] = "Gathrel.DLurl";
inline constexpr plat::com::Guid CLSID_DLurl{"{3C9E2A71-5B4D-4F86-A1E0-7D2C9B6F4E13}"};

// How StatusProgress measures the speed. Any other value leaves speed, fraction and estimate at
// their previous values.
enum enmTypeElapsedCount : int32_t {
    Accumulate = 0,  // bytes read so far over the time since the download's first report
    Progressive = 1, // bytes read since the previous report over the time since it
};

// Status codes of StatusOfFile.
namespace FileStatus {
inline constexpr int32_t Failed = 0;
inline constexpr int32_t Written = 6;
inline constexpr int32_t Running = 255;
} // namespace FileStatus

// Members in slot order.
class _DLurl : public plat::IDispatch {
public:
    // Starts reading URLpath (http or https) into a temporary file beside sSavePath, written as
    // the bytes arrive, which replaces sSavePath when the whole body is read. sSavePath names the
    // download for AbortThisDownload and in the events, so it must be unique among running
    // downloads. An address that cannot be read is refused without an event or error.
    // AsyncReadOptions: 16 (a fresh copy) is what every read does.
    virtual void BeginThisDownload(QString& URLpath, QString& sSavePath, int32_t& AsyncReadOptions) = 0;
    // Cancels every listed download (StatusOfFile for each, with its status) and forgets them.
    virtual void AbortAllDownloads() = 0;
    // Cancels the first download listed under sSavePath (StatusOfFile with its status); it stays
    // listed, so StatusOfAllCompleted waits for AbortAllDownloads.
    virtual void AbortThisDownload(QString& sSavePath) = 0;
    // The speed measure; stored unchecked.
    virtual enmTypeElapsedCount KBsMeasure() = 0;
    virtual void setKBsMeasure(enmTypeElapsedCount value) = 0;
};

} // namespace Gathrel
