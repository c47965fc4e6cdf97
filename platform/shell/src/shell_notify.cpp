#include <plat/shell/shell_notify.h>

#include <atomic>

namespace plat {
namespace {

class DesktopNotifier : public ChangeNotifier {
public:
    void notify(int32_t, uint32_t) override {}
};

DesktopNotifier g_desktop;
std::atomic<ChangeNotifier*> g_notifier{&g_desktop};

} // namespace

ChangeNotifier& changeNotifier() { return *g_notifier.load(); }

void setChangeNotifier(ChangeNotifier* replacement) { g_notifier.store(replacement ? replacement : &g_desktop); }

void shellChangeNotify(int32_t eventId, uint32_t flags) { changeNotifier().notify(eventId, flags); }

} // namespace plat
