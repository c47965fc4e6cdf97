/*
 * Keeps one help-file path for the whole library, which the two functions read and replace.
 */
#include "help_file.h"

namespace Pellora {

namespace {
QString& stored() {
    static QString path;
    return path;
}
} // namespace

QString helpFile() { return stored(); }
void setHelpFile(const QString& path) { stored() = path; }

} // namespace Pellora
