#pragma once
// Runs the build's `comcall` on this test's registry store, as a script would drive a component.
#include <QString>
#include <QStringList>

namespace testenv {

struct ComcallRun {
    int exit = -1;
    QString out;
    QString err;
};

ComcallRun comcall(const QStringList& args);

} // namespace testenv
