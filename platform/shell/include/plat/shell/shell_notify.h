#pragma once
#include <cstdint>
#include <plat/base/seam.h>
#include <plat/shell/export.h>

namespace plat {

// The desktop's change notice, which components send after changing something the desktop may
// cache, such as file-type associations. Event numbers and flags keep their Windows values.
namespace shellnotice {
inline constexpr int32_t AssocChanged = 0x08000000; // SHCNE_ASSOCCHANGED
inline constexpr uint32_t IdList = 0;               // SHCNF_IDLIST
} // namespace shellnotice

// What receives the notices. The desktop one does nothing, since no Linux desktop reads the
// associations of our registry store; tests install a recording fake (see <plat/shell/fakes.h>).
class PLAT_SHELL_EXPORT ChangeNotifier {
public:
    virtual ~ChangeNotifier() = default;
    virtual void notify(int32_t eventId, uint32_t flags) = 0;
};

// The receiver in force for the whole process: the desktop one unless a fake is installed.
PLAT_SHELL_EXPORT Seam<ChangeNotifier>& changeNotifierSeam();
inline ChangeNotifier& changeNotifier() { return changeNotifierSeam().get(); }

// Sends one notice to the receiver in force.
PLAT_SHELL_EXPORT void shellChangeNotify(int32_t eventId, uint32_t flags);

} // namespace plat
