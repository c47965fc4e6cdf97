#pragma once
// The property accessors that the splash, credits, history and about objects share, over the values
// they keep for their windows (window_values.h). Interface is the class's own interface, which
// declares them in its slot order; these only implement them.
#include "window_values.h"

#include <plat/base/variant.h>
#include <plat/ui/picture_ref.h>

namespace Pellora {

// The owner hand-over and the title values, which every object starts with the library's colours.
template <class Interface, class Values>
class TitleProperties : public Interface {
public:
    TitleProperties() { static_cast<TitleValues&>(values_) = defaultTitleValues(); }

    plat::Variant gm_Me_Passer() override { return gmMePasser_; }
    void setGm_Me_Passer(const plat::Variant& value) override { gmMePasser_ = value; }
    int32_t TitleNameTriShadowColor() override { return values_.TitleNameTriShadowColor; }
    void setTitleNameTriShadowColor(int32_t value) override { values_.TitleNameTriShadowColor = value; }
    int32_t TitleNameShadowColor() override { return values_.TitleNameShadowColor; }
    void setTitleNameShadowColor(int32_t value) override { values_.TitleNameShadowColor = value; }
    int32_t TitleNameForeColor() override { return values_.TitleNameForeColor; }
    void setTitleNameForeColor(int32_t value) override { values_.TitleNameForeColor = value; }
    int32_t VersionalShadowColor() override { return values_.VersionalShadowColor; }
    void setVersionalShadowColor(int32_t value) override { values_.VersionalShadowColor = value; }
    int32_t VersionalForeColor() override { return values_.VersionalForeColor; }
    void setVersionalForeColor(int32_t value) override { values_.VersionalForeColor = value; }
    int32_t SplashBackColor() override { return values_.SplashBackColor; }
    void setSplashBackColor(int32_t value) override { values_.SplashBackColor = value; }
    int32_t LineEtchedShadowColor() override { return values_.LineEtchedShadowColor; }
    void setLineEtchedShadowColor(int32_t value) override { values_.LineEtchedShadowColor = value; }
    int32_t LineEtchedForeColor() override { return values_.LineEtchedForeColor; }
    void setLineEtchedForeColor(int32_t value) override { values_.LineEtchedForeColor = value; }
    QString Versional() override { return values_.Versional; }
    void setVersional(const QString& value) override { values_.Versional = value; }
    QString TitleName() override { return values_.TitleName; }
    void setTitleName(const QString& value) override { values_.TitleName = value; }
    QString MidiFileName() override { return values_.MidiFileName; }
    void setMidiFileName(const QString& value) override { values_.MidiFileName = value; }
    QString WaveFileName() override { return values_.WaveFileName; }
    void setWaveFileName(const QString& value) override { values_.WaveFileName = value; }
    plat::VBool SoundsOnOff() override { return values_.SoundsOnOff; }
    void setSoundsOnOff(plat::VBool value) override { values_.SoundsOnOff = value; }

protected:
    Values values_;
    plat::Variant gmMePasser_;
};

// The credits, history and about objects add the background picture, its place and the icon's
// clicks. The picture's setter is each class's own: the interfaces spell its name differently.
template <class Interface, class Values = InfoValues>
class InfoProperties : public TitleProperties<Interface, Values> {
public:
    plat::ui::PictureRef theBGPicture() override { return theBGPicture_; }
    int32_t BGPTop() override { return this->values_.BGPTop; }
    void setBGPTop(int32_t value) override { this->values_.BGPTop = value; }
    int32_t BGPLeft() override { return this->values_.BGPLeft; }
    void setBGPLeft(int32_t value) override { this->values_.BGPLeft = value; }
    int16_t IconClicks() override { return this->values_.IconClicks; }
    void setIconClicks(int16_t value) override { this->values_.IconClicks = value; }
    plat::VBool OnLoad() override { return this->values_.OnLoad; }
    void setOnLoad(plat::VBool value) override { this->values_.OnLoad = value; }

protected:
    plat::ui::PictureRef theBGPicture_;
};

} // namespace Pellora
