// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout_hooks.h"

namespace kz::captions {

// Built on first use, so callers do not depend on the order of static initialisation.
LayoutHooks &layoutHooks()
{
    static LayoutHooks hooks;
    return hooks;
}

void resetLayoutHooks()
{
    // Assigning a fresh object empties all three hooks together.
    layoutHooks() = LayoutHooks{};
}

void reloadLayout()
{
    if (layoutHooks().reloadLayout)
        layoutHooks().reloadLayout();
}

void saveLayout()
{
    if (layoutHooks().saveLayout)
        layoutHooks().saveLayout();
}

} // namespace kz::captions
