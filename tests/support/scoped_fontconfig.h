#pragma once
// A fontconfig configuration of the test faces plus rules of a test's own, current while the
// object lives (the one in force before comes back after). Qt's font database is not reloaded:
// it changes what fontconfig answers, not what Qt has already listed.
#include <QByteArray>
#include <QtGlobal>
#include <fontconfig/fontconfig.h>

namespace testfonts {

class ScopedFontConfig {
public:
    explicit ScopedFontConfig(const QByteArray& rules) {
        before_ = FcConfigReference(nullptr);
        FcConfig* config = FcConfigCreate();
        const QByteArray faces = qgetenv("ORMLET_BUILD_DIR") + "/tests/fonts/faces";
        const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"
                               "<fontconfig><dir>" +
                               faces + "</dir>" + rules + "</fontconfig>";
        ok_ = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.constData()), FcTrue) &&
              FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
        FcConfigDestroy(config); // the current configuration holds its own reference
    }
    ~ScopedFontConfig() {
        FcConfigSetCurrent(before_);
        FcConfigDestroy(before_);
    }
    ScopedFontConfig(const ScopedFontConfig&) = delete;
    ScopedFontConfig& operator=(const ScopedFontConfig&) = delete;

    bool ok() const { return ok_; }

private:
    FcConfig* before_ = nullptr;
    bool ok_ = false;
};

} // namespace testfonts
