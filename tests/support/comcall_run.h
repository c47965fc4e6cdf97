#pragma once
// Runs the build's `comcall` on this test's registry store, as a script would drive a component.
#include <QString>
#include <QStringList>

namespace testenv {

struct ComcallRun {
    int exit = -1;
    QString out;
    QString err;
    // Processor time the run used, user and system (of every child of this process that ended
    // meanwhile: the tests end no other child during a run).
    double cpuSeconds = -1;
};

ComcallRun comcall(const QStringList& args);

} // namespace testenv
