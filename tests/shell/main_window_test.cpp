// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as its creation leaves it: menu, tool bar, the corrected
// tool-button width, help, keys, painting and the data-screen switch.
#include "main_window_fixture.h"

#include "datafiles/options_record.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::test::intAt;
using kz::test::MainWindowTest;
using kz::test::putInt;

// The main menu as the window's design lists it: "menu|caption|control",
// "menu|-" for a separator, "|caption|control" for a top-level command.
// "*" marks a caption the options or the refresh replace.
const QStringList kMenu = {
    u"Dateneingaben|*|Datenerweitern1"_s,
    u"Dateneingaben|-"_s,
    u"Dateneingaben|Allgemeine Kosten erfassen|Erfassenweitererjhrlicherkosten1"_s,
    u"Datei|Kolvanderigbuch wechseln|Dateiwechseln1"_s,
    u"Datei|-"_s,
    u"Datei|Neues Kolvanderigbuch anlegen|Dateianlegen1"_s,
    u"Datei|-"_s,
    u"Datei|Kolvanderigbuch löschen|Datendateilschen1"_s,
    u"Datei|-"_s,
    u"Datei|Allgemeine Kosten löschen|AllgemeineKostenlschen1"_s,
    u"Datei|-"_s,
    u"Datei|Kolvanderigbuch umbenennen|Energielisteumbenennen1"_s,
    u"Datei|-"_s,
    u"Datei|Programm beenden|Beenden1"_s,
    u"Bearbeiten|Kolvanderigbuch bearbeiten|Datenbearbeiten1"_s,
    u"Bearbeiten|-"_s,
    u"Bearbeiten|Allgemeine Kosten bearbeiten |AllgemeineKostenbearbeiten1"_s,
    u"Berechnen|Kolvanderigbuch berechnen|Daten_berechnen"_s,
    u"Berechnen|Gesamtberechnung nach Jahren|gesamtberechnung1"_s,
    u"Berechnen|Gesamtberechnung nach Jahr und Monaten|AlleDateienvergleichen1"_s,
    u"Berechnen|Gesamtberechnung nach Jahr und Monaten für Abwasser|GesamtberechnungnachJahrundMonatenfrAbwasser1"_s,
    u"Berechnen|Energierechner|Energierechner1"_s,
    u"Berechnen|-"_s,
    u"Berechnen|Allgemein Gesamt berechnen|AllgemeinGesamtberechnen1"_s,
    u"Termine|Termine erfassen|ermineerfassen1"_s,
    u"Termine|Termine anzeigen/bearbeiten|ermineanzeigenbearbeiten1"_s,
    u"Termine|Termin für Zählerablesen eingeben|ermineingeben1"_s,
    u"Suchen|Energie suchen|Energiesuchen1"_s,
    u"Suchen|Allgem. Kosten suchen|AllgemKostensuchen1"_s,
    u"Diagramm|Diagramm aufrufen|Diagrammaufrufen1"_s,
    u"Diagramm|-"_s,
    u"Diagramm|Diagrammauswahl|Diagrammauswahl1"_s,
    u"|Dokumente scannen|Dokumentescannen1"_s,
    u"Drucken|Kolvanderigbuch berechnen drucken|berechendrucken1"_s,
    u"Drucken|Kolvanderigbuch Gesamtberechnen drucken|Haushaltsbuchberechnendrucken1"_s,
    u"Drucken|-"_s,
    u"Drucken|Kolvanderig Ausdruck|KolvanderigAllgemeindruck1"_s,
    u"Drucken|Kolvanderig Ausdruck konfigurieren|Kolvanderig_druckkonfigurieren1"_s,
    u"Drucken|-"_s,
    u"Drucken|Allgemeine Kosten drucken|AllgemeineKostendrucken1"_s,
    u"Drucken|Allgemeindruck konfigurieren|Allgemeindruckkonfigurieren1"_s,
    u"Drucken|-"_s,
    u"Drucken|Termine drucken|erminedrucken1"_s,
    u"Drucken|-"_s,
    u"Drucken|Druckeroptionen|Druckereinstellungen1"_s,
    u"Sonstiges|Stammdaten && Passwort|Stammdaten1"_s,
    u"Sonstiges|-"_s,
    u"Sonstiges|*|StammdatenEnergie1"_s,
    u"Sonstiges|*|EingabefeldbeschreibungEnergie1"_s,
    u"Sonstiges|-"_s,
    u"Sonstiges|Einstellungen|Einstellungen1"_s,
    u"Sonstiges|Dezimalstellen festlegen|EinstellungNachkommastellen1"_s,
    u"Sonstiges|*|EingabefeldbeschreibungKolvanderig1"_s,
    u"Sonstiges|Eingabefeldbezeichnung  für allgemeine  Ausgaben ändern|EingabefeldbeschreibungenfrjhrlicheAusgaben1"_s,
    u"Sonstiges|-"_s,
    u"Sonstiges|Datenbildschirm ausschalten|Datenbildschirmausschalten1"_s,
    u"Sonstiges|-"_s,
    u"Sonstiges|Datensicherung/Wiederherstellung|Datensicherung1"_s,
    u"Sonstiges|-"_s,
    u"Sonstiges|Farben && Schriften einstellen|Farbeneinstellen1"_s,
    u"Sonstiges|-"_s,
    u"Sonstiges|Auf verfügbare Updates prüfen|AufverfgbareUpdatesprfen1"_s,
    u"Sonstiges|-"_s,
    u"Sonstiges|Autor|Autor1"_s,
    u"Sonstiges|Internet|Internet1"_s,
    u"Sonstiges|Weitere Programme des Autors|WeitereProgramme1"_s,
    u"|Update|Update1"_s,
    u"Hilfe|Inhalt|Inhalt1"_s,
    u"Hilfe|Allgemeines |Allgemeines1"_s,
    u"|So beginnen Sie|SobeginnenSie1"_s,
    u"|Info|Info1"_s,
};

