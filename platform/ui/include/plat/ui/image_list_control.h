#pragma once
// An image-list control on a form (type name "ImageList"): it shows nothing itself and gives other
// controls of its form their pictures, by number from 1 or by key (exact letter case).
#include <plat/com/dispatch_table.h>
#include <plat/ui/imagelist.h>

#include <memory>
#include <plat/ui/export.h>

namespace plat::ui {

class PLAT_UI_EXPORT ImageListControl : public com::Dispatch<ImageListControl> {
public:
    explicit ImageListControl(QSize imageSize = QSize(16, 16)) : images_(imageSize) {}
    static std::shared_ptr<ImageListControl> create(QSize imageSize = QSize(16, 16)) {
        return std::make_shared<ImageListControl>(imageSize);
    }

    ImageList& images() { return images_; }
    const ImageList& images() const { return images_; }

    static const com::DispatchTable<ImageListControl>& dispatchTable();

private:
    int32_t count() { return images_.count(); }

    ImageList images_;
};

} // namespace plat::ui
