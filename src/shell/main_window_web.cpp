// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands of the maker's contact data, web site and
// updates, the About and other-programs windows, and the reminder set-up.
#include "shell/about_windows.h"
#include "shell/main_window.h"
#include "shell/reminder_setup_window.h"
#include "shell/shell_state.h"
#include "shell/web_commands.h"

#include "platform/dialogs.h"

namespace kz::shell {

namespace {

// The window of a class the start-up made, or one made now.
template <typename Window> Window &ownedWindow(TForm1 &form)
{
    auto *window = form.findChild<Window *>(QString(), Qt::FindDirectChildrenOnly);
    return window ? *window : *new Window(&form);
}

} // namespace

void TForm1::Autor1Click()
{
    shellState().DialogOpen = 1;
    hideView();
    kz::ui::information(authorInformation(), {}, this);
    restoreView();
    Dateieneinlesen();
}

// The view comes back; DialogOpen stays 1 as the command always left it.
void TForm1::Internet1Click()
{
    shellState().DialogOpen = 1;
    hideView();
    askAndOpenWebsite(this);
    restoreView();
    shellState().DialogOpen = 1;
}

void TForm1::WeitereProgramme1Click()
{
    TProgramm &window = ownedWindow<TProgramm>(*this);
    window.prepare();
    showDialog(window, kz::DialogMode::Modal);
}

// New versions come from the download page in the browser: nothing in the
// data folder is ever started.
void TForm1::AufverfgbareUpdatesprfen1Click()
{
    openDownloadPage();
    close();
}

void TForm1::Update1Click()
{
    AufverfgbareUpdatesprfen1Click();
}

void TForm1::Info1Click()
{
    TInv &window = ownedWindow<TInv>(*this);
    window.Internet1Click = [this] { Internet1Click(); };
    window.WeitereProgramme1Click = [this] { WeitereProgramme1Click(); };
    window.AufverfgbareUpdatesprfen1Click = [this] { AufverfgbareUpdatesprfen1Click(); };
    window.prepare();
    showDialog(window, kz::DialogMode::Modal);
}

void TForm1::ermineingeben1Click()
{
    TForm3 &window = ownedWindow<TForm3>(*this);
    window.prepare();
    showDialog(window, kz::DialogMode::Modal);
}

} // namespace kz::shell
