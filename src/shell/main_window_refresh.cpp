// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's refresh after anything that changes what it shows, and
// its variant after a restore from a backup.
#include "shell/main_window.h"

#include "calculation/data_screen.h"
#include "captions/captions_state.h"
#include "datafiles/book_files.h"
#include "datafiles/colour_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/old_format.h"
#include "datafiles/startup.h"
#include "grid/windows/filter_grid.h"
#include "household/appointment_overview.h"
#include "household/household_state.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/qt/wait_cursor.h"
#include "platform/services.h"
#include "records/windows/entry_dispatch.h"
#include "printing/windows/printer_settings_window.h"
#include "records/windows/record_table.h"
#include "shell/colour_owner.h"
#include "shell/panel_colour.h"
#include "shell/shell_state.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <utility>

namespace kz::shell {

using kz::datafiles::fileHelpers;

namespace {

const QString kWasteWaterItem = QStringLiteral("GesamtberechnungnachJahrundMonatenfrAbwasser1");
const QString kDataScreenSwitch = QStringLiteral("Datenbildschirmausschalten1");
const QString kConvertQuestion = QStringLiteral("\n\nSoll es jetzt in das Format dieser Version umgewandelt werden?");
// The restore refresh's caption starts with this many blanks.
constexpr int kRestoreCaptionIndent = 104;

// The entry command's caption per medium.
// "<prefix><medium>" cut, then " ändern", the whole cut again.
QString changeCaption(const QString &prefix, const QString &medium, int cutAfterMedium, int cutInAll)
{
    return ((prefix + medium).left(cutAfterMedium) + QStringLiteral(" ändern")).left(cutInAll);
}

QString statusNotice(const QString &year)
{
    return QStringLiteral("  Kolvanderig-Zentrix  -  Ihre Energiebücher im Überblick  -  ") + year;
}

} // namespace

void TForm1::setMenuCaption(const char *objectName, const QString &caption)
{
    if (QAction *action = menuAction(QString::fromLatin1(objectName)))
        action->setText(caption);
}

void TForm1::setDataScreenSwitch(bool on)
{
    QAction *item = menuAction(kDataScreenSwitch);
    item->setChecked(on);
    item->setText(on ? QStringLiteral("Datenbildschirm ausschalten") : QStringLiteral("Datenbildschirm einschalten"));
}

void TForm1::buildMainView()
{
    switch (kz::datafiles::fileHelpers().Options.mainViewMode()) {
    case 1:
        showBookDataScreen();
        break;
    case 2:
        showAppointmentOverview();
        break;
    default:
        break;
    }
}

void TForm1::colourViewPanels()
{
    const kz::datafiles::TFarbRec &c = kz::datafiles::fileHelpers().FarbRec;
    for (QWidget *p : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Panel6)})
        colourPanel(p, c.dataScreenDataColor());
    for (QWidget *p : {static_cast<QWidget *>(Panel2), static_cast<QWidget *>(Panel5), static_cast<QWidget *>(Panel8)})
        colourPanel(p, c.dataScreenFrameColor());
}

// A book whose medium has no data screen (or no active book) leaves the grid
// as it is. The book is read every time (the other windows count its records
// from this read); the grid is built again only when what it shows changed,
// so a refresh after a preview or the data screen switched off keeps it.
void TForm1::showBookDataScreen()
{
    kz::calculation::DataScreenBuild build;
    {
        const kz::ui::WaitCursor wait;
        colourViewPanels();
        applyQuickSelectLook();
        kz::calculation::DataScreenStamp stamp =
            kz::calculation::dataScreenStamp(kz::calculation::readDataScreenInput());
        if (m_shownDataScreen && *m_shownDataScreen == stamp) {
            Panel2->setText(m_dataScreenCaption);
            return;
        }
        build = kz::calculation::fillDataScreen(*FilterGrid1, stamp.input);
        if (build.built) {
            m_shownDataScreen = std::move(stamp);
            m_dataScreenCaption = build.caption;
        }
    }
    if (!build.built)
        return;
    Panel2->setText(build.caption);
    if (build.offerConversion) {
        if (kz::ui::confirmYesNo(build.readOnlyMessage + kConvertQuestion, {}, this)) {
            const kz::datafiles::OldBookConversion converted = kz::datafiles::ConvertOldBookFile();
            if (converted.outcome == kz::datafiles::OldBookOutcome::Converted) {
                showBookDataScreen();
                return;
            }
            if (converted.outcome == kz::datafiles::OldBookOutcome::Failed)
                kz::ui::error(converted.error, {}, this);
        }
    } else if (!build.readOnlyMessage.isEmpty()) {
        kz::ui::information(build.readOnlyMessage, {}, this);
    }
    if (!build.leftOutMessage.isEmpty())
        kz::ui::information(build.leftOutMessage, {}, this);
    if (build.versionWarning)
        kz::ui::information(kz::calculation::kPvVersionMessage, {}, this);
}