// What works in this build; every other command waits for its window.
const QSet<QString> kEnabledNow = {u"Beenden1"_s,
                                   u"Stammdaten1"_s,
                                   u"Datenbildschirmausschalten1"_s,
                                   u"Inhalt1"_s,
                                   u"Allgemeines1"_s,
                                   u"SobeginnenSie1"_s,
                                   u"Dateiwechseln1"_s,
                                   u"Dateianlegen1"_s,
                                   u"Datendateilschen1"_s,
                                   u"Energielisteumbenennen1"_s,
                                   u"Datenerweitern1"_s,
                                   u"Datenbearbeiten1"_s,
                                   u"Energiesuchen1"_s,
                                   u"Erfassenweitererjhrlicherkosten1"_s,
                                   u"AllgemeineKostenlschen1"_s,
                                   u"AllgemeineKostenbearbeiten1"_s,
                                   u"ermineerfassen1"_s,
                                   u"ermineanzeigenbearbeiten1"_s,
                                   u"AllgemKostensuchen1"_s,
                                   u"Daten_berechnen"_s,
                                   u"gesamtberechnung1"_s,
                                   u"AllgemeinGesamtberechnen1"_s,
                                   u"AlleDateienvergleichen1"_s,
                                   u"Energierechner1"_s,
                                   u"berechendrucken1"_s,
                                   u"Haushaltsbuchberechnendrucken1"_s,
                                   u"erminedrucken1"_s,
                                   u"KolvanderigAllgemeindruck1"_s,
                                   u"Kolvanderig_druckkonfigurieren1"_s,
                                   u"AllgemeineKostendrucken1"_s,
                                   u"Allgemeindruckkonfigurieren1"_s,
                                   u"Druckereinstellungen1"_s,
                                   u"StammdatenEnergie1"_s,
                                   u"EingabefeldbeschreibungEnergie1"_s,
                                   u"EinstellungNachkommastellen1"_s,
                                   u"EingabefeldbeschreibungKolvanderig1"_s,
                                   u"EingabefeldbeschreibungenfrjhrlicheAusgaben1"_s,
                                   u"Datensicherung1"_s,
                                   u"Dokumentescannen1"_s,
                                   u"Diagrammaufrufen1"_s,
                                   u"ermineingeben1"_s,
                                   u"AufverfgbareUpdatesprfen1"_s,
                                   u"Autor1"_s,
                                   u"Internet1"_s,
                                   u"WeitereProgramme1"_s,
                                   u"Update1"_s,
                                   u"Info1"_s,
                                   u"Einstellungen1"_s,
                                   u"Diagrammauswahl1"_s,
                                   u"Farbeneinstellen1"_s};

