// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu and tool bar, kept as tables and built by one
// routine each, and the commands behind them: each windows library registers
// its own; a row without a registered command is shown disabled.
#include "shell/main_window.h"

#include "calculation/windows/calculation_commands.h"
#include "captions/windows/caption_commands.h"
#include "charts/windows/chart_commands.h"
#include "datafiles/windows/book_commands.h"
#include "household/windows/household_commands.h"
#include "platform/command_registry.h"
#include "printing/windows/print_commands.h"
#include "records/windows/record_commands.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace kz::shell {

namespace {

using K = MenuRowKind;

} // namespace

// The order of the rows is the structure: items and separators belong to the nearest Menu row
// above them, and Command rows stand on the bar itself. The first row has to be a Menu, since
// buildMenu has no menu to add to before it. The third column has to match the name under which a
// command is registered, letter for letter; the odd spellings are therefore part of the key.
const QList<MenuRow> &mainMenuTable()
{
    // Built once, on the first call, and then shared, so the returned reference stays good for
    // later callers. A doubled ampersand in a caption shows as a single one, because Qt takes a
    // lone one as the mark of a shortcut key: "Stammdaten && Passwort" reads "Stammdaten &
    // Passwort".
    static const QList<MenuRow> rows = {
        {K::Menu, "Dateneingaben", ""},
        {K::Item, "Kolvanderigdaten erfassen", "Datenerweitern1"},
        {K::Separator, "-", ""},
        {K::Item, "Allgemeine Kosten erfassen", "Erfassenweitererjhrlicherkosten1"},

        {K::Menu, "Datei", ""},
        {K::Item, "Kolvanderigbuch wechseln", "Dateiwechseln1"},
        {K::Separator, "-", ""},
        {K::Item, "Neues Kolvanderigbuch anlegen", "Dateianlegen1"},
        {K::Separator, "-", ""},
        {K::Item, "Kolvanderigbuch löschen", "Datendateilschen1"},
        {K::Separator, "-", ""},
        {K::Item, "Allgemeine Kosten löschen", "AllgemeineKostenlschen1"},
        {K::Separator, "-", ""},
        {K::Item, "Kolvanderigbuch umbenennen", "Energielisteumbenennen1"},
        {K::Separator, "-", ""},
        {K::Item, "Programm beenden", "Beenden1"},

        {K::Menu, "Bearbeiten", ""},
        {K::Item, "Kolvanderigbuch bearbeiten", "Datenbearbeiten1"},
        {K::Separator, "-", ""},
        {K::Item, "Allgemeine Kosten bearbeiten ", "AllgemeineKostenbearbeiten1"},

        {K::Menu, "Berechnen", ""},
        {K::Item, "Kolvanderigbuch berechnen", "Daten_berechnen"},
        {K::Item, "Gesamtberechnung nach Jahren", "gesamtberechnung1"},
        {K::Item, "Gesamtberechnung nach Jahr und Monaten", "AlleDateienvergleichen1"},
        {K::Item, "Gesamtberechnung nach Jahr und Monaten für Abwasser",
         "GesamtberechnungnachJahrundMonatenfrAbwasser1"},
        {K::Item, "Energierechner", "Energierechner1"},
        {K::Separator, "-", ""},
        {K::Item, "Allgemein Gesamt berechnen", "AllgemeinGesamtberechnen1"},

        {K::Menu, "Termine", ""},
        {K::Item, "Termine erfassen", "ermineerfassen1"},
        {K::Item, "Termine anzeigen/bearbeiten", "ermineanzeigenbearbeiten1"},
        {K::Item, "Termin für Zählerablesen eingeben", "ermineingeben1"},

        {K::Menu, "Suchen", ""},
        {K::Item, "Energie suchen", "Energiesuchen1"},
        {K::Item, "Allgem. Kosten suchen", "AllgemKostensuchen1"},

        {K::Menu, "Diagramm", ""},
        {K::Item, "Diagramm aufrufen", "Diagrammaufrufen1"},
        {K::Separator, "-", ""},
        {K::Item, "Diagrammauswahl", "Diagrammauswahl1"},

        {K::Command, "Dokumente scannen", "Dokumentescannen1"},

        {K::Menu, "Drucken", ""},
        {K::Item, "Kolvanderigbuch berechnen drucken", "berechendrucken1"},
        {K::Item, "Kolvanderigbuch Gesamtberechnen drucken", "Haushaltsbuchberechnendrucken1"},
        {K::Separator, "-", ""},
        {K::Item, "Kolvanderig Ausdruck", "KolvanderigAllgemeindruck1"},
        {K::Item, "Kolvanderig Ausdruck konfigurieren", "Kolvanderig_druckkonfigurieren1"},
        {K::Separator, "-", ""},
        {K::Item, "Allgemeine Kosten drucken", "AllgemeineKostendrucken1"},
        {K::Item, "Allgemeindruck konfigurieren", "Allgemeindruckkonfigurieren1"},
        {K::Separator, "-", ""},
        {K::Item, "Termine drucken", "erminedrucken1"},
        {K::Separator, "-", ""},
        {K::Item, "Druckeroptionen", "Druckereinstellungen1"},

        {K::Menu, "Sonstiges", ""},
        {K::Item, "Stammdaten && Passwort", "Stammdaten1"},
        {K::Separator, "-", ""},
        {K::Item, "Stammdaten Energie", "StammdatenEnergie1"},
        {K::Item, "Eingabefeldbezeichnung Stammdaten Energie", "EingabefeldbeschreibungEnergie1"},
        {K::Separator, "-", ""},
        {K::Item, "Einstellungen", "Einstellungen1"},
        {K::Item, "Dezimalstellen festlegen", "EinstellungNachkommastellen1"},
        {K::Item, "Eingabefeldbezeichnung Kolvanderig", "EingabefeldbeschreibungKolvanderig1"},
        {K::Item, "Eingabefeldbezeichnung  für allgemeine  Ausgaben ändern",
         "EingabefeldbeschreibungenfrjhrlicheAusgaben1"},
        {K::Separator, "-", ""},
        {K::CheckItem, "Datenbildschirm ausschalten", "Datenbildschirmausschalten1"},
        {K::Separator, "-", ""},
        {K::Item, "Datensicherung/Wiederherstellung", "Datensicherung1"},
        {K::Separator, "-", ""},
        {K::Item, "Farben && Schriften einstellen", "Farbeneinstellen1"},
        {K::Separator, "-", ""},
        {K::Item, "Auf verfügbare Updates prüfen", "AufverfgbareUpdatesprfen1"},
        {K::Separator, "-", ""},
        {K::Item, "Autor", "Autor1"},
        {K::Item, "Internet", "Internet1"},
        {K::Item, "Weitere Programme des Autors", "WeitereProgramme1"},

        {K::Command, "Update", "Update1"},

        {K::Menu, "Hilfe", ""},
        {K::Item, "Inhalt", "Inhalt1"},
        {K::Item, "Allgemeines ", "Allgemeines1"},

        {K::Command, "So beginnen Sie", "SobeginnenSie1"},
        {K::Command, "Info", "Info1"},
    };
    return rows;
}

