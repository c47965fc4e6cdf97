/*
 * Passes each shell change event and its flags to the current notifier; the desktop notifier given
 * to the seam does nothing with them.
 */
#include <plat/shell/shell_notify.h>

namespace plat {
namespace {

class DesktopNotifier : public ChangeNotifier {
public:
    void notify(int32_t, uint32_t) override {}
};

} // namespace

Seam<ChangeNotifier>& changeNotifierSeam() { return seamOf<ChangeNotifier, DesktopNotifier>(); }

void shellChangeNotify(int32_t eventId, uint32_t flags) { changeNotifier().notify(eventId, flags); }

} // namespace plat