// What one tool button should look like and which menu command it follows. An entry's position in
// kToolBar is the position of its button in the window's ToolButtons, as captions cannot identify
// a button: "Berechnen" occurs twice, once for the screen and once for the printer.
struct ToolButtonCase
{
    QString caption;
    QString hint;
    QString sameAs; // the menu command it runs, empty for its own
};

// The order counts: the entries are compared by index, and the exit tests rely on "Beenden" being
// the last button.
const ToolButtonCase kToolBar[] = {
    {u"Eingaben"_s, u"Daten eingeben"_s, u"Datenerweitern1"_s},
    {u"Termine"_s, {}, u"ermineerfassen1"_s},
    {u"Energie"_s, u"Datensatz bearbeiten"_s, u"Datenbearbeiten1"_s},
    {u"Allgemein"_s, {}, u"AllgemeineKostenbearbeiten1"_s},
    {u"Wechseln"_s, {}, u"Dateiwechseln1"_s},
    {u"Suchen"_s, u"Daten suchen"_s, u"Energiesuchen1"_s},
    {u"Scannen"_s, {}, u"Dokumentescannen1"_s},
    {u"Berechnen"_s, u"Daten berechnen"_s, u"Daten_berechnen"_s},
    {u"Gesamt"_s, u"Gesamt berechnen"_s, u"gesamtberechnung1"_s},
    {u"Diagramm"_s, u"Daten als Chart anzeigen"_s, u"Diagrammaufrufen1"_s},
    {u"Berechnen"_s, u"Daten Berechnen auf den Drucker ausgeben"_s, u"berechendrucken1"_s},
    {u"€/Gesamt"_s, u"Gesamt berechnen auf den Drucker ausgeben"_s, u"Haushaltsbuchberechnendrucken1"_s},
    {u"Datei"_s, u"Datendatei drucken"_s, u"KolvanderigAllgemeindruck1"_s},
    {u"Einstellungen"_s, {}, u"Einstellungen1"_s},
    {u"Gestalten"_s, u"Bildschirmfarben einstellen"_s, u"Farbeneinstellen1"_s},
    {u"Backup"_s, {}, u"Datensicherung1"_s},
    {u"Beenden"_s, u"Programm beenden"_s, {}},
};

// The menu bar walked as the user sees it, in the form of kMenu.
QStringList shownMenu(QMenuBar &bar, QList<QAction *> *items)
{
    // Builds the rows and collects the actions in one walk. The two lists differ in length,
    // because separators get a row but are not added to items, where their enabled state would be
    // compared with kEnabledNow.
    QStringList shown;
    for (QAction *top : bar.actions()) {
        if (!top->menu()) {
            // A top-level command has no menu name in front, so "Update" becomes
            // "|Update|Update1".
            shown << u"|"_s + top->text() + u"|"_s + top->objectName();
            *items << top;
            continue;
        }
        // actions() also returns hidden items, so a command that is out of sight still needs its
        // row in kMenu.
        for (QAction *item : top->menu()->actions()) {
            if (item->isSeparator()) {
                shown << top->text() + u"|-"_s;
                continue;
            }
            shown << top->text() + u"|"_s + item->text() + u"|"_s + item->objectName();
            *items << item;
        }
    }
    return shown;
}

TEST_F(MainWindowTest, TheMenuHoldsEveryItemOfTheDesignAndOnlyWhatWorksIsEnabled)
{
    kz::shell::TForm1 &w = makeForm();
    QList<QAction *> items;
    const QStringList shown = shownMenu(*w.menuBar(), &items);
    // The loop below indexes both lists with one counter, so a difference in length has to end the
    // test here.
    ASSERT_EQ(shown.size(), kMenu.size());
    for (qsizetype i = 0; i < kMenu.size(); ++i) {
        // A separator row such as "Datei|-" splits into two parts, a command into three, even at
        // the top level, where the first part is empty. The length check therefore keeps
        // expected[1] == "*" to commands.
        QStringList expected = kMenu[i].split(u'|');
        QStringList got = shown[i].split(u'|');
        if (expected.size() == 3 && expected[1] == u"*")
            got[1] = u"*"_s;
        // For a "*" row the shown caption was overwritten with "*", so the menu and the object
        // name are still compared while the caption is free.
        EXPECT_EQ(got.join(u'|'), expected.join(u'|')) << "row " << i;
    }
    // The comparison works both ways: a listed command that is disabled fails, and so does an
    // enabled one that is not listed.
    for (QAction *item : items)
        EXPECT_EQ(item->isEnabled(), kEnabledNow.contains(item->objectName())) << item->objectName().toStdString();
    EXPECT_TRUE(action("Datenbildschirmausschalten1")->isCheckable());
    // The one command of kMenu that is absent from kEnabledNow; the loop above demands that it be
    // disabled, this line that it be hidden.
    EXPECT_FALSE(action("GesamtberechnungnachJahrundMonatenfrAbwasser1")->isVisible());
}

