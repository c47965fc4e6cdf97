/*
 * Keeps in memory the documents a FakePrinter would print instead of sending them to a device.
 * beginDocument opens a Document holding one empty page, and beginNextPage appends another. Each
 * text, line or picture call lands on the last page of the last document. endDocument marks that
 * document as ended or discarded.
 */
#include <plat/print/fakes.h>

#include <plat/base/error.h>

namespace plat::print {

// Each call spends one of the failures armed by failNext; once the count reaches zero, calls go
// through untouched.
void FakePrinter::maybeFail() {
    if (failCount_ <= 0) return;
    --failCount_;
    plat::raise(failNumber_, QStringLiteral("Printer"));
}

void FakePrinter::beginDocument() {
    maybeFail();
    if (deviceName().isEmpty())
        plat::raise(err::PrinterError, QStringLiteral("Printer"), QStringLiteral("No printer is installed"));
    documents_.push_back(Document{settings(), deviceName(), {Page{}}, false, false});
}

void FakePrinter::beginNextPage() {
    maybeFail();
    documents_.back().pages.push_back(Page{});
}

void FakePrinter::endDocument(bool discard) {
    if (documents_.empty()) return;
    documents_.back().ended = !discard;
    documents_.back().discarded = discard;
}

void FakePrinter::deviceText(const ui::TextCall& call) {
    maybeFail();
    ensureDocument();
    documents_.back().pages.back().texts.push_back(call);
}

void FakePrinter::deviceLine(const ui::LineCall& call) {
    maybeFail();
    ensureDocument();
    documents_.back().pages.back().lines.push_back(call);
}

void FakePrinter::devicePicture(const ui::PictureCall& call) {
    maybeFail();
    ensureDocument();
    documents_.back().pages.back().pictures.push_back(call);
}

} // namespace plat::print
