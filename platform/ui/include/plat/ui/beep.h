#pragma once
#include <plat/base/seam.h>
#include <plat/ui/export.h>
// The system's short warning sound, behind a service that tests replace.
namespace plat::ui {

class PLAT_UI_EXPORT Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

PLAT_UI_EXPORT Seam<Beeper>& beeperSeam();
inline Beeper& beeper() { return beeperSeam().get(); }

inline void beep() { beeper().beep(); }

} // namespace plat::ui
