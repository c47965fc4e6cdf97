/*
 * Implements the download control. BeginThisDownload hands each read to an AsyncReader and lists
 * it by save path. The reader's progress and completed signals come back through onProgress and
 * onCompleted, which raise the events and record each entry's last status. list_ keeps a scratch
 * entry at index 0 (AbortAllDownloads resets it to just that), so lookup answers 0 for an unlisted
 * name and reports for such names land in that entry. The speed, rate, fraction, bytes-left and
 * estimate fields are shared by all downloads, so a value measure leaves unchanged may come from
 * another download's report. After each completion, completionCheck ends the whole batch once
 * every listed entry has failed or been written.
 */
#include <Gathrel/DLurl.h>

#include <plat/base/clock.h>
#include <plat/base/skip_on_failure.h>
#include <plat/base/variant.h>
#include <plat/ui/colors.h>
#include <plat/ui/property_bag.h>

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QUrl>
#include <cmath>
#include <limits>

namespace Gathrel {

using plat::Variant;
using plat::com::byRef;
namespace ReadStatus = plat::net::ReadStatus;

namespace {

// One name for the property in propertyChanged, readProperties and writeProperties, so the
// reported, saved and loaded names agree.
const QString KBsMeasureName = QStringLiteral("KBsMeasure");

// True only for finite values inside the 32-bit range, so the int32_t conversions in measure are
// defined; a value that fails leaves the field as it was.
bool fitsLong(double v) {
    return std::isfinite(v) && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// The control's picture: an arrow coming down into a tray.
QPixmap picture() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    g.setBrush(QColor(0xb0, 0xb0, 0xb0));
    // The tray: a rounded rectangle along the bottom of the 32x32 transparent pixmap.
    g.drawRoundedRect(QRectF(3.5, 21.5, 25, 7), 1.5, 1.5);
    // The arrow: a seven-point outline whose tip at (16, 23.5) reaches into the tray.
    QPainterPath arrow;
    arrow.moveTo(12.5, 2.5);
    arrow.lineTo(19.5, 2.5);
    arrow.lineTo(19.5, 12.5);
    arrow.lineTo(25.5, 12.5);
    arrow.lineTo(16, 23.5);
    arrow.lineTo(6.5, 12.5);
    arrow.lineTo(12.5, 12.5);
    arrow.closeSubpath();
    g.setPen(QPen(QColor(0x10, 0x30, 0x80), 1.5));
    g.setBrush(QColor(0x30, 0x70, 0xd0));
    g.drawPath(arrow);
    return p;
}

} // namespace

// A null reader falls back to a real AsyncReads, so a caller may pass its own reader or none.
DLurl::DLurl(std::unique_ptr<plat::net::AsyncReader> reader)
    : reader_(reader ? std::move(reader) : std::make_unique<plat::net::AsyncReads>()) {
    face_ = new QLabel(surface());
    // Both connections use reader_ as their context object, so they end with the reader; the
    // lambdas capture this, which the destructor covers by disconnecting first.
    QObject::connect(reader_.get(), &plat::net::AsyncReader::progress, reader_.get(),
                     [this](const QString& name, int32_t read, int32_t max, int32_t status) {
                         onProgress(name, read, max, status);
                     });
    QObject::connect(reader_.get(), &plat::net::AsyncReader::completed, reader_.get(),
                     [this](const QString& name, int32_t status, int32_t size) { onCompleted(name, status, size); });
    // Sizes and draws the face at once; a failure here is skipped so construction still succeeds.
    plat::skipOnFailure([&] { resized(); });
}

DLurl::~DLurl() {
    // Cuts the reader's signals before anything else, so no report arrives during teardown; then
    // each download still listed is cancelled and its StatusOfFile raised.
    reader_->disconnect();
    if (listed() > 0) plat::skipOnFailure([&] { AbortAllDownloads(); });
}

// Methods ---------------------------------------------------------------------------------------

void DLurl::BeginThisDownload(QString& URLpath, QString& sSavePath, int32_t& AsyncReadOptions) {
    // Any exception from the reader or the list is swallowed, so a refused address gives neither
    // an event nor an error.
    try {
        // A read that could not be listed is never started.
        if (listed() >= kMaxDownloads) return;
        // A startRead that returns false (e.g. for an ftp address or text that is no address)
        // leaves nothing listed. The same save path may be listed twice; lookup then finds the
        // first.
        if (!reader_->startRead(QUrl(URLpath), sSavePath, AsyncReadOptions)) return;
        Entry entry;
        entry.savePath = sSavePath;
        // Appended at the end, so the list keeps begin order, which completionCheck uses for the
        // failed paths.
        list_.push_back(entry);
    } catch (...) {}
}

void DLurl::AbortThisDownload(QString& sSavePath) {
    // 0 means the name is not listed, and the call raises nothing.
    const size_t i = lookup(sSavePath);
    if (i == 0) return;
    // Copied so the event below keeps its values if a sink changes list_. The entry stays listed
    // with its old status (255 while running, as the events show), so completionCheck keeps
    // waiting for it.
    const Entry entry = list_[i];
    cancel(entry.savePath);
    statusOfFile(entry.savePath, entry.status);
}

void DLurl::AbortAllDownloads() {
    // The list is emptied first, so a download begun from one of the events stays listed.
    std::vector<Entry> ended(list_.begin() + 1, list_.end());
    list_.assign(1, Entry{});
    for (const Entry& entry : ended) {
        cancel(entry.savePath);
        statusOfFile(entry.savePath, entry.status);
    }
}

void DLurl::setKBsMeasure(enmTypeElapsedCount value) {
    // Any value is stored; measure treats values other than Accumulate and Progressive as keeping
    // the old numbers.
    kbsMeasure_ = value;
    // Reports the change to the site under the property's persisted name.
    propertyChanged(KBsMeasureName);
}

// Notifications ---------------------------------------------------------------------------------

size_t DLurl::lookup(const QString& name) const {
    // Starts at 1, past the scratch entry, and returns the first match, so a duplicated save path
    // resolves to the one begun first.
    for (size_t i = 1; i < list_.size(); ++i)
        if (list_[i].savePath == name) return i;
    return 0;
}

void DLurl::cancel(const QString& name) {
    // Failures of cancelRead are skipped, so aborting a read the reader no longer knows still
    // raises its status.
    plat::skipOnFailure([&] { reader_->cancelRead(name); });
}

void DLurl::statusOfFile(QString name, int32_t status) {
    // name and status are by-value copies, so a sink writing through the by-reference arguments
    // cannot change the caller's values.
    plat::skipOnFailure([&] { raiseEvent(QStringLiteral("StatusOfFile"), byRef(name), byRef(status)); });
}

void DLurl::measure(Entry& entry, int32_t bytesRead, int32_t maxSize) {
    // Milliseconds as a 32-bit count. E.g. a start of 4,294,963,296 and a now of 6,000 still give
    // 10,000 ms.
    const uint32_t now = plat::tickCount();
    // Unsigned differences stay right when the tick count wraps.
    entry.elapsedSeconds = double(uint32_t(now - entry.startTick)) / 1000.0;
    const double elapsed = entry.elapsedSeconds;
    if (kbsMeasure_ == Accumulate || kbsMeasure_ == Progressive) {
        // Accumulate counts every byte since the first report. Progressive counts only those since
        // the previous report, because it moves startTick to now on each report.
        const double bytes = kbsMeasure_ == Accumulate ? double(bytesRead) : double(bytesRead) - entry.bytesPrevious;
        // A value that cannot be computed (no time passed, no speed, out of range) keeps its
        // previous content.
        if (elapsed > 0) dKBs_ = bytes / 1024.0 / elapsed;
        // Recomputed from dKBs_ even when the speed was kept; e.g. 50 KB/s gives 3.
        dMBm_ = dKBs_ * 60.0 / 1000.0;
        // E.g. 1,024,000 − 512,000 leaves 512,000.
        if (const double left = double(maxSize) - bytesRead; fitsLong(left)) lBytesLeft_ = int32_t(left);
        // The estimate divides by 1000 and rounds with nearbyint, which in the default rounding
        // mode sends halves to the even neighbour. At 50 KB/s, 512,000 bytes give 10.24 → 10,
        // 525,000 give 10.5 → 10, and 575,000 give 11.5 → 12. A zero speed keeps the previous
        // estimate.
        if (dKBs_ != 0)
            if (const double est = std::nearbyint(double(lBytesLeft_) / dKBs_ / 1000.0); fitsLong(est))
                lEstSeconds_ = int32_t(est);
        // maxSize is nonzero here because onProgress only measures when it is; e.g. 512,000 of
        // 1,024,000 gives 0.5.
        dPercent_ = double(bytesRead) / maxSize;
        // The next Progressive report then spans only the time since this one; e.g. 204,800 bytes
        // in 2 s give 100 KB/s.
        if (kbsMeasure_ == Progressive) entry.startTick = now;
    }
}

void DLurl::onProgress(const QString& name, int32_t bytesRead, int32_t maxSize, int32_t status) {
    QString savePath = name;
    // A report without a total size raises no StatusProgress and records nothing, but an error
    // status is still handled below.
    if (maxSize != 0) {
        plat::skipOnFailure([&] {
            // An unlisted name resolves to the scratch entry at index 0, so stray reports still
            // measure and raise, using that entry's timing.
            Entry& entry = list_[lookup(name)];
            // The first report of an entry only starts its clock and zeroes the speed; fraction,
            // estimate and bytes left keep whatever earlier reports of any download left in them.
            if (!entry.reported) {
                entry.reported = true;
                entry.startTick = plat::tickCount();
                entry.elapsedSeconds = 0.001;
                dKBs_ = 0;
            } else {
                measure(entry, bytesRead, maxSize);
            }
            // Local copies back the by-reference arguments, so sinks cannot alter the entry or the
            // reader's values; previous is the bytesRead of the prior report.
            int32_t previous = entry.bytesPrevious;
            int32_t read = bytesRead, max = maxSize, propStatus = status;
            raiseEvent(QStringLiteral("StatusProgress"), byRef(dPercent_), byRef(dMBm_), byRef(dKBs_),
                       byRef(lEstSeconds_), byRef(lBytesLeft_), byRef(previous), byRef(read), byRef(max),
                       byRef(savePath), byRef(propStatus));
        });
        // The event's sinks may have changed the list: look the entry up again.
        plat::skipOnFailure([&] { list_[lookup(name)].bytesPrevious = bytesRead; });
    }
    // An error is handled after its StatusProgress. The read is cancelled and StatusOfFile carries
    // the error status, but the entry stays listed with its stored status, so the batch does not
    // end here.
    if (status == ReadStatus::Error) {
        cancel(name);
        statusOfFile(name, ReadStatus::Error);
    }
}

// The reader has written the file by now: the body went to a temporary file beside it as it
// arrived and replaced it when whole; a read that failed, in the network or on the disk, left it
// as it was.
void DLurl::onCompleted(const QString& name, int32_t status, int32_t size) {
    // The read statuses double as file codes: LastData and Error match Written (6) and Failed (0),
    // which completionCheck compares the stored status against.
    if (status == ReadStatus::LastData) {
        plat::skipOnFailure([&] {
            QString savePath = name;
            int32_t maxSize = size;
            raiseEvent(QStringLiteral("StatusComplete"), byRef(maxSize), byRef(savePath));
        });
        // Raised after StatusComplete, so sinks see the size first.
        statusOfFile(name, FileStatus::Written);
    } else if (status == ReadStatus::Error) {
        // Cancelled before the events; completionCheck cancels it once more through
        // AbortAllDownloads when the batch ends.
        cancel(name);
        plat::skipOnFailure([&] {
            QString savePath = name;
            raiseEvent(QStringLiteral("StatusErrors"), byRef(savePath));
        });
        statusOfFile(name, FileStatus::Failed);
    }
    plat::skipOnFailure([&] {
        // Stored for every status, including ones that raised nothing (e.g. 3, redirecting), and
        // those keep completionCheck waiting. Only the first entry of a duplicated save path is
        // updated, and an unlisted name changes nothing.
        if (const size_t i = lookup(name)) list_[i].status = status;
    });
    // Runs even for unlisted names, so a completion arriving after AbortAllDownloads finds an
    // empty list and raises StatusOfAllCompleted holding only the empty element.
    plat::skipOnFailure([&] { completionCheck(); });
}

void DLurl::completionCheck() {
    // Element 0 is the empty string, and failed paths follow in list order; e.g. if a, b and c are
    // begun and c and a fail, the array holds "", a, c.
    std::vector<Variant> failed{Variant(QString(""))};
    // An entry that has neither failed nor been written (255 running, 3 redirecting, ...) means
    // the batch is not over, and nothing is raised.
    for (size_t i = 1; i < list_.size(); ++i) {
        if (list_[i].status == FileStatus::Failed)
            failed.emplace_back(list_[i].savePath);
        else if (list_[i].status != FileStatus::Written)
            return;
    }
    // Ends the batch before the final event. Every entry gets a second StatusOfFile with its
    // stored status and the list is emptied, so a download begun from the final event starts a new
    // batch.
    plat::skipOnFailure([&] { AbortAllDownloads(); });
    // A string SafeArray bounded 0 to n−1, e.g. 0 to 1 for the empty element and one failure.
    plat::SafeArray array(plat::VarType::Str, 0, int32_t(failed.size()) - 1);
    for (size_t i = 0; i < failed.size(); ++i) array.set(int32_t(i), failed[i]);
    Variant aFilesAborted(std::move(array));
    raiseEvent(QStringLiteral("StatusOfAllCompleted"), byRef(aFilesAborted));
}

// Face and persistence --------------------------------------------------------------------------

void DLurl::drawFace() {
    QWidget* s = surface();
    if (!s) return;
    const int w = s->width(), h = s->height();
    QPixmap image(w, h);
    // Repainted whole each time: the button-face fill, then the picture centred, then a two-pixel
    // frame.
    image.fill(plat::ui::toQColor(plat::ui::syscolor::ole(plat::ui::syscolor::ButtonFace)));
    QPainter g(&image);
    const QPixmap art = picture();
    g.drawPixmap((w - art.width()) / 2, (h - art.height()) / 2, art);
    auto line = [&](int color, int x1, int y1, int x2, int y2) {
        g.setPen(plat::ui::toQColor(plat::ui::syscolor::ole(color)));
        g.drawLine(x1, y1, x2, y2);
    };
    using namespace plat::ui::syscolor;
    // Outer highlight on top and left, inner light inside it, then inner shadow and outer dark
    // shadow on right and bottom; the right and bottom lines come last, so they take the shared
    // corner pixels.
    line(ButtonHighlight, 0, 0, w - 1, 0);
    line(ButtonHighlight, 0, 0, 0, h - 1);
    line(ButtonLight, 1, 1, w - 2, 1);
    line(ButtonLight, 1, 1, 1, h - 2);
    line(ButtonShadow, w - 2, 1, w - 2, h - 2);
    line(ButtonShadow, 1, h - 2, w - 2, h - 2);
    line(ButtonDarkShadow, w - 1, 0, w - 1, h - 1);
    line(ButtonDarkShadow, 0, h - 1, w - 1, h - 1);
    g.end();
    // The label covers the whole surface and shows the finished image.
    face_->setGeometry(0, 0, w, h);
    face_->setPixmap(image);
}

void DLurl::resized() {
    QWidget* s = surface();
    if (!s) return;
    // Any other size is forced back to a kFacePixels square, so the host cannot stretch the
    // control.
    if (s->width() != kFacePixels || s->height() != kFacePixels) s->resize(kFacePixels, kFacePixels);
    plat::skipOnFailure([&] { drawFace(); });
}

void DLurl::initProperties() {
    // A new control starts with Accumulate and draws its face.
    kbsMeasure_ = Accumulate;
    plat::skipOnFailure([&] { resized(); });
}

void DLurl::readProperties(const plat::ui::PropertyBag& bag) {
    // A bag without the property gives Accumulate; a stored value is cast unchecked, so e.g. 7
    // loads back as 7.
    kbsMeasure_ = enmTypeElapsedCount(bag.readProperty(KBsMeasureName, Variant(int32_t(Accumulate))).toLong());
}

void DLurl::writeProperties(plat::ui::PropertyBag& bag) {
    // The third argument is the default; a control saved at Accumulate leaves no KBsMeasure entry
    // in the bag.
    bag.writeProperty(KBsMeasureName, Variant(int32_t(kbsMeasure_)), Variant(int32_t(Accumulate)));
}

// Late binding ----------------------------------------------------------------------------------

const plat::com::DispatchTable<DLurl>& DLurl::dispatchTable() {
    using namespace plat::com;
    // Built once, on first use. AsyncReadOptions is optional for late-bound callers and defaults
    // to FreshCopy.
    static const auto table =
        DispatchTable<DLurl>()
            .method("BeginThisDownload", &DLurl::BeginThisDownload,
                    {"URLpath", "sSavePath", opt("AsyncReadOptions", Variant(plat::net::ReadOption::FreshCopy))})
            .method("AbortAllDownloads", &DLurl::AbortAllDownloads)
            .method("AbortThisDownload", &DLurl::AbortThisDownload, {"sSavePath"})
            .property("KBsMeasure", &DLurl::KBsMeasure, &DLurl::setKBsMeasure);
    return table;
}

} // namespace Gathrel