// A row either names a menu command, whose action the button then follows, or gives a handler of
// the window; the other column is nullptr. buildToolBar looks at the menu name first, so a handler
// beside a name would not be used. Each name given has to appear in mainMenuTable. The captions
// are no key, as "Berechnen" stands here twice.
const QList<ToolRow> &toolBarTable()
{
    static const QList<ToolRow> rows = {
        {"Eingaben", "Daten eingeben", "SpeedButton1", "Datenerweitern1", nullptr, ":/icons/eingaben.png"},
        {"Termine", "", "SpeedButton17", "ermineerfassen1", nullptr, ":/icons/termine.png"},
        {"Energie", "Datensatz bearbeiten", "SpeedButton2", "Datenbearbeiten1", nullptr, ":/icons/energie.png"},
        {"Allgemein", "", "SpeedButton13", "AllgemeineKostenbearbeiten1", nullptr, ":/icons/allgemein.png"},
        {"Wechseln", "", "SpeedButton14", "Dateiwechseln1", nullptr, ":/icons/wechseln.png"},
        {"Suchen", "Daten suchen", "SpeedButton3", "Energiesuchen1", nullptr, ":/icons/suchen.png"},
        {"Scannen", "", "SpeedButton16", "Dokumentescannen1", nullptr, ":/icons/scannen.png"},
        {"Berechnen", "Daten berechnen", "SpeedButton5", "Daten_berechnen", nullptr, ":/icons/berechnen.png"},
        {"Gesamt", "Gesamt berechnen", "SpeedButton4", "gesamtberechnung1", nullptr, ":/icons/gesamt.png"},
        {"Diagramm", "Daten als Chart anzeigen", "SpeedButton6", "Diagrammaufrufen1", nullptr, ":/icons/diagramm.png"},
        {"Berechnen", "Daten Berechnen auf den Drucker ausgeben", "SpeedButton8", "berechendrucken1", nullptr,
         ":/icons/drucken.png"},
        {"€/Gesamt", "Gesamt berechnen auf den Drucker ausgeben", "SpeedButton7", "Haushaltsbuchberechnendrucken1",
         nullptr, ":/icons/gesamt_drucken.png"},
        {"Datei", "Datendatei drucken", "SpeedButton9", "KolvanderigAllgemeindruck1", nullptr, ":/icons/datei.png"},
        {"Einstellungen", "", "SpeedButton15", "Einstellungen1", nullptr, ":/icons/einstellungen.png"},
        {"Gestalten", "Bildschirmfarben einstellen", "SpeedButton10", "Farbeneinstellen1", nullptr,
         ":/icons/gestalten.png"},
        {"Backup", "", "SpeedButton12", "Datensicherung1", nullptr, ":/icons/backup.png"},
        {"Beenden", "Programm beenden", "SpeedButton11", nullptr, &TForm1::SpeedButton11Click, ":/icons/beenden.png"},
    };
    return rows;
}