// A command registered under a name no menu row has could never be chosen.
TEST_F(MainWindowTest, EveryRegisteredCommandHasItsMenuRowAndKeepsItsHandlerName)
{
    kz::shell::TForm1 &w = makeForm();
    // With an empty registry the loop would pass without having checked anything.
    ASSERT_FALSE(w.commands().commands().empty());
    for (const kz::Command &command : w.commands().commands()) {
        const QAction *item = w.menuAction(command.objectName);
        ASSERT_NE(item, nullptr) << command.objectName.toStdString();
        // A hidden item counts as disabled.
        EXPECT_EQ(item->isEnabled(), item->isVisible()) << command.objectName.toStdString();
        // The handler name is the object name with "Click" added, so Beenden1 belongs to
        // Beenden1Click.
        EXPECT_EQ(command.handler, command.objectName + u"Click"_s);
    }
}

TEST_F(MainWindowTest, TheToolBarButtonsFollowTheirMenuCommands)
{
    kz::shell::TForm1 &w = makeForm();
    // Both lists are read by the same index, so their lengths must agree first.
    ASSERT_EQ(w.ToolButtons.size(), std::size(kToolBar));
    for (std::size_t i = 0; i < std::size(kToolBar); ++i) {
        const QToolButton *b = w.ToolButtons[qsizetype(i)];
        const ToolButtonCase &c = kToolBar[i];
        EXPECT_EQ(b->text(), c.caption) << i;
        // An entry without a hint demands an empty tooltip; Qt treats a null and an empty string
        // as equal here.
        EXPECT_EQ(b->toolTip(), c.hint) << i;
        EXPECT_EQ(b->height(), 65);
        // A button with a command of its own must be enabled; the others take over the state of
        // their menu action. The temporary from toLatin1 lives until the end of the whole
        // expression, so the pointer is still valid inside action().
        const bool enabled = c.sameAs.isEmpty() || action(c.sameAs.toLatin1().constData())->isEnabled();
        EXPECT_EQ(b->isEnabled(), enabled) << i;
        // Each picture is in the program's resources, a picture of its own.
        const QImage picture(QString::fromLatin1(kz::shell::toolBarTable()[qsizetype(i)].icon));
        // A picture that cannot be loaded is a null image of size 0 x 0, so this also catches a
        // wrong resource path.
        EXPECT_EQ(picture.size(), QSize(32, 32)) << i;
        EXPECT_FALSE(b->icon().isNull()) << i;
    }
    EXPECT_EQ(w.ToolBar1->height(), 76);
}

