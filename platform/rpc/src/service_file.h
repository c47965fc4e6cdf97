#pragma once
// The bus service file that lets the session bus start a program's factory when its name is
// called: $XDG_DATA_HOME/dbus-1/services/<bus name>.service.
#include <QString>

namespace plat::rpc::detail {

QString serviceFilePath(const QString& busName);
// The file's text: the name, and the program started with "--factory".
QString serviceFileText(const QString& busName, const QString& program);
bool writeServiceFile(const QString& busName, const QString& program, QString* error);
// Removes the file when it starts `program` (another installation's file stays).
bool removeServiceFile(const QString& busName, const QString& program, QString* error);

} // namespace plat::rpc::detail
