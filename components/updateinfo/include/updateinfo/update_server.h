#pragma once
// The maker's web server, where checks read the programs list and the update information: a
// setting, so that a person (or a test) can run a server of their own.
#include <QString>

namespace updateinfo {

inline constexpr char DefaultUpdateServer[] = "https://www.zvek.example";
// Where the setting is looked for, first to last.
inline constexpr char UpdateServerVariable[] = "ZVEK_UPDATE_SERVER";
inline constexpr char UpdateSettingsFile[] = "zvek.ini"; // in $XDG_CONFIG_HOME/zvek
inline constexpr char UpdateSettingsSection[] = "Update";
inline constexpr char UpdateServerKey[] = "Server";

// The address as the checks use it, without a trailing "/"; null when it is not accepted. The
// files carry no signature, so only https authenticates them: http is accepted for this machine
// alone (127.0.0.1, ::1, localhost). No user info, query or fragment.
QString acceptedUpdateServer(const QString& address);

// The environment variable, else key "Server" of section "Update" in the settings file, else
// the default; a value that is not accepted gives the default.
QString makerWebServer();

} // namespace updateinfo
