#pragma once
// The windows a Pellora window may be handed as its owner through gm_Me_Passer, and what each
// gives: only a window object of a window that still exists owns the new window.
#include <plat/base/variant.h>
#include <plat/ui/form.h>
#include <plat/ui/window_handle.h>
#include <plat/ui/window_object.h>

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace pellora_tests {

struct OwnerCase {
    const char* what;
    std::optional<plat::Variant> passer; // nullopt: never set
    bool owned;
};

struct OwnerTable {
    std::unique_ptr<plat::ui::Form> owner; // shown
    std::vector<OwnerCase> cases;
};

inline OwnerTable ownerTable() {
    OwnerTable table;
    table.owner = std::make_unique<plat::ui::Form>();
    table.owner->show();
    auto gone = std::make_unique<plat::ui::Form>();
    const plat::Variant goneObject = plat::ui::windowObject(gone.get());
    gone.reset();
    table.cases = {
        {"never set", std::nullopt, false},
        {"Nothing", plat::Variant::nothing(), false},
        {"a number", plat::Variant(int32_t(plat::ui::windowHandle(table.owner.get()))), false},
        {"a window object", plat::ui::windowObject(table.owner.get()), true},
        {"a window that is gone", goneObject, false},
    };
    return table;
}

// The window is shown, owned by the table's owner or by none.
inline void expectOwner(QWidget* window, const OwnerTable& table, bool owned) {
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    QWindow* parent = window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
    EXPECT_EQ(parent, owned ? table.owner->windowHandle() : nullptr);
}

} // namespace pellora_tests
