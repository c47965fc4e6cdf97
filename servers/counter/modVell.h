#pragma once
// What the server process holds once, for every object in it: the key name, the marker, the
// system timer and the object its ticks go to. Every created object gets a process of its own,
// so this is the state of one client's object.
#include <plat/com/component.h>

#include <QString>
#include <cstdint>

class clsTimer;

namespace modVell {

inline constexpr char kAppTitle[] = "Numbrel";
inline constexpr char kDefaultKeyName[] = "ZVEK_APP_COUNTER";

// The server's version information: product name, comments and identification text.
const plat::com::VersionInfo& numbrelVersion();

QString keyName();
void setKeyName(const QString& key);

// Marks this instance with the key name (made "ZVEK_APP_COUNTER" when empty) unless it is marked
// already. A key too long for a bus name, or a name the bus refuses, makes no marker; a later
// call tries again.
void makeMarker();
void removeMarker();
// The marker's bus name; null while there is none.
QString marker();

// How many markers on the bus carry a key that begins with the key name (this instance's own
// included); an empty key name counts every marker.
int32_t usageCount();

// The process's one system timer: its identifier (0 while none runs) and the object its ticks go to.
int32_t timerId();
void setTimerId(int32_t id);
clsTimer* tickReceiver();
void setTickReceiver(clsTimer* receiver);
// Starts a system timer on this thread; answers its identifier, 0 when refused.
int32_t startSystemTimer(int32_t ms);
// Stops the system timer `id`; false when it cannot be stopped from here.
bool killSystemTimer(int32_t id);

// A failure message: on standard error, and in a critical-error message box titled "Numbrel"
// where there is a display to show it on.
void showCritical(const QString& text);

} // namespace modVell