// The commands of the main window itself: they work on its view, its state
// or the windows only it shows.
void TForm1::registerOwnCommands(kz::CommandRegistry &registry)
{
    // Every method in the table takes nothing and returns nothing, so one pointer type and one
    // wrapping lambda serve them all.
    struct OwnCommand
    {
        // Has to equal the object name of a menu row, otherwise that row finds no command and
        // stays disabled.
        const char *objectName;
        const char *handler;
        void (TForm1::*method)();
    };
    // Holds only names and member pointers, no window; the loop below adds the window when it
    // wraps each entry.
    static const OwnCommand own[] = {
        {"AllgemeineKostenlschen1", "AllgemeineKostenlschen1Click", &TForm1::AllgemeineKostenlschen1Click},
        {"Beenden1", "Beenden1Click", &TForm1::Beenden1Click},
        {"ermineanzeigenbearbeiten1", "ermineanzeigenbearbeiten1Click", &TForm1::ermineanzeigenbearbeiten1Click},
        {"ermineingeben1", "ermineingeben1Click", &TForm1::ermineingeben1Click},
        {"Stammdaten1", "Stammdaten1Click", &TForm1::Stammdaten1Click},
        {"Einstellungen1", "Einstellungen1Click", &TForm1::Einstellungen1Click},
        {"Datenbildschirmausschalten1", "Datenbildschirmausschalten1Click", &TForm1::Datenbildschirmausschalten1Click},
        {"AufverfgbareUpdatesprfen1", "AufverfgbareUpdatesprfen1Click", &TForm1::AufverfgbareUpdatesprfen1Click},
        {"Autor1", "Autor1Click", &TForm1::Autor1Click},
        {"Internet1", "Internet1Click", &TForm1::Internet1Click},
        {"WeitereProgramme1", "WeitereProgramme1Click", &TForm1::WeitereProgramme1Click},
        {"Update1", "Update1Click", &TForm1::Update1Click},
        {"Inhalt1", "Inhalt1Click", &TForm1::Inhalt1Click},
        {"Allgemeines1", "Allgemeines1Click", &TForm1::Allgemeines1Click},
        {"SobeginnenSie1", "SobeginnenSie1Click", &TForm1::SobeginnenSie1Click},
        {"Info1", "Info1Click", &TForm1::Info1Click},
        {"Farbeneinstellen1", "Farbeneinstellen1Click", &TForm1::Farbeneinstellen1Click},
    };
    // Each lambda keeps its own copy of the member pointer and calls it on this window, which is
    // why the link passed to it goes unused. The registry must not outlive the window;
    // registerCommands passes the window's own m_commands.
    for (const OwnCommand &command : own)
        registry.add({QString::fromLatin1(command.objectName),
                      QString::fromLatin1(command.handler),
                      [this, method = command.method](MainWindowLink &) { (this->*method)(); },
                      {}});
}

// Has to run before buildMenu, which looks each row up in m_commands once to enable and connect
// it. A command registered after that would leave its menu item disabled and without a connection.
void TForm1::registerCommands()
{
    registerOwnCommands(m_commands);
    datafiles::registerBookCommands(m_commands);
    captions::registerCaptionCommands(m_commands);
    records::registerRecordCommands(m_commands);
    calculation::registerCalculationCommands(m_commands);
    charts::registerChartCommands(m_commands);
    printing::registerPrintCommands(m_commands);
    household::registerHouseholdCommands(m_commands);
}

// Starts a command by its name without going through the menu. An unknown name does nothing. The
// enabling rule is not asked here, so a command whose menu item is disabled at the moment still
// runs.
void TForm1::runCommand(const QString &objectName)
{
    if (const kz::Command *command = m_commands.find(objectName))
        command->run(*this);
}

