// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/data_screen.h"
#include "datafiles/supplier_data.h"
#include "platform/command_registry.h"
#include "platform/main_window_link.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace kz::grid {
class TFilterGrid;
}

// The main window of Kolvanderig: menu, tool bar, status bar, the title
// lettering and the data screen with its quick-select lists. Every command
// of the program starts here; every window it opens comes back through the
// dialog protocol (showDialog).
namespace kz::shell {

class TForm1;

// One row of the main menu as it is built: a top-level menu, an item in the
// menu above it, a separator, or a top-level entry that is a command itself.
enum class MenuRowKind { Menu, Item, CheckItem, Separator, Command };

struct MenuRow
{
    MenuRowKind kind;
    const char *caption;    // stored caption; "&&" shows one ampersand
    const char *objectName; // the control's name and its command's; empty for menus and separators
};

// One tool-bar button: it does what its menu twin does (or its own handler).
struct ToolRow
{
    const char *caption;
    const char *hint;           // empty: none
    const char *objectName;     // "SpeedButton1" ...
    const char *menuObjectName; // the menu item it triggers, or nullptr
    void (TForm1::*handler)();  // used when there is no menu twin
    const char *icon;           // its picture in the program's resources
};

const QList<MenuRow> &mainMenuTable();
const QList<ToolRow> &toolBarTable();

// Widths outside 41..119 become 70.
int correctedToolButtonWidth(int stored);

// Top-left corners at which a picture of `picture` size is tiled over `area`
// (rows from y = 0 while y < height, copies from x = 0 while x < width);
// none for a picture without width or height.
QList<QPoint> tileOrigins(QSize picture, QSize area);

class TForm1 : public QMainWindow, public kz::MainWindowLink
{
    Q_OBJECT

public:
    // Creating the window runs FormCreate.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // ---- what the other windows call (MainWindowLink) ----------------------
    void Dateieneinlesen() override;
    void opt_speichern() override;
    bool saveOptions() override;
    int showDialog(QDialog &dialog, kz::DialogMode mode) override;
    void restoreView() override;
    void runCommand(const QString &objectName) override;
    void beginOwnDialog() override;
    void endOwnDialog() override;
    bool takeNestedDialog() override;
    // BookSettings from the active book's file; without an active book they stay.
    void readActiveBookSettings() override;
    void showStatusTexts(const QString &first, const QString &second) override;
    QWidget *widget() override { return this; }

    // The refresh after a restore from a backup.
    void RefreshMainWindow() override;
    void reloadAfterRestore() override;

    // ---- the dialog protocol -------------------------------------------------
    // Step 2 of opening: data screen and title lettering out of sight.
    void hideView();
    // Shows Panel1 for DataScreenOn 1, the lettering for 0, nothing otherwise.
    void showViewByDataScreenOn();
    // The data screen or the lettering, never both.
    void showDataScreen(bool on);
    // Places Button5 and Button6 around the middle of Panel8.
    void layOutDataScreenButtons();
    // The next data screen is built even when nothing it shows changed
    // (the data screen switched on).
    void forgetDataScreen() { m_shownDataScreen.reset(); }

    // ---- what the settings window changes at once ------------------------------
    // Panel1 takes this size and is shown.
    void setDataScreenSize(int width, int height);
    // Panel1 fills the client area (the quick select hidden) or gets the
    // stored size, centred on the screen; the view buttons and columns follow.
    void setDataScreenFitted(bool fitted);
    void setToolButtonWidth(int width);
    void fitGridColumns();

    // ---- handlers of the window's own commands ----------------------------
    void Datenbildschirmausschalten1Click();
    void Beenden1Click();
    void Stammdaten1Click();
    void SpeedButton11Click();
    void Autor1Click();
    void Internet1Click();
    void WeitereProgramme1Click();
    void AufverfgbareUpdatesprfen1Click();
    void Update1Click();
    void Info1Click();
    void ermineingeben1Click();
    void Einstellungen1Click();
    void Farbeneinstellen1Click();
    void showNews();
    void Inhalt1Click();
    void Allgemeines1Click();
    void SobeginnenSie1Click();
    void Button5Click();
    void Button6Click();

    // ---- quick select ------------------------------------------------------------
    void ListBox1Click();
    void ListBox2Click();
    void ListBox3Click();

    // ---- months of the active book: entry, table, calculation, printing -------
    // The configured printouts and their column layouts.
    void FilterGrid1DblClick();

