// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu and tool bar, kept as tables and built by one
// routine each. A command whose window is not built yet is shown disabled.
#include "shell/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

namespace kz::shell {

namespace {

using K = MenuRowKind;
constexpr bool kLater = false;
constexpr bool kNow = true;

} // namespace

const QList<MenuRow> &mainMenuTable()
{
    static const QList<MenuRow> rows = {
        {K::Menu, "Dateneingaben", "", kNow, nullptr},
        {K::Item, "Kolvanderigdaten erfassen", "Datenerweitern1", kNow, &TForm1::Datenerweitern1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Allgemeine Kosten erfassen", "Erfassenweitererjhrlicherkosten1", kNow,
         &TForm1::Erfassenweitererjhrlicherkosten1Click},

        {K::Menu, "Datei", "", kNow, nullptr},
        {K::Item, "Kolvanderigbuch wechseln", "Dateiwechseln1", kNow, &TForm1::Dateiwechseln1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Neues Kolvanderigbuch anlegen", "Dateianlegen1", kNow, &TForm1::Dateianlegen1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Kolvanderigbuch löschen", "Datendateilschen1", kNow, &TForm1::Datendateilschen1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Allgemeine Kosten löschen", "AllgemeineKostenlschen1", kNow, &TForm1::AllgemeineKostenlschen1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Kolvanderigbuch umbenennen", "Energielisteumbenennen1", kNow, &TForm1::Energielisteumbenennen1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Programm beenden", "Beenden1", kNow, &TForm1::Beenden1Click},

        {K::Menu, "Bearbeiten", "", kNow, nullptr},
        {K::Item, "Kolvanderigbuch bearbeiten", "Datenbearbeiten1", kNow, &TForm1::Datenbearbeiten1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Allgemeine Kosten bearbeiten ", "AllgemeineKostenbearbeiten1", kNow,
         &TForm1::AllgemeineKostenbearbeiten1Click},

        {K::Menu, "Berechnen", "", kNow, nullptr},
        {K::Item, "Kolvanderigbuch berechnen", "Daten_berechnen", kNow, &TForm1::Daten_berechnenClick},
        {K::Item, "Gesamtberechnung nach Jahren", "gesamtberechnung1", kNow, &TForm1::gesamtberechnung1Click},
        {K::Item, "Gesamtberechnung nach Jahr und Monaten", "AlleDateienvergleichen1", kNow,
         &TForm1::AlleDateienvergleichen1Click},
        {K::Item, "Gesamtberechnung nach Jahr und Monaten für Abwasser",
         "GesamtberechnungnachJahrundMonatenfrAbwasser1", kNow,
         &TForm1::GesamtberechnungnachJahrundMonatenfrAbwasser1Click},
        {K::Item, "Energierechner", "Energierechner1", kNow, &TForm1::Energierechner1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Allgemein Gesamt berechnen", "AllgemeinGesamtberechnen1", kNow,
         &TForm1::AllgemeinGesamtberechnen1Click},

        {K::Menu, "Termine", "", kNow, nullptr},
        {K::Item, "Termine erfassen", "ermineerfassen1", kNow, &TForm1::ermineerfassen1Click},
        {K::Item, "Termine anzeigen/bearbeiten", "ermineanzeigenbearbeiten1", kNow,
         &TForm1::ermineanzeigenbearbeiten1Click},
        {K::Item, "Termin für Zählerablesen eingeben", "ermineingeben1", kNow, &TForm1::ermineingeben1Click},

        {K::Menu, "Suchen", "", kNow, nullptr},
        {K::Item, "Energie suchen", "Energiesuchen1", kNow, &TForm1::Energiesuchen1Click},
        {K::Item, "Allgem. Kosten suchen", "AllgemKostensuchen1", kNow, &TForm1::AllgemKostensuchen1Click},

        {K::Menu, "Diagramm", "", kNow, nullptr},
        {K::Item, "Diagramm aufrufen", "Diagrammaufrufen1", kNow, &TForm1::Diagrammaufrufen1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Diagrammauswahl", "Diagrammauswahl1", kNow, &TForm1::Diagrammauswahl1Click},

        {K::Command, "Dokumente scannen", "Dokumentescannen1", kNow, &TForm1::Dokumentescannen1Click},

        {K::Menu, "Drucken", "", kNow, nullptr},
        {K::Item, "Kolvanderigbuch berechnen drucken", "berechendrucken1", kNow, &TForm1::berechendrucken1Click},
        {K::Item, "Kolvanderigbuch Gesamtberechnen drucken", "Haushaltsbuchberechnendrucken1", kNow,
         &TForm1::Haushaltsbuchberechnendrucken1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Kolvanderig Ausdruck", "KolvanderigAllgemeindruck1", kNow,
         &TForm1::KolvanderigAllgemeindruck1Click},
        {K::Item, "Kolvanderig Ausdruck konfigurieren", "Kolvanderig_druckkonfigurieren1", kNow,
         &TForm1::Kolvanderig_druckkonfigurieren1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Allgemeine Kosten drucken", "AllgemeineKostendrucken1", kNow,
         &TForm1::AllgemeineKostendrucken1Click},
        {K::Item, "Allgemeindruck konfigurieren", "Allgemeindruckkonfigurieren1", kNow,
         &TForm1::Allgemeindruckkonfigurieren1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Termine drucken", "erminedrucken1", kNow, &TForm1::erminedrucken1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Druckeroptionen", "Druckereinstellungen1", kNow, &TForm1::Druckereinstellungen1Click},

        {K::Menu, "Sonstiges", "", kNow, nullptr},
        {K::Item, "Stammdaten && Passwort", "Stammdaten1", kNow, &TForm1::Stammdaten1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Stammdaten Energie", "StammdatenEnergie1", kNow, &TForm1::StammdatenEnergie1Click},
        {K::Item, "Eingabefeldbezeichnung Stammdaten Energie", "EingabefeldbeschreibungEnergie1", kNow,
         &TForm1::EingabefeldbeschreibungEnergie1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Einstellungen", "Einstellungen1", kNow, &TForm1::Einstellungen1Click},
        {K::Item, "Dezimalstellen festlegen", "EinstellungNachkommastellen1", kNow,
         &TForm1::EinstellungNachkommastellen1Click},
        {K::Item, "Eingabefeldbezeichnung Kolvanderig", "EingabefeldbeschreibungKolvanderig1", kNow,
         &TForm1::EingabefeldbeschreibungKolvanderig1Click},
        {K::Item, "Eingabefeldbezeichnung  für allgemeine  Ausgaben ändern",
         "EingabefeldbeschreibungenfrjhrlicheAusgaben1", kNow, &TForm1::EingabefeldbeschreibungenfrjhrlicheAusgaben1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::CheckItem, "Datenbildschirm ausschalten", "Datenbildschirmausschalten1", kNow,
         &TForm1::Datenbildschirmausschalten1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Datensicherung/Wiederherstellung", "Datensicherung1", kNow, &TForm1::Datensicherung1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Farben && Schriften einstellen", "Farbeneinstellen1", kNow, &TForm1::Farbeneinstellen1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Auf verfügbare Updates prüfen", "AufverfgbareUpdatesprfen1", kNow, &TForm1::AufverfgbareUpdatesprfen1Click},
        {K::Separator, "-", "", kNow, nullptr},
        {K::Item, "Autor", "Autor1", kNow, &TForm1::Autor1Click},
        {K::Item, "Internet", "Internet1", kNow, &TForm1::Internet1Click},
        {K::Item, "Weitere Programme des Autors", "WeitereProgramme1", kNow, &TForm1::WeitereProgramme1Click},

        {K::Command, "Update", "Update1", kNow, &TForm1::Update1Click},

        {K::Menu, "Hilfe", "", kNow, nullptr},
        {K::Item, "Inhalt", "Inhalt1", kNow, &TForm1::Inhalt1Click},
        {K::Item, "Allgemeines ", "Allgemeines1", kNow, &TForm1::Allgemeines1Click},

        {K::Command, "So beginnen Sie", "SobeginnenSie1", kNow, &TForm1::SobeginnenSie1Click},
        {K::Command, "Info", "Info1", kNow, &TForm1::Info1Click},
    };
    return rows;
}

const QList<ToolRow> &toolBarTable()
{
    static const QList<ToolRow> rows = {
        {"Eingaben", "Daten eingeben", "SpeedButton1", "Datenerweitern1", nullptr, ":/icons/eingaben.png"},
        {"Termine", "", "SpeedButton17", "ermineerfassen1", nullptr, ":/icons/termine.png"},
        {"Energie", "Datensatz bearbeiten", "SpeedButton2", "Datenbearbeiten1", nullptr,
         ":/icons/energie.png"},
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
        {"Datei", "Datendatei drucken", "SpeedButton9", "KolvanderigAllgemeindruck1", nullptr,
         ":/icons/datei.png"},
        {"Einstellungen", "", "SpeedButton15", "Einstellungen1", nullptr, ":/icons/einstellungen.png"},
        {"Gestalten", "Bildschirmfarben einstellen", "SpeedButton10", "Farbeneinstellen1", nullptr,
         ":/icons/gestalten.png"},
        {"Backup", "", "SpeedButton12", "Datensicherung1", nullptr, ":/icons/backup.png"},
        {"Beenden", "Programm beenden", "SpeedButton11", nullptr, &TForm1::SpeedButton11Click,
         ":/icons/beenden.png"},
    };
    return rows;
}

QAction *TForm1::menuAction(const QString &objectName) const
{
    return menuBar()->findChild<QAction *>(objectName);
}

void TForm1::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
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
        action->setObjectName(QString::fromLatin1(row.objectName));
        action->setEnabled(row.enabledNow);
        if (row.kind == MenuRowKind::CheckItem) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (row.handler)
            connect(action, &QAction::triggered, this, row.handler);
    }
    // Shown by the refresh for water books with waste water only.
    menuAction(QStringLiteral("GesamtberechnungnachJahrundMonatenfrAbwasser1"))->setVisible(false);
}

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
    font.setPixelSize(11);
    for (const ToolRow &row : toolBarTable()) {
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(row.objectName));
        button->setText(QString::fromUtf8(row.caption));
        button->setToolTip(QString::fromUtf8(row.hint));
        button->setIcon(QIcon(QString::fromLatin1(row.icon)));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFont(font);
        button->setFixedHeight(65);
        if (row.menuObjectName) {
            QAction *twin = menuAction(QString::fromLatin1(row.menuObjectName));
            button->setEnabled(twin->isEnabled());
            connect(twin, &QAction::changed, button, [button, twin] { button->setEnabled(twin->isEnabled()); });
            connect(button, &QToolButton::clicked, twin, &QAction::trigger);
        } else {
            connect(button, &QToolButton::clicked, this, row.handler);
        }
        ToolBar1->addWidget(button);
        ToolButtons << button;
    }
}

} // namespace kz::shell
