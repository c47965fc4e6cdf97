#pragma once
// What the printing services need of Qt's print support. Qt's print support links CUPS and its
// network, crypto and discovery libraries, about twenty shared objects, so it lives in a module
// of its own that is opened the first time a printer is listed or printed to, not at start-up.
#include <plat/print/printers.h>

#include <QPageLayout>
#include <QPaintDevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace plat::print::backend {

// A printer as the printing system describes it, before our rules fill what it leaves out.
struct DevicePrinter {
    PrinterDescription description; // paperSizes empty when the driver names none we know
    int16_t defaultPaperSize = 0;   // 0 when the driver names none we know
    bool defaultColor = false;
    int16_t defaultDuplex = dm::DuplexSimplex;
};

struct JobRequest {
    QString printer; // the device's name; empty when the pages go to pdfFile
    QString pdfFile;
    QString documentName;
    int resolution = 600;
    QPageLayout layout;
    int16_t paperBin = dm::BinAuto;
    bool color = false;
    int copies = 1;
    int16_t duplex = dm::DuplexSimplex;
};

// One document being printed: pages are drawn on device(), the job ends when it is destroyed
// after the painter has ended, and abort() throws its pages away first.
class Job {
public:
    virtual ~Job() = default;
    virtual QPaintDevice* device() = 0;
    virtual bool newPage() = 0;
    virtual void abort() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual QStringList printerNames() = 0;
    virtual std::optional<DevicePrinter> describe(const QString& name) = 0;
    virtual QString defaultPrinterName() = 0;
    virtual std::unique_ptr<Job> open(const JobRequest& request) = 0;
};

// The module's one entry point, looked up by this name.
inline constexpr char kEntryPoint[] = "ormletPrintBackend";
using EntryPoint = Backend* (*)();

// The backend, the module opened on first use; null with why() telling the reason when it
// cannot be opened.
Backend* get();
QString why();

} // namespace plat::print::backend
