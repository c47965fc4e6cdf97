#include <plat/shell/shell_notify.h>

namespace plat {
namespace {

class DesktopNotifier : public ChangeNotifier {
public:
    void notify(int32_t, uint32_t) override {}
};

ChangeNotifier& desktopNotifier() {
    static DesktopNotifier notifier;
    return notifier;
}

} // namespace

Seam<ChangeNotifier>& changeNotifierSeam() {
    static Seam<ChangeNotifier> seam(desktopNotifier);
    return seam;
}

void shellChangeNotify(int32_t eventId, uint32_t flags) { changeNotifier().notify(eventId, flags); }

} // namespace plat
