/*
 * Loads the similar-program bitmaps from the compiled-in company resources, registering them once
 * on first use.
 */
#include "similar_programs.h"

#include <plat/ui/resources.h>

static void initCompanyResources() { Q_INIT_RESOURCE(company); }

namespace Fennick {

QImage similarProgramBitmap(int number) {
    static const bool ready = (initCompanyResources(), true);
    (void)ready;
    return plat::ui::resourceBitmap(QStringLiteral("Fennick"), number);
}

} // namespace Fennick
