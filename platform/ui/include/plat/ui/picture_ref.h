#pragma once
// A shared picture object (see <plat/ui/picture.h>), named where the whole picture is not needed.
#include <memory>

namespace plat::ui {

class Picture;
using PictureRef = std::shared_ptr<Picture>;

} // namespace plat::ui
