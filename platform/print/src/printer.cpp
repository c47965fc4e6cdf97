#include <plat/print/printer.h>

#include <plat/base/error.h>
#include <plat/files/files.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace plat::print {
namespace {

const QString kSource = QStringLiteral("Printer");

[[noreturn]] void rejectSetting() { plat::raise(err::InvalidPropertyValue, kSource); }

QPrinter::PaperSource sourceOf(int16_t bin) {
    switch (bin) {
    case dm::BinCassette: return QPrinter::Cassette;
    case dm::BinFormSource: return QPrinter::FormSource;
    default:
        return bin >= dm::BinUpper && bin <= dm::BinLargeCapacity ? QPrinter::PaperSource(bin - 1) : QPrinter::Auto;
    }
}

QPrinter::DuplexMode duplexOf(int16_t duplex) {
    switch (duplex) {
    case dm::DuplexVertical: return QPrinter::DuplexLongSide;
    case dm::DuplexHorizontal: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
    }
}

} // namespace

Printer::Printer() : PageSurface(&printPainter) {
    const auto list = installedPrinters();
    const int i = defaultPrinterIndex();
    if (i >= 0 && i < int(list.size())) {
        description_ = list[size_t(i)];
        settings_ = description_.defaults;
    }
}

Printer::~Printer() {
    try {
        if (open_) endDocument(false);
    } catch (...) {}
}

void Printer::select(int i) {
    const auto list = installedPrinters();
    if (i < 0 || i >= int(list.size())) plat::raise(err::SubscriptOutOfRange, kSource);
    if (open_) plat::raise(err::InvalidCall, kSource, QStringLiteral("A document is being printed"));
    description_ = list[size_t(i)];
    settings_ = description_.defaults;
}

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
    return settings_.orientation == dm::OrientLandscape ? s.height() : s.width();
}

double Printer::height() const {
    const QSizeF s = paperSizeTwips(settings_.paperSize);
    return settings_.orientation == dm::OrientLandscape ? s.width() : s.height();
}

int Printer::resolution() const {
    return settings_.printQuality > 0 ? settings_.printQuality : description_.resolution;
}

QSizeF Printer::sheetPixels() const { return QSizeF(width(), height()) * (resolution() / 1440.0); }

QMarginsF Printer::marginPixels() const { return description_.margins * (resolution() / 72.0); }

QSizeF Printer::deviceSize() const {
    if (open_ && printPainter.device()) return QSizeF(printPainter.device()->width(), printPainter.device()->height());
    const QMarginsF m = marginPixels();
    const QSizeF s = sheetPixels();
    return QSizeF(std::max(0.0, s.width() - m.left() - m.right()), std::max(0.0, s.height() - m.top() - m.bottom()));
}

double Printer::deviceDpi() const { return resolution(); }

const QPaintDevice* Printer::metricsDevice() const {
    // Fonts are sized in device pixels, so the screen's measures serve until a device is open.
    return open_ && device_ ? device_.get() : nullptr;
}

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

void Printer::newPage() {
    ensureDocument();
    beginNextPage();
    ++page_;
    setCurrentX(0);
    setCurrentY(0);
}

void Printer::endDoc() {
    if (!open_) return;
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
    auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    documentFile_.clear();
    if (description_.kind == PrinterDescription::Kind::PdfFile) {
        const QString file = nextPdfFile();
        createFolderPath(QFileInfo(file).absolutePath());
        device->setOutputFormat(QPrinter::PdfFormat);
        device->setOutputFileName(file);
        documentFile_ = file;
    } else {
        device->setOutputFormat(QPrinter::NativeFormat);
        device->setPrinterName(description_.name);
    }
    device->setDocName(documentName_.isEmpty() ? QCoreApplication::applicationName() : documentName_);
    device->setResolution(resolution());
    device->setFullPage(false);
    const QPageLayout layout(QPageSize(QPageSize::id(settings_.paperSize)),
                             settings_.orientation == dm::OrientLandscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait,
                             description_.margins, QPageLayout::Point);
    device->setPageLayout(layout);
    device->setPaperSource(sourceOf(settings_.paperBin));
    device->setColorMode(settings_.colorMode == dm::ColorColor ? QPrinter::Color : QPrinter::GrayScale);
    device->setCopyCount(settings_.copies);
    device->setDuplex(duplexOf(settings_.duplex));
    if (!printPainter.begin(device.get())) {
        documentFile_.clear();
        plat::raise(err::PrinterError, kSource,
                    QStringLiteral("The printer \"%1\" cannot start the document").arg(description_.name));
    }
    device_ = std::move(device);
}

void Printer::beginNextPage() {
    if (device_ && !device_->newPage()) plat::raise(err::PrinterError, kSource);
}

void Printer::endDocument(bool discard) {
    if (!device_) return;
    if (discard) device_->abort();
    printPainter.end();
    device_.reset();
    if (discard && !documentFile_.isEmpty()) {
        removeFile(documentFile_);
        documentFile_.clear();
    }
}

Seam<Printer>& printerSeam() { return seamOf<Printer, Printer>(); }

} // namespace plat::print