TEST_F(MainWindowTest, ToolButtonWidthOutsideFortyOneToOneHundredNineteenBecomesSeventyAndIsSaved)
{
    // Both limits are tested from both sides: 40 and 120 are replaced, 41 and 119 stay. The 0 is
    // what a zero-filled options record holds when no width was ever stored.
    const std::pair<int, int> cases[] = {{40, 70}, {41, 41}, {119, 119}, {120, 70}, {0, 70}};
    for (const auto &[stored, used] : cases) {
        QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
        putInt(options, 1216, stored);
        writeOptions(options);
        // The width is read and corrected while the window is being created, so the options must
        // be written before and the file can be checked right after. Each round replaces the
        // window of the round before.
        kz::shell::TForm1 &w = makeForm();
        EXPECT_EQ(intAt(storedOptions(), 1216), used) << stored;
        for (const QToolButton *b : w.ToolButtons)
            EXPECT_EQ(b->width(), used) << stored;
    }
    // The correction is made without telling the user.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, HelpIsAskedForOnlyWhenTheUserWantsIt)
{
    kz::shell::TForm1 &w = makeForm();
    ASSERT_EQ(dialogs.messages.size(), 1u); // only the missing active book
    // No help folder exists yet, so the request ends in a message and no address is opened.
    action("Inhalt1")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages.back().text, u"Hilfe-Datei nicht gefunden\r"_s + dir.file(u"Kolvanderig-Hilfe"_s));
    EXPECT_TRUE(help.urls.empty());

    // The window stays the same, so the folder has to be looked for at each request and not once
    // at the start.
    dir.installHelp();
    action("Inhalt1")->trigger();
    action("Allgemeines1")->trigger();
    action("SobeginnenSie1")->trigger();
    // F1 leads to the same page as "Inhalt", which is why index.html is expected at both ends of
    // the list.
    sendKey(w, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(help.pages(),
              QStringList({u"index.html"_s, u"allgemein.html"_s, u"erste-schritte.html"_s, u"index.html"_s}));
    EXPECT_EQ(help.urls[0], QUrl::fromLocalFile(dir.file(u"Kolvanderig-Hilfe/index.html"_s)));
    // Still the two messages from before: the four successful requests added none.
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(MainWindowTest, AltF4ClosesTheWindowButAltShiftF4DoesNot)
{
    kz::shell::TForm1 &w = makeForm();
    w.show();
    // The combination with Shift comes first, since the second one closes the window and nothing
    // could be observed after it.
    sendKey(w, Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w.isVisible());
    sendKey(w, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindowTest, CreationSizesTheWindowToTheWorkAreaAndCentresTheLettering)
{
    QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
    putInt(options, 988, 900);
    writeOptions(options);
    kz::shell::TForm1 &w = makeForm();
    // The window fills the work area of FixedScreen, 960 high, and not the whole screen with its
    // 1000.
    EXPECT_EQ(w.geometry(), QRect(0, 0, 1600, 960));
    // Half of the window's width of 1600.
    EXPECT_EQ(w.StatusPanels[0]->width(), 800);
    for (const QWidget *box : {w.ListBox1, w.ListBox3})
        EXPECT_EQ(box->width(), 300);
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_TRUE(w.Panel1->isHidden());
    // The lettering is centred as it is shown, in the font it has then.
    QFont larger = w.Label1->font();
    // The font changes after creation, so positions worked out once in the constructor would be
    // wrong by now; showing the labels has to place them anew.
    larger.setPixelSize(150);
    for (QLabel *label : {w.Label1, w.Label2}) {
        label->setFont(larger);
        label->show();
    }
    // The vertical positions start from the middle of the full screen, 1000 / 2 = 500, and not
    // from the middle of the work area, which would be 480. That puts the labels at 380 and 540.
    EXPECT_EQ(w.Label1->y(), 500 - 120);
    EXPECT_EQ(w.Label2->y(), 500 + 40);
    EXPECT_EQ(w.Label1->size(), w.Label1->sizeHint());
    // The middle is 1600 / 2 = 800. Positions and widths are whole pixels, so an odd width can
    // miss it by a fraction; the tolerance of 1 allows for that.
    EXPECT_NEAR(w.Label1->x() + w.Label1->width() / 2.0, 800, 1);
    EXPECT_NEAR(w.Label2->x() + w.Label2->width() / 2.0, 800, 1);
}

TEST_F(MainWindowTest, QuickSelectListsShowTheBooksOfTheFolder)
{
    // optionsFor also writes the empty book Haus.Seg, which gives the folder two books once
    // Garten.Weg is added.
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    dir.write(u"Garten.Weg"_s, {});
    kz::shell::TForm1 &w = makeForm();
    ASSERT_EQ(w.ListBox1->count(), 2);
    // The list is in alphabetical order, although Garten.Weg was written last, and it takes in
    // books of different extensions.
    EXPECT_EQ(w.ListBox1->item(0)->text(), u"Garten.Weg"_s);
    EXPECT_EQ(w.ListBox1->item(1)->text(), u"Haus.Seg"_s);
    // Unset quick-select colours take their designed values in memory.
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.quickSelectColor(), 0x00C8C8C4);
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.quickSelectFontColor(), -1);
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.quickSelectFont(), u"Georgia"_s);
    // The stored number keeps red in its lowest byte: 0x00C8C8C4 has C4 = 196 for red and C8 = 200
    // for green and blue. Reading it in the usual RGB order would swap red and blue.
    EXPECT_EQ(w.ListBox1->palette().color(QPalette::Base), QColor(196, 200, 200));
}

