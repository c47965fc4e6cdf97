#include <plat/ui/image_list_control.h>

namespace plat::ui {

// Builds the script-facing table once, on first use: type name ImageList and a read-only Count.
const com::DispatchTable<ImageListControl>& ImageListControl::dispatchTable() {
    static const auto table =
        com::DispatchTable<ImageListControl>().typeName("ImageList").get("Count", &ImageListControl::count);
    return table;
}

} // namespace plat::ui
