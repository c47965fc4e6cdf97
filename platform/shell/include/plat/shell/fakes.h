#pragma once
#include <plat/shell/export.h>
#include <plat/shell/shell.h>
#include <plat/shell/shell_notify.h>

#include <vector>

namespace plat {

// Records what would have been opened instead of opening it.
class PLAT_SHELL_EXPORT FakeOpener : public ScopedFake<Opener> {
public:
    FakeOpener() : ScopedFake(openerSeam()) {}

    bool launch(const QString& target) override {
        launched.append(target);
        return succeed;
    }

    QStringList launched;
    bool succeed = true;
};

// Records every change notice instead of sending it.
class PLAT_SHELL_EXPORT FakeNotifier : public ScopedFake<ChangeNotifier> {
public:
    struct Notice {
        int32_t eventId;
        uint32_t flags;
    };

    FakeNotifier() : ScopedFake(changeNotifierSeam()) {}

    void notify(int32_t eventId, uint32_t flags) override { notices.push_back({eventId, flags}); }

    std::vector<Notice> notices;
};

} // namespace plat
