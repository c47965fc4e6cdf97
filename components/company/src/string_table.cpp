/*
 * Maps ids to the library's English texts with a switch; an id it does not hold yields a null
 * QString. The ids group by use: 101 and 102 are tooltips, 300 to 304 make up the out-of-date
 * question, 500 and 507 to 509 are warning captions, and 600 is the similar-program page.
 */
#include "string_table.h"

#include <updateinfo/update_server.h>

namespace Fennick {

QString companyString(int id) {
    switch (id) {
    case 101: return QStringLiteral("A Similar Program You Might Find Useful");
    case 102: return QStringLiteral("Other Programs By ZVEK You Might Find Useful");
    case 201: return QStringLiteral("Warning");
    case 300: return QStringLiteral("The information contained in this program");
    case 301: return QStringLiteral("is out of date by");
    case 302: return QStringLiteral("days");
    case 303: return QStringLiteral("Do you want to check for an update to the program now?");
    case 304: return QStringLiteral("Program information is out of date");
    case 500:
        return QStringLiteral("Thank you for finding this application to be a valued addition "
                              "to your software.");
    case 507: return QStringLiteral("Quorvak Data Files");
    case 508:
        return QStringLiteral("Quorvak keeps its data files in a folder of your own, where only "
                              "you and Quorvak change them.");
    case 509: return QStringLiteral("Copy that folder now and then to keep a backup of your data.");
    // The only text not fixed here: the page address is built on the web server that updateinfo
    // supplies.
    case 600: return updateinfo::makerWebServer() + QStringLiteral("/programs/programs.htm");
    default: return QString();
    }
}

} // namespace Fennick