void TForm1::showAppointmentOverview()
{
    fillQuickSelect();
    kz::datafiles::fileHelpers().Options.setMainViewMode(2);
    m_shownDataScreen.reset();
    colourViewPanels();
    Panel2->setText(kz::household::kAppointmentOverviewCaption);
    kz::household::Dir_lesen_term(*FilterGrid1);
    layOutDataScreenButtons();
}

void TForm1::placeDataScreen()
{
    const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    const QSize screen = kz::services::screen().size();
    m_fitDataScreen = o.fitDataScreen() == 1;
    if (m_fitDataScreen) {
        Panel5->hide();
        Panel1->setGeometry(centralWidget()->rect());
        return;
    }
    Panel1->resize(kz::usableStored(o.dataScreenWidth(), 1, kz::kMaxWindowExtent, 850),
                   kz::usableStored(o.dataScreenHeight(), 1, kz::kMaxWindowExtent, 450));
    Panel1->move(qRound((screen.width() - Panel1->width()) / 2.0), qRound((screen.height() - Panel1->height()) / 2.0));
}

void TForm1::refreshCommon(RefreshKind kind)
{
    ShellState &st = shellState();
    kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    auto &fh = fileHelpers();
    const QSize screen = kz::services::screen().size();

    // A data screen never sized gets the default size.
    if (o.dataScreenWidth() == 0) {
        o.setDataScreenHeight(450);
        o.setDataScreenWidth(850);
    }
    // Window and panel colours from the colour record.
    applyWindowColours();
    // The current year for the status notice.
    const QDate today = kz::clock::today();
    st.CurrentYearText = QString::number(today.year()).rightJustified(4, u'0');
    // The medium from the book's extension; an extension outside the table keeps it.
    if (const auto *medium = kz::datafiles::mediumForExtension(fh.ActiveBookExtension))
        fh.ActiveMedium = medium->medium;
    // The data screen's caption: book and medium.
    Panel2->setText(fh.ActiveBookName + QStringLiteral("  ") + QStringLiteral("> ") + fh.ActiveMedium +
                    QStringLiteral(" <"));
    // The entry command's caption and the waste-water item of water books.
    QAction *wasteWater = menuAction(kWasteWaterItem);
    if (kind == RefreshKind::Full)
        wasteWater->setVisible(false);
    const auto *activeMedium = kz::datafiles::mediumForName(fh.ActiveMedium);
    if (activeMedium)
        setMenuCaption("Datenerweitern1", activeMedium->entryCaption);
    if (kind == RefreshKind::Full && activeMedium && activeMedium->id == kz::datafiles::Medium::Water &&
        o.waterWithWasteWater() == 1)
        wasteWater->setVisible(true);
    // Status panels a third of the screen each.
    if (screen.width() > 0)
        m_statusPanelWidth = qRound(screen.width() / 3.0);
    for (QLabel *p : StatusPanels)
        p->setFixedWidth(int(m_statusPanelWidth));
    // Status texts: the active book, its medium, the notice.
    StatusPanels[0]->setText(QStringLiteral(" Aktives Kolvanderigbuch:  ") + fh.ActiveBookName +
                             fh.ActiveBookExtension);
    StatusPanels[1]->setText((QStringLiteral(" Aktives Energiekonto:  ") + fh.ActiveMedium).left(39));
    StatusPanels[2]->setText(statusNotice(st.CurrentYearText));
    // Captions of the commands that name the medium.
    setMenuCaption("EingabefeldbeschreibungKolvanderig1",
                   changeCaption(QStringLiteral("Eingabefeldbeschreibung für "), fh.ActiveMedium, 43, 50));
    setMenuCaption("EingabefeldbeschreibungEnergie1",
                   changeCaption(QStringLiteral("Eingabefeldbeschreibung Stammdaten "), fh.ActiveMedium, 50, 57));
    setMenuCaption("StammdatenEnergie1", changeCaption(QStringLiteral("Stammdaten für "), fh.ActiveMedium, 30, 37));
    // The lettering in the colour record's colour.
    const QColor lettering = kz::datafiles::toQColor(kz::datafiles::fileHelpers().FarbRec.letteringColor(),
                                                     Label1->palette().color(QPalette::WindowText));
    for (QLabel *label : {Label1, Label2}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, lettering);
        label->setPalette(p);
    }
    // The title with the version and today's date.
    const QString indent(kind == RefreshKind::AfterRestore ? kRestoreCaptionIndent : 0, u' ');
    setWindowTitle(indent + QStringLiteral("Kolvanderig-Zentrix V") + QStringLiteral("  ") + fh.VersionText +
                   QStringLiteral("      -      ") + QStringLiteral("Heute ist ") + QStringLiteral(" ") +
                   kz::de::weekdayName(today.dayOfWeek()) + QStringLiteral(" ") + QStringLiteral("der") +
                   QStringLiteral("  ") + kz::de::formatDate(today));
    // The statistics are counted anew by the next read of the book.
    fh.BookRecordCount = 0;
    // Commands with an enabling rule follow the book and options read now.
    updateCommandStates();
}

