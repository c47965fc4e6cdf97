#pragma once
#include <plat/shell.h>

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

} // namespace plat
