#pragma once
#include <plat/shell/export.h>
#include <plat/shell/shell.h>
#include <plat/shell/shell_notify.h>

#include <vector>

namespace plat {

// Records what would have been opened instead of opening it; installs itself for its lifetime
// and puts the one it replaced back afterwards.
class PLAT_SHELL_EXPORT RecordingOpener : public Opener {
public:
    RecordingOpener() : previous_(setOpener(this)) {}
    ~RecordingOpener() override { setOpener(previous_); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    bool launch(const QString& target) override {
        launched.append(target);
        return succeed;
    }

    QStringList launched;
    bool succeed = true;

private:
    Opener* previous_;
};

// Records every change notice instead of sending it; installs itself for its lifetime.
class PLAT_SHELL_EXPORT RecordingNotifier : public ChangeNotifier {
public:
    struct Notice {
        int32_t eventId;
        uint32_t flags;
    };

    RecordingNotifier() { setChangeNotifier(this); }
    ~RecordingNotifier() override { setChangeNotifier(nullptr); }
    RecordingNotifier(const RecordingNotifier&) = delete;
    RecordingNotifier& operator=(const RecordingNotifier&) = delete;

    void notify(int32_t eventId, uint32_t flags) override { notices.push_back({eventId, flags}); }

    std::vector<Notice> notices;
};

} // namespace plat
