#pragma once
// A printer that records its documents instead of printing them: for tests of code that prints.
// It keeps the current printer's list, settings and page geometry; only the device differs.
#include <plat/print/export.h>
#include <plat/print/printer.h>

#include <vector>

namespace plat::print {

class PLAT_PRINT_EXPORT RecordingPrinter : public Printer {
public:
    struct Page {
        std::vector<ui::TextCall> texts;
        std::vector<ui::LineCall> lines; // boxes among the lines
        std::vector<ui::PictureCall> pictures;
    };
    struct Document {
        DeviceSettings settings;
        QString printer;
        std::vector<Page> pages;
        bool ended = false;     // endDoc (or the printer's end)
        bool discarded = false; // killDoc
    };

    const std::vector<Document>& documents() const { return documents_; }
    void clearDocuments() { documents_.clear(); }

    // The next `count` device calls (document start, page, text or line) raise the error.
    void failNext(int32_t errorNumber, int count = 1) {
        failNumber_ = errorNumber;
        failCount_ = count;
    }

protected:
    void beginDocument() override;
    void beginNextPage() override;
    void endDocument(bool discard) override;
    void deviceText(const ui::TextCall& call) override;
    void deviceLine(const ui::LineCall& call) override;
    void devicePicture(const ui::PictureCall& call) override;

private:
    void maybeFail();
    std::vector<Document> documents_;
    int32_t failNumber_ = 0;
    int failCount_ = 0;
};

} // namespace plat::print
