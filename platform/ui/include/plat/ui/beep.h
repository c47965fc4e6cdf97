#pragma once
#include <plat/ui/export.h>
// The system's short warning sound, behind a service that tests replace.
namespace plat::ui {

class PLAT_UI_EXPORT Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

PLAT_UI_EXPORT Beeper& beeper();
PLAT_UI_EXPORT void setBeeper(Beeper* service);

inline void beep() { beeper().beep(); }

} // namespace plat::ui
