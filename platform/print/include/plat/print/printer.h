#pragma once
// The program's current printer: one of the installed printers with its device settings, and a
// drawing surface (the picture boxes' drawing interface: scale, current position, fonts, Print,
// Line, text metrics) whose pages go to that printer.
//
// A document starts with the first drawing on it; newPage() ends a page and starts the next,
// endDoc() hands the pages to the printer, killDoc() throws them away. The scale is the sheet's
// printable area at the printer's resolution; in twips its width and height do not depend on
// the resolution. Settings changed while a document is open apply to the next document.
//
// Failures raise plat::AutoError: 380 for a setting the printer does not take (the setting
// keeps its value), 482 when the printer cannot start the document, 9 for a printer index that
// is not in the list, 5 for changing printers while a document is open.
#include <plat/base/seam.h>
#include <plat/print/export.h>
#include <plat/print/printers.h>
#include <plat/ui/page_surface.h>

#include <QPainter>
#include <memory>

namespace plat::print {

namespace backend {
class Job;
}

namespace detail {
struct PLAT_PRINT_EXPORT PainterHolder {
    QPainter printPainter;
};
} // namespace detail

class PLAT_PRINT_EXPORT Printer : private detail::PainterHolder, public ui::PageSurface {
public:
    // The default printer of the installed list, with its default settings (no printer when the
    // list is empty: deviceName() is empty and drawing raises 482).
    Printer();
    // A document still open is ended (its pages are printed).
    ~Printer() override;

    // Makes the printer of that index of installedPrinters() current, with its default settings.
    void select(int index);
    // The index of the current printer in the list as it is now, -1 when it is gone.
    int index() const;
    QString deviceName() const { return description_.name; }
    const PrinterDescription& description() const { return description_; }

    const DeviceSettings& settings() const { return settings_; }
    int16_t paperBin() const { return settings_.paperBin; }
    int16_t paperSize() const { return settings_.paperSize; }
    int16_t colorMode() const { return settings_.colorMode; }
    int16_t copies() const { return settings_.copies; }
    int16_t orientation() const { return settings_.orientation; }
    int16_t printQuality() const { return settings_.printQuality; }
    int16_t duplex() const { return settings_.duplex; }
    void setPaperBin(int16_t bin);
    void setPaperSize(int16_t size);
    void setColorMode(int16_t mode);
    void setCopies(int16_t copies);
    void setOrientation(int16_t orientation);
    void setPrintQuality(int16_t quality);
    void setDuplex(int16_t duplex);

    // The whole sheet in twips, as the orientation turns it.
    double width() const;
    double height() const;
    // Dots per inch the pages are drawn at.
    int resolution() const;

    bool documentOpen() const { return open_; }
    // The page being drawn, from 1; 1 while no document is open.
    int page() const { return page_; }
    void newPage();
    void endDoc();
    void killDoc();
    // Where the last document of the PDF printer went; empty for other printers.
    QString documentFile() const { return documentFile_; }
    // The name of the documents in the printer's queue (the program's name unless set).
    void setDocumentName(const QString& name) { documentName_ = name; }

protected:
    // The device. A test double overrides these to record instead of printing.
    virtual void beginDocument();
    virtual void beginNextPage();
    virtual void endDocument(bool discard);

    QSizeF deviceSize() const override;
    double deviceDpi() const override;
    void deviceText(const ui::TextCall& call) override;
    void deviceLine(const ui::LineCall& call) override;
    void devicePicture(const ui::PictureCall& call) override;
    const QPaintDevice* metricsDevice() const override;

    // Opens the document when none is open yet (the first drawing of a document).
    void ensureDocument();

private:
    QSizeF sheetPixels() const;
    QMarginsF marginPixels() const;

    PrinterDescription description_;
    DeviceSettings settings_;
    std::unique_ptr<backend::Job> job_;
    bool open_ = false;
    int page_ = 1;
    QString documentFile_;
    QString documentName_;
};

// The process's current printer: its own one (the default printer of the list when first used)
// unless a fake is installed (FakePrinter, <plat/print/fakes.h>).
PLAT_PRINT_EXPORT Seam<Printer>& printerSeam();
inline Printer& printer() { return printerSeam().get(); }

} // namespace plat::print