TEST_F(MainWindowTest, PaintingShowsLetteringOrDataScreenOnlyWhileNoDialogIsUp)
{
    kz::shell::TForm1 &w = makeForm();
    w.show();
    // Pending paint events are worked off first, and hideView then hides what they brought up, so
    // that the repaints below start from a known state.
    QCoreApplication::processEvents();
    w.hideView();

    state().DialogOpen = 1;
    // repaint() paints before it returns, where update() would merely queue an event, so the
    // labels can be checked on the next line.
    w.centralWidget()->repaint();
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_TRUE(w.Panel1->isHidden());

    state().DialogOpen = 0;
    // The paint itself brings the lettering back; nothing else is called between the change of
    // DialogOpen and the checks.
    w.centralWidget()->repaint();
    EXPECT_FALSE(w.Label1->isHidden());
    EXPECT_FALSE(w.Label2->isHidden());
    EXPECT_TRUE(w.Panel1->isHidden());

    // The option is changed in memory alone, and the next paint has to follow it by putting the
    // data screen in place of the lettering.
    kz::datafiles::fileHelpers().Options.setDataScreenOn(1);
    w.centralWidget()->repaint();
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_FALSE(w.Panel1->isHidden());
}

// tileOrigins needs no window, so this test does without the fixture.
TEST(BackgroundTiling, APictureOf100By50CoversA1000By120WindowInThreeRowsOfTen)
{
    const QList<QPoint> origins = kz::shell::tileOrigins({100, 50}, {1000, 120});
    // 1000 / 100 gives 10 columns. 120 / 50 is 2.4, and the part row counts as a whole one, so
    // there are 3 rows and 30 origins.
    ASSERT_EQ(origins.size(), 30);
    EXPECT_EQ(origins.front(), QPoint(0, 0));
    // The origins run row by row: index 10 is the first tile of the second row.
    EXPECT_EQ(origins[10], QPoint(0, 50));
    EXPECT_EQ(origins.back(), QPoint(900, 100));
    // A picture without width or height must give an empty list, because no number of such tiles
    // could cover the window.
    EXPECT_TRUE(kz::shell::tileOrigins({0, 50}, {1000, 120}).isEmpty());
    EXPECT_TRUE(kz::shell::tileOrigins({100, 0}, {1000, 120}).isEmpty());
}

TEST_F(MainWindowTest, TheBackgroundPictureIsTiledOverTheWindow)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    // The folder and the picture have to be there before the window is created.
    QDir(dir.path()).mkdir(u"Hintergrund"_s);
    QImage tile(10, 10, QImage::Format_RGB32);
    tile.fill(QColor(12, 34, 56));
    ASSERT_TRUE(tile.save(dir.file(u"Hintergrund/marbl24m.bmp"_s)));
    kz::shell::TForm1 &w = makeForm();
    // With tiles of 10 x 10, a size of 200 x 100 makes (195, 95) a point of the very last tile, so
    // both ends of the tiling are checked.
    w.centralWidget()->resize(200, 100);
    // grab() renders the widget into a picture without the window having to be shown.
    const QImage shot = w.centralWidget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(12, 34, 56));
    EXPECT_EQ(shot.pixelColor(195, 95), QColor(12, 34, 56));

    // The mode is changed in memory, and Dateieneinlesen makes the window take it up: the same
    // point now has the plain background colour although the picture is still in the folder.
    kz::datafiles::fileHelpers().FarbRec.setMainScreenMode(1);
    w.Dateieneinlesen();
    const QImage plain = w.centralWidget()->grab().toImage();
    EXPECT_EQ(plain.pixelColor(195, 95), QColor(222, 230, 193));
}

