/*
 * Drives the outside printer-setup component, created anew by ProgID on each call, and the
 * program's shared printer. ShowPrinterSetup runs the component's dialog with the program name and
 * settings file. When the user confirms, it calls RecallPrinterSettings, which asks the component
 * to fill the ten values it passes. Those values are then copied onto the printer one setting at a
 * time. Failures end in False or in nothing changed, and never reach the caller.
 */
#include "modPrints.h"

#include "globals.h"

#include <plat/base/pump.h>
#include <plat/base/skip_on_failure.h>
#include <plat/com/com.h>
#include <plat/print/printer.h>

#include <vector>

namespace {

plat::ObjectRef createPrinterSetup() { return plat::com::createObject(QString::fromLatin1(kPrinterSetupProgId)); }

// A 32-bit setting handed on as a 16-bit one: overflow (error 6) when it does not fit.
int16_t to16(const plat::Variant& v) { return v.toInteger(); }

} // namespace

plat::VBool HasPrinters() {
    try {
        return plat::vbool(plat::print::hasPrinters());
    } catch (...) {
        return plat::kFalse;
    }
}

plat::VBool ShowPrinterSetup() {
    plat::ObjectRef setup;
    plat::VBool confirmed = plat::kFalse;
    try {
        setup = createPrinterSetup();
        std::vector<plat::Variant> args{plat::Variant(gAppName), plat::Variant(gIniPath)};
        confirmed = setup->invoke(QStringLiteral("ShowPrinterSelectDialog"), plat::CallKind::Method, args).toBool();
    } catch (...) {
        confirmed = plat::kFalse;
    }
    plat::doEvents();
    // Recall creates its own instance of the component, so this dialog object is released only
    // afterwards.
    if (confirmed) RecallPrinterSettings();
    plat::doEvents();
    setup.reset();
    return confirmed;
}

void RecallPrinterSettings() {
    try {
        plat::ObjectRef setup = createPrinterSetup();
        // Index, bin, size, colour, copies, orientation, duplex, quality, program, settings file.
        std::vector<plat::Variant> v{plat::Variant(int16_t(0)), plat::Variant(int32_t(0)), plat::Variant(int32_t(0)),
                                     plat::Variant(int16_t(0)), plat::Variant(int16_t(0)), plat::Variant(int32_t(0)),
                                     plat::Variant(int32_t(0)), plat::Variant(int32_t(0)), plat::Variant(gAppName),
                                     plat::Variant(gIniPath)};
        // The call writes the saved settings back into v, and the code reads v from here on.
        const plat::Variant result = setup->invoke(QStringLiteral("RecallProgramPrinter"), plat::CallKind::Method, v);
        // A result of -1 or below means nothing is saved for the program, so the printer is left
        // as it is.
        if (!(result.toDouble() > -1)) return;

        plat::print::Printer& p = plat::print::printer();
        // Each setting is applied on its own, so one the printer rejects keeps its old value
        // without stopping the others. to16 overflows on values beyond 16 bits, which skips that
        // setting. Quality (index 7) comes before duplex (index 6), and duplex is applied only
        // when its saved value is positive.
        plat::skipOnFailure([&] { p.select(v[0].toInteger()); });
        plat::skipOnFailure([&] { p.setPaperBin(to16(v[1])); });
        plat::skipOnFailure([&] { p.setPaperSize(to16(v[2])); });
        plat::skipOnFailure([&] { p.setColorMode(v[3].toInteger()); });
        plat::skipOnFailure([&] { p.setCopies(v[4].toInteger()); });
        plat::skipOnFailure([&] { p.setOrientation(to16(v[5])); });
        plat::skipOnFailure([&] { p.setPrintQuality(to16(v[7])); });
        plat::skipOnFailure([&] {
            if (v[6].toLong() > 0) p.setDuplex(to16(v[6]));
        });
    } catch (...) {}
}
