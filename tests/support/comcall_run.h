#pragma once
// Runs the build's `comcall` on this test's registry store, as a script would drive a component.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testenv {

struct ComcallRun {
    // The exit status; 128 plus the number of the signal that ended it (as a shell shows it); -1
    // when it did not end within a minute.
    int exit = -1;
    QString out;
    QString err;
    // Processor time the run used, user and system (of every child of this process that ended
    // meanwhile: the tests end no other child during a run).
    double cpuSeconds = -1;
};

// Runs it in this program's environment, or in `environment`.
ComcallRun comcall(const QStringList& args,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

} // namespace testenv
