// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <functional>

// What the caption routines ask of the column-layout editor of the configured
// book printouts, which lies above them. The layout editor fills these when it
// is made; an empty hook does nothing.
namespace kz::captions {

struct LayoutHooks
{
    // The active medium's column layout read again (its field choices follow
    // the new print names) and written back: after a caption save.
    std::function<void()> reloadLayout;
    // The photovoltaics column layout in memory written back.
    std::function<void()> saveLayout;
    // The photovoltaics captions as the field choices of every layout row:
    // slots 1, 2, 3, 13 to 20 and an empty entry. They replace the lists.
    std::function<void(const QStringList &fields)> photovoltaicsFields;
};

LayoutHooks &layoutHooks();
void resetLayoutHooks();

// The calls, each doing nothing while its hook is empty.
void reloadLayout();
void saveLayout();

} // namespace kz::captions
