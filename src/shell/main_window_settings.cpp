// SPDX-License-Identifier: GPL-3.0-or-later
// The settings command and what the settings window changes on the main
// window while it is open.
#include "datafiles/options_record.h"
#include "shell/colour_owner.h"
#include "shell/main_window.h"
#include "shell/settings_window.h"
#include "shell/shell_state.h"

#include "grid/windows/filter_grid.h"

#include <QFrame>

namespace kz::shell {

void TForm1::Einstellungen1Click()
{
    auto *window = findChild<TEinst *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TEinst(this);
    window->prepare();
    showDialog(*window, kz::DialogMode::ModalKeepView);
    // The window leaves DialogOpen at 1, as it always did.
    shellState().DialogOpen = 1;
}

void TForm1::Farbeneinstellen1Click()
{
    auto *window = findChild<TFarbe *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TFarbe(this);
    window->prepare();
    showDialog(*window, kz::DialogMode::Modal);
}

void TForm1::setDataScreenSize(int width, int height)
{
    Panel1->show();
    Panel1->resize(width, height);
}

void TForm1::setDataScreenFitted(bool fitted)
{
    kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    o.setFitDataScreen(fitted ? 1 : 0);
    placeDataScreen();
    layOutDataScreenButtons();
    fitGridColumns();
}

void TForm1::setToolButtonWidth(int width)
{
    applyToolButtonWidth(width);
}

void TForm1::fitGridColumns()
{
    FilterGrid1->ColSetMaxWidths(false, false, true);
}

} // namespace kz::shell