void TForm1::Dateieneinlesen()
{
    const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    refreshCommon(RefreshKind::Full);
    // A book created, deleted or renamed shows in the quick-select lists at once.
    fillQuickSelect();
    // The record table follows a change of the active book.
    if (auto *table = findChild<kz::records::Tbearbeiten *>(QString(), Qt::FindDirectChildrenOnly))
        table->refreshIfChanged();
    kz::records::followActiveBookInEntryWindows();
    // The data screen placed and sized.
    placeDataScreen();
    // The backup window's show switch is set again.
    kz::household::householdState().ShowBackupWindow = 1;
    // View mode 1 builds the main view before the data screen is switched.
    if (o.mainViewMode() == 1)
        buildMainView();
    // The data screen on or off by the options.
    const bool on = o.dataScreenOn() != 0;
    setDataScreenSwitch(on);
    showDataScreen(on);
    if (on)
        layOutDataScreenButtons();
    // The quick select unless the options hide it.
    Panel5->setVisible(o.hideQuickSelect() == 0);
    // View mode 2 builds the main view after the switch.
    if (o.mainViewMode() == 2)
        buildMainView();
    // Stretched columns fitted to the grid.
    fitColumnWidths();
}

void TForm1::RefreshMainWindow()
{
    const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    refreshCommon(RefreshKind::AfterRestore);
    // View mode 1 reads the book again; mode 2 builds the main view.
    if (o.mainViewMode() == 1) {
        kz::datafiles::ReadBookAndFillPickLists();
        Panel5->setVisible(o.hideQuickSelect() == 0);
        fitColumnWidths();
    }
    if (o.mainViewMode() == 2)
        buildMainView();
    // A fitted data screen is placed again.
    if (o.fitDataScreen() == 1) {
        placeDataScreen();
        layOutDataScreenButtons();
    }
    // The data screen on or off by the options; it comes back itself when the backup window closes.
    if (o.dataScreenOn() == 0) {
        setDataScreenSwitch(false);
        showDataScreen(false);
    }
    if (o.dataScreenOn() == 1) {
        setDataScreenSwitch(true);
        Label1->hide();
        Label2->hide();
        placeDataScreen();
        layOutDataScreenButtons();
        fitColumnWidths();
    }
    // Stretched columns fitted to the grid.
    fitColumnWidths();
}

} // namespace kz::shell

namespace kz::shell {

void TForm1::reloadAfterRestore()
{
    // The files as the start reads them: version and books, colours, the data
    // screen's geometry, then the options and the active book's settings.
    kz::datafiles::StartupHooks hooks;
    hooks.loadColours = [] { TFarbe::farben_lesen(); };
    if (const auto report = kz::datafiles::runDataStartup(fileHelpers().DataFolder, hooks); !report.problems.isEmpty())
        kz::ui::error(report.problems.join(u'\n'), {}, this);
    readOptions();
    readActiveBookSettings();
    // Captions and display settings are read again from the files on their next use.
    kz::captions::resetCaptionsState();
    kz::printing::readOrCreatePrinterSettings(this);
    TFarbe::style_lesen();
    // The window built again as at a start: colours, quick select, lettering, view.
    applyWindowColours();
    fillQuickSelect();
    applyQuickSelectLook();
    const QFont lettering = kz::datafiles::letteringFont(fileHelpers().FarbRec);
    Label1->setFont(lettering);
    Label2->setFont(lettering);
    placeLettering();
    m_shownDataScreen.reset();
    m_restoredThisRun = true;
    Dateieneinlesen();
    RefreshMainWindow();
}

} // namespace kz::shell
