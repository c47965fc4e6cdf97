#pragma once
#include <QString>

namespace testenv {

// The private folder that stands in for HOME in this test program.
QString home();
// A fresh empty folder under home(), unique per call.
QString freshDir(const QString& hint = QStringLiteral("dir"));

// Points HOME, the XDG folders, the temporary folder and the registry store at a
// private tree so that no test touches the user's own files. Called by main().
void isolate();

} // namespace testenv
