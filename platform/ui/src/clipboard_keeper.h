#pragma once
// Inside the kit: the desktop clipboard calls this on every put; the first call arranges that
// the contents are handed on when the program ends.
namespace plat::ui::detail {
void keepClipboardAfterExit();
}
