#pragma once
// The system's short warning sound, behind a service that tests replace.
namespace plat::ui {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

Beeper& beeper();
void setBeeper(Beeper* service);

inline void beep() { beeper().beep(); }

} // namespace plat::ui
