#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <plat/base/seam.h>
#include <plat/shell/export.h>

namespace plat {

// Result codes of shellOpen: above 32 means handed on; the others are the shell's error codes.
namespace shellcode {
inline constexpr int32_t Opened = 42;
inline constexpr int32_t FileNotFound = 2;
inline constexpr int32_t PathNotFound = 3;
inline constexpr int32_t AccessDenied = 5;   // refused: not a document, not an allowed protocol, a control character
inline constexpr int32_t NoAssociation = 31; // nothing on the desktop could open it
} // namespace shellcode

// How the desktop's opener ended: 0 when it handed the target on, else its own exit status
// (xdg-open's: 2 the file is missing, 3 nothing can open it, 4 the opening failed).
namespace openerexit {
inline constexpr int32_t HandedOn = 0;
inline constexpr int32_t FileMissing = 2;
inline constexpr int32_t NoMethod = 3;
inline constexpr int32_t NotStarted = -1; // the opener itself could not be started
} // namespace openerexit

// How long the desktop opener is waited for. It returns as soon as it has started the handler,
// or found none, well within this; one still running then runs the handler itself (a browser
// or mail program in the foreground) and counts as having handed the target on. The wait
// blocks the caller's window, so it is short.
inline constexpr uint32_t kOpenerWaitMs = 1000;

// What hands an accepted target to the desktop. The desktop one runs xdg-open with the target as
// its only argument and waits for it (at most kOpenerWaitMs); tests install a recording fake
// (see <plat/shell/fakes.h>).
class PLAT_SHELL_EXPORT Opener {
public:
    virtual ~Opener() = default;
    // `target` is an absolute local path or an address free of control characters; answers how
    // the opener ended (openerexit).
    virtual int32_t launch(const QString& target) = 0;
};

// The opener in force for the whole process: the desktop one unless a fake is installed.
PLAT_SHELL_EXPORT Seam<Opener>& openerSeam();
inline Opener& opener() { return openerSeam().get(); }

// Opens a document, folder or address as the shell's "open" verb would, but only the safe forms:
// an existing local folder, an existing regular file that is not a program (no execute bit, not a
// .desktop launcher), or an http, https or mailto address; nothing with a control character (a
// line break, NUL) in it. Returns shellcode::Opened or an error code; an opener that ends with a
// failure gives its error (NoAssociation when nothing could open the target).
// `extraSchemes` names further schemes the caller chose to open (its own protocol, never taken
// from the target); "file" among them opens file addresses as local documents, by the same rules.
PLAT_SHELL_EXPORT int32_t shellOpen(const QString& target, const QStringList& extraSchemes = {});

// Whether shellOpen takes `target` for an address ("scheme:..." with a scheme of two letters or
// more, so that a drive such as C: is none) rather than a local path.
PLAT_SHELL_EXPORT bool isAddress(const QString& target);

} // namespace plat