    // ---- backup, restore and documents ----------------------------------------

    // ---- general costs and appointments ------------------------------------------
    void AllgemeineKostenlschen1Click();
    void ermineanzeigenbearbeiten1Click();

    // The help page of a context in the browser; tells the user when the
    // help folder is missing or the page cannot be opened.
    void showHelp(int context);

    // The action of a menu item by its control name, or nullptr.
    QAction *menuAction(const QString &objectName) const;
    // The registered commands of the menu.
    const kz::CommandRegistry &commands() const { return m_commands; }
    // Asks every command with an enabling rule whether it can be chosen now.
    void updateCommandStates();

    // The book settings of the active book, read at creation.
    kz::datafiles::BookSettingsRecord BookSettings;

    // Controls, named as the window's design names them.
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label18 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    std::array<QLabel *, 3> StatusPanels{};
    QFrame *Panel1 = nullptr;
    QLabel *Panel2 = nullptr;
    QFrame *Panel7 = nullptr;
    kz::grid::TFilterGrid *FilterGrid1 = nullptr;
    QFrame *Panel5 = nullptr;
    QLabel *Label21 = nullptr;
    QFrame *Panel6 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QListWidget *ListBox3 = nullptr;
    QFrame *Panel8 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QList<QToolButton *> ToolButtons;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The grid knows its final width only once the window is laid out; its
    // columns are fitted again then.
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    kz::CommandRegistry m_commands;

    class ClientArea;
    enum class RefreshKind { Full, AfterRestore };

    void FormCreate();
    void readOptions();
    void FormPaint(QPainter &painter, QWidget &area);
    void buildControls();
    void registerCommands();
    void registerOwnCommands(kz::CommandRegistry &registry);
    void buildMenu();
    void buildToolBar();
    // Centres the lettering for its font, at once when shown, else when it is next shown.
    void placeLettering();
    void placeLetteringNow();
    void fillQuickSelect();
    void applyWindowColours();
    void applyQuickSelectLook();
    void applyToolButtonWidth(int width);
    void fitColumnWidths();
    void placeDataScreen();
    // Makes the book clicked in a quick-select list the active book.
    void quickSelectClick(QListWidget *box);
    // The hooks through which the book windows reach the options and captions.
    static void installBookHooks();
    // The hooks through which the entry, table, supplier and result windows
    // take the colour record and the options.
    static void installWindowHooks();
    // The hooks of the cost and appointment windows.
    static void installHouseholdHooks();
    static void installCaptionHooks();

    // Steps the two refreshes share (1 to 5 and 7 to 14).
    void refreshCommon(RefreshKind kind);
    void setMenuCaption(const char *objectName, const QString &caption);
    void setDataScreenSwitch(bool on);
    // The data screen (MainViewMode 1) or the appointment overview (2);
    // any other mode leaves the grid as it is.
    void buildMainView();
    // The view buttons: `mode` stored and shown.
    void chooseMainView(int mode);
    void showBookDataScreen();
    void showAppointmentOverview();
    // Frame and caption panels of the data screen in the colour record's colours.
    void colourViewPanels();

    // A window shown by the protocol and not closed yet.
    struct OpenDialog
    {
        QPointer<QDialog> window;
        const QObject *identity; // still comparable while the window is destroyed
        QMetaObject::Connection destroyed;
    };

    void beginDialog(QDialog &dialog, bool watchClosing);
    void endDialog(const QObject *dialog);
    void forget(const OpenDialog &open);
    Q_SLOT void dialogDestroyed(QObject *dialog);

    ClientArea *m_client = nullptr;
    QList<OpenDialog> m_openDialogs;
    bool m_fitDataScreen = false;
    bool m_letteringPlaced = false;
    bool m_waitNoticeFitted = false;
    QColor m_windowColour;
    double m_statusPanelWidth = 0;
    // What the grid's data screen was built from and its title strip; none
    // while the grid shows something else.
    std::optional<kz::calculation::DataScreenStamp> m_shownDataScreen;
    // A restore brought the files back in this run: the exit keeps them as restored.
    bool m_restoredThisRun = false;
    QString m_dataScreenCaption;
};

// The registered main window as TForm1, or nullptr.
TForm1 *mainForm();

// The restore refresh of the file layer, on the registered main window.
void RefreshMainWindow();

} // namespace kz::shell
