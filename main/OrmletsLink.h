#pragma once
// The link from a hosted main window back to the automation object that shows it: the window
// raises the host's events through it. The window holds it weakly, so that releasing the object
// is not held up by its own window.
#include <QString>
#include <cstdint>

class OrmletsLink {
public:
    virtual void RaiseRequestData(const QString& sWantThis) = 0;
    virtual void RaiseInserted(const QString& sInsertedText) = 0;
    virtual void RaiseAddingChrFavorite(const QString& si_ChrFavorite) = 0;
    // 1: the window is shown; 0: it closes.
    virtual void RaiseCLoadingUnloading(uint8_t bLdedHUnld) = 0;

protected:
    ~OrmletsLink() = default;
};
