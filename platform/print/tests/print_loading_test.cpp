// Qt's print support, and CUPS under it, is loaded when a printer is first listed or printed to,
// not with the program. A program of its own: any earlier test could have loaded it.
#include <plat/print/printer.h>
#include <plat/print/printers.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

bool printSupportLoaded() {
    void* handle = dlopen("libQt6PrintSupport.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(PrintSupport, IsLoadedWhenPrintersAreFirstListedNotBefore) {
    ASSERT_FALSE(printSupportLoaded());
    EXPECT_TRUE(plat::print::hasPrinters()); // the PDF printer is always there
    EXPECT_GE(plat::print::knownPaperSizes().size(), 2);
    EXPECT_FALSE(printSupportLoaded());

    const auto printers = plat::print::installedPrinters();
    EXPECT_EQ(printers.back().name, plat::print::pdfPrinterName());
    EXPECT_TRUE(printSupportLoaded());
}

} // namespace
