// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window_link.h"

namespace kz {
namespace {
// Holds one process-wide pointer that is not owned here; setMainWindow(nullptr) clears it, and
// mainWidget then returns nullptr.
MainWindowLink *g_mainWindow = nullptr;
}

MainWindowLink *mainWindow()
{
    return g_mainWindow;
}

QWidget *mainWidget()
{
    return g_mainWindow ? g_mainWindow->widget() : nullptr;
}

void setMainWindow(MainWindowLink *link)
{
    g_mainWindow = link;
}

} // namespace kz
