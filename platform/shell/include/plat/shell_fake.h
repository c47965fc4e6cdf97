#pragma once
#include <plat/shell.h>
#include <plat/shell_notify.h>

#include <vector>

namespace plat {

// Records what would have been opened instead of opening it; installs itself for its lifetime.
class RecordingOpener : public Opener {
public:
    RecordingOpener() { setOpener(this); }
    ~RecordingOpener() override { setOpener(nullptr); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    bool launch(const QString& target) override {
        launched.append(target);
        return succeed;
    }

    QStringList launched;
    bool succeed = true;
};

// Records every change notice instead of sending it; installs itself for its lifetime.
class RecordingNotifier : public ChangeNotifier {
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
