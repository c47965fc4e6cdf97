#pragma once
// The self-installing update: the parameter file for a download address, the checks on the
// outside updater, and its start.
#include <updateinfo/parameter_file.h>

#include <QString>
#include <cstdint>

namespace Caddix {

struct SelfInstallFiles {
    updateinfo::puf::Fields fields;
    QString parameterFileName; // "update_<base name>.puf"
};

// The parameter list and file name for a download address: the file name is the address's last
// part, the base name that part without its extension.
SelfInstallFiles selfInstallFiles(const QString& address);

// True when the address and its file name may go into the parameter file and be handed on: an
// http or https address with a host, both texts printable ASCII without a double quote.
bool isHandableAddress(const SelfInstallFiles& files);

// The updater's path in `updateFolder` (which ends in "/") when it may be started: the folder and
// the program belong to the user and nobody else can write them, and the program is an
// executable regular file, not a link. Null otherwise.
QString trustedUpdater(const QString& updateFolder);

// Checks the address and the updater, replaces the parameter file and starts the updater with
// the file's path as its one argument. The updater's process id; 0 when anything was refused
// or failed, and then nothing was started.
int64_t startSelfInstall(const QString& address, const QString& updateFolder);

} // namespace Caddix
