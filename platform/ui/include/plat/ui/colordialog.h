#pragma once
// The colour dialog with its 16 custom colours, behind a service that tests replace.
#include <array>
#include <cstdint>
#include <optional>
#include <plat/base/seam.h>
#include <plat/ui/export.h>

class QWidget;

namespace plat::ui {

using CustomColors = std::array<uint32_t, 16>;

class PLAT_UI_EXPORT ColorDialogs {
public:
    virtual ~ColorDialogs() = default;
    // Asks for a colour starting from `initial` (RGB &HBBGGRR). The custom colours are shown and
    // take back what the user left in them. No value when the user cancels.
    virtual std::optional<uint32_t> choose(QWidget* owner, uint32_t initial, bool fullOpen,
                                           CustomColors& customColors) = 0;
};

PLAT_UI_EXPORT Seam<ColorDialogs>& colorDialogsSeam();
inline ColorDialogs& colorDialogs() { return colorDialogsSeam().get(); }

} // namespace plat::ui
