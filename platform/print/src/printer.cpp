/*
 * Printer is the current printer: it starts on the system default, checks each setting against the
 * chosen printer's description, and derives the page in twips and pixels from paper size,
 * orientation, resolution and margins. A document opens lazily, on the first text, line, picture
 * or newPage, through ensureDocument, which calls the virtual beginDocument; endDoc and killDoc
 * close it through endDocument, which subclasses may replace. The real beginDocument builds a
 * JobRequest for the loaded backend and binds printPainter to the job's device. For the PDF
 * printer it also remembers the file, so that a killed document can remove it.
 */
#include <plat/print/printer.h>

#include "print_backend.h"

#include <plat/base/error.h>
#include <plat/files/files.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>

namespace plat::print {
namespace {

const QString kSource = QStringLiteral("Printer");

[[noreturn]] void rejectSetting() { plat::raise(err::InvalidPropertyValue, kSource); }

} // namespace

// When the default index is out of range, as with an empty list, description_ and settings_ keep
// their defaults and the name stays empty, so beginDocument later raises PrinterError.
Printer::Printer() : PageSurface(&printPainter) {
    const auto list = installedPrinters();
    const int i = defaultPrinterIndex();
    if (i >= 0 && i < int(list.size())) {
        description_ = list[size_t(i)];
        settings_ = description_.defaults;
    }
}

// Ends an open document as finished rather than discarded; errors are swallowed because a throwing
// destructor would terminate the program.
Printer::~Printer() {
    try {
        if (open_) endDocument(false);
    } catch (...) {}
}

void Printer::select(int i) {
    const auto list = installedPrinters();
    if (i < 0 || i >= int(list.size())) plat::raise(err::SubscriptOutOfRange, kSource);
    // The open job was built from the current description and settings, so switching printers
    // mid-document is refused.
    if (open_) plat::raise(err::InvalidCall, kSource, QStringLiteral("A document is being printed"));
    description_ = list[size_t(i)];
    // A newly selected printer takes its own defaults, and settings chosen for the previous one
    // are dropped.
    settings_ = description_.defaults;
}

// Looked up by name in a fresh list each time, so the result is -1 once the printer has left the
// list.
int Printer::index() const { return description_.name.isEmpty() ? -1 : printerIndex(description_.name); }

void Printer::setPaperBin(int16_t bin) {
    if (!takesPaperBin(description_, bin)) rejectSetting();
    settings_.paperBin = bin;
}
void Printer::setPaperSize(int16_t size) {
    if (!takesPaperSize(description_, size)) rejectSetting();
    settings_.paperSize = size;
}
void Printer::setColorMode(int16_t mode) {
    if (!takesColorMode(description_, mode)) rejectSetting();
    settings_.colorMode = mode;
}
void Printer::setCopies(int16_t copies) {
    if (!takesCopies(description_, copies)) rejectSetting();
    settings_.copies = copies;
}
void Printer::setOrientation(int16_t orientation) {
    if (!takesOrientation(description_, orientation)) rejectSetting();
    settings_.orientation = orientation;
}
void Printer::setPrintQuality(int16_t quality) {
    if (!takesPrintQuality(description_, quality)) rejectSetting();
    settings_.printQuality = quality;
}
void Printer::setDuplex(int16_t duplex) {
    if (!takesDuplex(description_, duplex)) rejectSetting();
    settings_.duplex = duplex;
}

double Printer::width() const {
    const QSizeF s = paperSizeTwips(settings_.paperSize);
    // Paper sizes are kept portrait, so landscape swaps the sides; an unknown size gives an empty
    // size, and therefore zero.
    return settings_.orientation == dm::OrientLandscape ? s.height() : s.width();
}

double Printer::height() const {
    const QSizeF s = paperSizeTwips(settings_.paperSize);
    return settings_.orientation == dm::OrientLandscape ? s.width() : s.height();
}

int Printer::resolution() const {
    // A printQuality above zero is a dots-per-inch value; zero or below falls back to the
    // printer's own resolution.
    return settings_.printQuality > 0 ? settings_.printQuality : description_.resolution;
}

// There are 1440 twips to the inch: A4, at 11900 by 16840 twips and 600 dpi, gives 4958.3 by
// 7016.7 pixels.
QSizeF Printer::sheetPixels() const { return QSizeF(width(), height()) * (resolution() / 1440.0); }

// Margins are kept in points, 72 to the inch, so a 36-point margin at 600 dpi is 300 pixels.
QMarginsF Printer::marginPixels() const { return description_.margins * (resolution() / 72.0); }

QSizeF Printer::deviceSize() const {
    // Once a job is open, its device's own size is the answer; before that it is the sheet less
    // the margins, floored at zero.
    if (open_ && printPainter.device()) return QSizeF(printPainter.device()->width(), printPainter.device()->height());
    const QMarginsF m = marginPixels();
    const QSizeF s = sheetPixels();
    return QSizeF(std::max(0.0, s.width() - m.left() - m.right()), std::max(0.0, s.height() - m.top() - m.bottom()));
}

double Printer::deviceDpi() const { return resolution(); }

const QPaintDevice* Printer::metricsDevice() const {
    // Fonts are sized in device pixels, so the screen's measures serve until a device is open.
    return open_ && job_ ? job_->device() : nullptr;
}

// open_ and page_ change only after beginDocument returns, so if it raises the printer stays
// closed and the next drawing call tries again.
void Printer::ensureDocument() {
    if (open_) return;
    beginDocument();
    open_ = true;
    page_ = 1;
}

void Printer::deviceText(const ui::TextCall& call) {
    ensureDocument();
    PageSurface::deviceText(call);
}

void Printer::deviceLine(const ui::LineCall& call) {
    ensureDocument();
    PageSurface::deviceLine(call);
}

void Printer::devicePicture(const ui::PictureCall& call) {
    ensureDocument();
    PageSurface::devicePicture(call);
}

// On a closed printer this first opens a document, so page 1 is left blank and page_ becomes 2.
void Printer::newPage() {
    ensureDocument();
    beginNextPage();
    ++page_;
    setCurrentX(0);
    setCurrentY(0);
}

void Printer::endDoc() {
    if (!open_) return;
    // open_ is cleared before endDocument, so the document counts as closed even if endDocument
    // raises, and the destructor will not end it again.
    open_ = false;
    page_ = 1;
    endDocument(false);
}

void Printer::killDoc() {
    if (!open_) return;
    open_ = false;
    page_ = 1;
    endDocument(true);
}

void Printer::beginDocument() {
    if (description_.name.isEmpty()) plat::raise(err::PrinterError, kSource, QStringLiteral("No printer is installed"));
    backend::Backend* printing = backend::get();
    if (!printing)
        plat::raise(err::PrinterError, kSource,
                    QStringLiteral("Printing is not available here (%1)").arg(backend::why()));
    backend::JobRequest r;
    documentFile_.clear();
    // The PDF printer writes to the next free file name and needs that file's folder to exist;
    // device printers are reached by their name.
    if (description_.kind == PrinterDescription::Kind::PdfFile) {
        r.pdfFile = nextPdfFile();
        createFolderPath(QFileInfo(r.pdfFile).absolutePath());
    } else {
        r.printer = description_.name;
    }
    r.documentName = documentName_.isEmpty() ? QCoreApplication::applicationName() : documentName_;
    r.resolution = resolution();
    // QPageSize::id maps the stored paper number to Qt's page size; the margins go in as points,
    // the unit the description keeps.
    r.layout =
        QPageLayout(QPageSize(QPageSize::id(settings_.paperSize)),
                    settings_.orientation == dm::OrientLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    description_.margins, QPageLayout::Point);
    r.paperBin = settings_.paperBin;
    r.color = settings_.colorMode == dm::ColorColor;
    r.copies = settings_.copies;
    r.duplex = settings_.duplex;
    // If the painter cannot begin, the local job is destroyed as the raise unwinds, and job_ and
    // documentFile_ stay empty.
    auto job = printing->open(r);
    if (!printPainter.begin(job->device()))
        plat::raise(err::PrinterError, kSource,
                    QStringLiteral("The printer \"%1\" cannot start the document").arg(description_.name));
    documentFile_ = r.pdfFile;
    job_ = std::move(job);
}

void Printer::beginNextPage() {
    // With no job open nothing happens; a false from the backend raises PrinterError.
    if (job_ && !job_->newPage()) plat::raise(err::PrinterError, kSource);
}

void Printer::endDocument(bool discard) {
    if (!job_) return;
    // The job is aborted before the painter ends and destroyed last, the order the Job interface
    // asks for; a discarded PDF document also loses its file.
    if (discard) job_->abort();
    printPainter.end();
    job_.reset();
    if (discard && !documentFile_.isEmpty()) {
        removeFile(documentFile_);
        documentFile_.clear();
    }
}

Seam<Printer>& printerSeam() { return seamOf<Printer, Printer>(); }

} // namespace plat::print
