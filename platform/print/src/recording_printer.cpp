/*
 * Records, rather than prints, the documents handed to a RecordingPrinter. Each document begins
 * with one empty page, and beginNextPage adds another. Text, line and picture calls append to the
 * newest page of the newest document. The settings and the printer name are copied when the
 * document starts.
 */
#include <plat/print/recording_printer.h>

#include <plat/base/error.h>

namespace plat::print {

// Raises the number given to failNext while its count lasts, one raise per call that reaches here,
// so failNext(n, 2) fails the next two of them.
void RecordingPrinter::maybeFail() {
    if (failCount_ <= 0) return;
    --failCount_;
    plat::raise(failNumber_, QStringLiteral("Printer"));
}

void RecordingPrinter::beginDocument() {
    maybeFail();
    if (deviceName().isEmpty())
        plat::raise(err::PrinterError, QStringLiteral("Printer"), QStringLiteral("No printer is installed"));
    documents_.push_back(Document{settings(), deviceName(), {Page{}}, false, false});
}

void RecordingPrinter::beginNextPage() {
    maybeFail();
    documents_.back().pages.push_back(Page{});
}

void RecordingPrinter::endDocument(bool discard) {
    if (documents_.empty()) return;
    documents_.back().ended = !discard;
    documents_.back().discarded = discard;
}

// The call is not passed on to PageSurface, so nothing is drawn; it is only stored.
void RecordingPrinter::deviceText(const ui::TextCall& call) {
    maybeFail();
    ensureDocument();
    documents_.back().pages.back().texts.push_back(call);
}

void RecordingPrinter::deviceLine(const ui::LineCall& call) {
    maybeFail();
    ensureDocument();
    documents_.back().pages.back().lines.push_back(call);
}

void RecordingPrinter::devicePicture(const ui::PictureCall& call) {
    maybeFail();
    ensureDocument();
    documents_.back().pages.back().pictures.push_back(call);
}

} // namespace plat::print
