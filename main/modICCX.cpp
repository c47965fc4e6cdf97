#include "modICCX.h"

void InitCommonControlsSafe(int32_t flags) {
    // The toolbar, status bar and the other common controls are widgets of the desktop kit,
    // which need no registration of window classes: there is nothing to make ready here, and
    // nothing that could fail. The call stays so that start-up keeps its order.
    (void)flags;
}
