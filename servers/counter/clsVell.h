#pragma once
// The instance counter: StartMeUp marks the client's running instance under a key name and starts
// a ping; UsageCount counts the instances marked under that key; PingBack asks the client at
// every tick whether it is still there. A client that neither answers nor declared itself busy is
// taken for gone: the marker goes and the server process ends.
#include "clsTimer.h"

#include <plat/com/com.h>

#include <cstdint>
#include <memory>

inline constexpr plat::com::Guid CLSID_clsVell{"{3B8E5D72-1C4A-4F96-B0D3-7A2E9C6F1853}"};

class clsVell final : public plat::com::Dispatch<clsVell>,
                      public plat::com::EventSource,
                      public std::enable_shared_from_this<clsVell> {
public:
    clsVell();
    // The end clean-up: the marker goes and the timer stops.
    ~clsVell();
    clsVell(const clsVell&) = delete;
    clsVell& operator=(const clsVell&) = delete;

    plat::VBool ImBusy() const { return mImBusy; }
    void setImBusy(plat::VBool value) { mImBusy = value ? plat::kTrue : plat::kFalse; }
    plat::VBool StillActive() const { return mStillActive; }
    void setStillActive(plat::VBool value) { mStillActive = value ? plat::kTrue : plat::kFalse; }
    int32_t Milliseconds() const { return mMilliseconds; }
    // A value below 1 is stored as 60000.
    void setMilliseconds(int32_t value);
    void YesImStillActive();
    void CoverMe();
    // The server's process id.
    int32_t UsageInstance();
    int32_t UsageCount();
    void StartMeUp();
    QString ProductName();
    QString Comments();
    QString PlugNameVersion();
    QString KeyedIdName() const;
    void setKeyedIdName(const QString& value);

    static const plat::com::DispatchTable<clsVell>& dispatchTable();

private:
    void cTimer_TimerTicked();
    void endCleanUp();

    plat::VBool mImBusy = plat::kFalse;
    plat::VBool mStillActive = plat::kFalse;
    int32_t mMilliseconds = 60000;
    std::shared_ptr<clsTimer> cTimer;
    std::shared_ptr<plat::com::EventSink> cTimerEvents;
};
