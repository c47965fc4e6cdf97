#pragma once
// The program's entry: start-up mode, data folder, settings file and the main window.
#include <QString>
#include <QStringList>

// How the process was started: by the user, or by the out-of-process component runtime to serve
// a host (which passes the start-mode argument).
enum class StartMode { Standalone, Automation };

// The start-mode argument with which the component runtime starts the program.
inline constexpr char kAutomationArgument[] = "--automation";

// The start mode the command line gives; any other argument is not read.
StartMode StartModeFromArguments(const QStringList& arguments);
// The start mode of this process (standalone until told otherwise).
StartMode CurrentStartMode();
void SetStartMode(StartMode mode);

// Runs once when the process starts: finds and creates the data folder, sets the settings file
// and, started by the user, shows the main window; started by the runtime, it only marks the
// process as hosted.
void Main();