TEST_F(MainWindowTest, TheDataScreenSwitchStoresItsStateAndSaysWhatItWillDo)
{
    QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
    // The switch is stored as the first integer of the options; 1 means that the data screen is
    // on.
    putInt(options, 0, 1);
    writeOptions(options);
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();
    QAction *item = action("Datenbildschirmausschalten1");
    ASSERT_TRUE(item->isChecked());
    EXPECT_FALSE(w.Panel1->isHidden());

    // The trigger has to change four things together: the stored option, the check mark, the
    // caption and what the window shows. The caption names what the next click will do, so it
    // reads "einschalten" while the screen is off.
    item->trigger();
    EXPECT_EQ(intAt(storedOptions(), 0), 0);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->text(), u"Datenbildschirm einschalten"_s);
    EXPECT_TRUE(w.Panel1->isHidden());
    EXPECT_FALSE(w.Label1->isHidden());

    // The second trigger leads back to the starting state, so neither direction works merely
    // because of how the test began.
    item->trigger();
    EXPECT_EQ(intAt(storedOptions(), 0), 1);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(item->text(), u"Datenbildschirm ausschalten"_s);
    EXPECT_FALSE(w.Panel1->isHidden());
    EXPECT_TRUE(w.Label2->isHidden());
}

TEST_F(MainWindowTest, OwnerDataOpensByTheDialogProtocol)
{
    QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
    putInt(options, 0, 1);
    writeOptions(options);
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();
    // Set by hand so that the 1 and the 0 below are counted from a known value.
    state().DialogOpen = 0;
    action("Stammdaten1")->trigger();
    // The window is found by its object name among the main window's children. The trigger returns
    // while it is still open, so it can be examined and closed from here.
    auto *window = w.findChild<QDialog *>(u"PagesDlg"_s);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(state().DialogOpen, 1);
    // The data screen gives way while the window is up and has to return once it closes.
    EXPECT_TRUE(w.Panel1->isHidden());
    window->close();
    EXPECT_EQ(state().DialogOpen, 0);
    EXPECT_FALSE(w.Panel1->isHidden());
}

TEST_F(MainWindowTest, EnergieAndTermineStoreTheView)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    kz::shell::TForm1 &w = makeForm();
    // The record starts with 0 at this offset, and Button6 comes before Button5, so each expected
    // value, 2 and then 1, can only come from its own click.
    w.Button6->click();
    EXPECT_EQ(intAt(storedOptions(), 8), 2);
    w.Button5->click();
    EXPECT_EQ(intAt(storedOptions(), 8), 1);
}

TEST_F(MainWindowTest, TheExitButtonStoresTodayAndTheVersionThenCloses)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    kz::shell::TForm1 &w = makeForm();
    w.show();
    // The last button is "Beenden", the one entry of kToolBar without a menu command.
    w.ToolButtons.back()->click();
    EXPECT_FALSE(w.isVisible());
    const QByteArray options = storedOptions();
    // The date is stored as a length byte, 0x0a for ten characters, followed by the text, which
    // makes 11 bytes. The day is the one the fixture sets as today. The literal is in two pieces
    // because a hex escape takes in all hex digits that follow, so "\x0a04" would be read as one
    // escape.
    EXPECT_EQ(options.mid(16, 11), QByteArray("\x0a"
                                              "04.03.2024"));
    const QByteArray version = dir.read(u"Version.ver"_s);
    // The size is checked before an integer is read from the middle of the record.
    ASSERT_EQ(version.size(), 168);
    // The version text "7.03" from the fixture is stored as the whole number 703.
    EXPECT_EQ(intAt(version, 16), 703);
}

TEST_F(MainWindowTest, TheExitButtonKeepsTheVersionWhileABookAwaitsItsConversion)
{
    writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
    QByteArray version(168, '\0');
    // An older number than the 703 that a normal exit would write, so that an overwritten file is
    // noticed.
    putInt(version, 16, 450);
    dir.write(u"Version.ver"_s, version);
    // The flag is set before the window exists and must hold until the exit.
    kz::datafiles::fileHelpers().KeepStoredVersion = true;
    kz::shell::TForm1 &w = makeForm();
    w.show();
    w.ToolButtons.back()->click();
    EXPECT_FALSE(w.isVisible());
    // The whole file is compared, so the exit may not rewrite any other byte of it either, and the
    // window still closes without a message.
    EXPECT_EQ(dir.read(u"Version.ver"_s), version);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