// Touches only commands that have an enabling rule; the others keep the state buildMenu gave them.
// refreshCommon calls this as its last step, when the active medium is already set, so the rules
// see the new book.
void TForm1::updateCommandStates()
{
    // A command without a menu item is passed over. Tool buttons need no step of their own: they
    // listen to the changed signal of their menu action.
    for (const kz::Command &command : m_commands.commands())
        if (command.enabled)
            if (QAction *action = menuAction(command.objectName))
                action->setEnabled(m_commands.isEnabled(command.objectName));
}

// Searches the menus below the bar as well as the bar itself, by the object names that buildMenu
// sets. The result is nullptr for an unknown name or before the menu is built. Names have to be
// unique, as the first match is returned.
QAction *TForm1::menuAction(const QString &objectName) const
{
    return menuBar()->findChild<QAction *>(objectName);
}

// Goes through the table once, with the commands already registered and the tool bar not yet
// built, because buildToolBar takes its enabled states from the actions made here.
void TForm1::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The menu that receives items and separators, empty until the first Menu row. A Command row
    // leaves it as it is, so an item placed directly after "Dokumente scannen" would land in
    // "Diagramm", the menu before it.
    QMenu *menu = nullptr;
    for (const MenuRow &row : mainMenuTable()) {
        const QString caption = QString::fromUtf8(row.caption);
        if (row.kind == MenuRowKind::Menu) {
            menu = bar->addMenu(caption);
            continue;
        }
        if (row.kind == MenuRowKind::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = row.kind == MenuRowKind::Command ? bar->addAction(caption) : menu->addAction(caption);
        const QString name = QString::fromLatin1(row.objectName);
        // menuAction finds the action by this name, and through it the refresh, the enabling rules
        // and the tool bar do too.
        action->setObjectName(name);
        // Enabling rules are asked by every refresh.
        const kz::Command *command = m_commands.find(name);
        // Disabled both when no command is registered and when a registered one has nothing to
        // run.
        action->setEnabled(command && command->run);
        if (row.kind == MenuRowKind::CheckItem) {
            // The mark starts set to go with the row's caption, which offers to switch the data
            // screen off. From then on setDataScreenSwitch changes mark and caption together.
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The lambda keeps a copy of the name and looks the command up again on each trigger, so
        // it holds no pointer into the registry that later additions could make invalid. A row
        // without a command gets no connection.
        if (command)
            connect(action, &QAction::triggered, this, [this, name] {
                if (const kz::Command *registered = m_commands.find(name))
                    registered->run(*this);
            });
    }
    // Shown by the refresh for water books with waste water only.
    menuAction(QStringLiteral("GesamtberechnungnachJahrundMonatenfrAbwasser1"))->setVisible(false);
}

// Needs the finished menu: a button with a menu name copies the state of that action and triggers
// it, so both ways to a command behave alike.
void TForm1::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(76);
    ToolBar1->setIconSize(QSize(32, 32));
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    // Where Tahoma is missing a face of similar width keeps the captions whole.
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    // In pixels, like the fixed heights of bar and buttons, so the caption keeps its proportion to
    // them whatever the resolution of the screen.
    font.setPixelSize(11);
    for (const ToolRow &row : toolBarTable()) {
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(row.objectName));
        button->setText(QString::fromUtf8(row.caption));
        button->setToolTip(QString::fromUtf8(row.hint));
        button->setIcon(QIcon(QString::fromLatin1(row.icon)));
        // A tool button shows only its icon by default; the caption has to be asked for.
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFont(font);
        // The bar is 76 pixels high, which leaves 76 - 65 = 11 pixels for its margins and frame.
        // Change both heights together.
        button->setFixedHeight(65);
        if (row.menuObjectName) {
            // Used without a test for nullptr, so a name missing from mainMenuTable would crash
            // here at the start.
            QAction *twin = menuAction(QString::fromLatin1(row.menuObjectName));
            // The signal connected next reports only later changes, so the present state has to be
            // copied once.
            button->setEnabled(twin->isEnabled());
            // The signal comes for any change of the action, a new caption included. When the
            // refresh renames "Datenerweitern1" for the medium, the button "Eingaben" gets its
            // enabled state set again and keeps its own caption.
            connect(twin, &QAction::changed, button, [button, twin] { button->setEnabled(twin->isEnabled()); });
            // Triggering the action instead of running the command keeps the menu's rule in force,
            // as a disabled action does not fire.
            connect(button, &QToolButton::clicked, twin, &QAction::trigger);
        } else {
            // Only "Beenden" comes this way; it calls its own method, not the menu's Beenden1. A
            // row without a menu name must give a handler.
            connect(button, &QToolButton::clicked, this, row.handler);
        }
        ToolBar1->addWidget(button);
        // Added in table order. The buttons belong to the tool bar, and this list only points to
        // them.
        ToolButtons << button;
    }
}

} // namespace kz::shell
