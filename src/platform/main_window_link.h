// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;
class QString;
class QWidget;

// What a dialog may ask of the main window. The main window implements it and
// registers itself; windows of the subsystems reach it only through here, so
// they never include the main window.
namespace kz {

// How a command shows its window (the main window's dialog protocol).
enum class DialogMode {
    Modal,          // hide the data screen and lettering, set DialogOpen, run modally, restore
    ModalKeepView,  // run modally without hiding anything and without the flag
    Modeless,       // hide the view, set DialogOpen, show without waiting; restore on close
    ModelessNoFlag, // show without waiting, flag and view untouched
};

class MainWindowLink
{
public:
    virtual ~MainWindowLink() = default;
    // Re-reads the active book and rebuilds status bar, menu captions and view.
    virtual void Dateieneinlesen() = 0;
    // The refresh after a restore from a backup: every file may have changed.
    virtual void RefreshMainWindow() { Dateieneinlesen(); }
    // After a restore: every settings file read again and the window built
    // again as at a start, so nothing held from before is written over what
    // the restore brought back.
    virtual void reloadAfterRestore() { RefreshMainWindow(); }
    // Writes the options file from the options in memory.
    virtual void opt_speichern() = 0;
    // The same, telling whether the file was written (a failure is shown).
    virtual bool saveOptions()
    {
        opt_speichern();
        return true;
    }
    // Shows a dialog by the protocol; for modal modes returns its result.
    virtual int showDialog(QDialog &dialog, DialogMode mode) = 0;
    // Shows the data screen or the title lettering, by the options.
    virtual void restoreView() = 0;
    // Runs the registered command of a menu row ("EinstellungNachkommastellen1")
    // as a click on the row would.
    virtual void runCommand(const QString &objectName) { (void)objectName; }
    // Around a window that runs its own loop: the dialog flag up and the view
    // out of sight, then the flag down and the view back.
    virtual void beginOwnDialog() {}
    virtual void endOwnDialog() {}
    // Whether the window now closing was opened from inside another dialog
    // (that dialog then refreshes the main window); the mark is cleared.
    virtual bool takeNestedDialog() { return false; }
    // Reads the active book's settings into the main window's copy.
    virtual void readActiveBookSettings() {}
    // Puts the two texts into the first two panels of the status bar.
    virtual void showStatusTexts(const QString &first, const QString &second)
    {
        (void)first;
        (void)second;
    }
    virtual QWidget *widget() = 0;
};

// The registered main window, or nullptr (in tests of single windows).
MainWindowLink *mainWindow();
void setMainWindow(MainWindowLink *link);
// The main window's widget, the owner of the windows it opens, or nullptr.
QWidget *mainWidget();

} // namespace kz
