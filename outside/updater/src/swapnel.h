#pragma once
// The stand-in updater: reads the parameter file named by its one argument and tells the user
// what the maker's updater would do with it. It downloads and runs nothing: the update
// information carries no checksum or signature that downloaded code could be checked against.
#include <QString>
#include <QStringList>

namespace swapnel {

inline constexpr int Done = 0;
inline constexpr int BadParameters = 2;

struct Verdict {
    bool good = false;
    QString message; // what the user is told
};

// Looks at the arguments (the program's own name left out).
Verdict examine(const QStringList& arguments);

// Examines the arguments, shows the verdict in a message box and answers the exit code.
int run(const QStringList& arguments);

} // namespace swapnel
