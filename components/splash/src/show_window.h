#pragma once
// The show that the splash, credits, history and about objects share, each step skipped when it
// fails: the window of the last show is let go; a new one is made and `fill` hands it the object's
// values; it takes the caller's icon when that holds a picture and, in the credits and history
// windows, the background picture when there is one; it is shown owned by the caller's window when
// the modality is 0 (modeless) or 1 (modal). Any other modality leaves it unshown.
#include "info_form.h"
#include <plat/base/skip_on_failure.h>

#include <plat/base/variant.h>
#include <plat/ui/picture.h>
#include <plat/ui/window_object.h>

#include <QPointer>
#include <type_traits>

namespace Pellora {

template <class Form, class Fill>
void showNewWindow(QPointer<Form>& window, Fill fill, int32_t modality, plat::Variant& icon, const plat::Variant& owner,
                   const plat::ui::PictureRef& background = nullptr) {
    if (window) window->releaseFromObject();
    window.clear();
    plat::skipOnFailure([&] {
        auto* form = new Form;
        window = form;
        fill(*form);
    });
    plat::skipOnFailure([&] {
        if (window && plat::ui::holdsPicture(icon)) window->setSplashIcon(plat::ui::pictureFrom(icon));
    });
    if constexpr (std::is_base_of_v<InfoForm, Form>) {
        plat::skipOnFailure([&] {
            if (window && background && !background->isEmpty()) window->setBGPicture(background);
        });
    }
    plat::skipOnFailure([&] {
        if (!window || (modality != 0 && modality != 1)) return;
        window->showWindow(plat::ui::Modality(modality), plat::ui::ownerWindow(owner));
    });
}

} // namespace Pellora
