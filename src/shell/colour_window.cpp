// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of the colour window: previews on the left, the colour buttons
// of each page as one table, the font page, the style list and the bottom bar.
#include "shell/colour_owner.h"

#include "datafiles/program_help.h"
#include "grid/windows/filter_grid.h"
#include "platform/qt/style_apply.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/services.h"
#include "platform/styles.h"
#include "platform/widgets/toggle_switch.h"
#include "shell/background_window.h"
#include "datafiles/options_record.h"
#include "shell/panel_colour.h"
#include "shell/shell_state.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFontComboBox>
#include <QFrame>
#include <QGraphicsPolygonItem>
#include <QPen>
#include <QPolygonF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace kz::shell {

using kz::datafiles::ColourFileOutcome;
using kz::datafiles::ScreenFontBlock;
using kz::datafiles::TFarbRec;
using kz::datafiles::backgroundPicturePath;
using kz::datafiles::currentScreenClass;
using kz::datafiles::rgbColour;
using kz::datafiles::toQColor;

namespace {

constexpr int kHelpContext = 1250;
// Used when F1 is pressed while the focus lies inside the main-screen preview; the Hilfe button
// and F1 elsewhere in the window pass kHelpContext.
constexpr int kPreviewHelpContext = 290;
constexpr int kButtonBarHeight = 44;

using Get = std::int32_t (TFarbRec::*)() const;
using Set = void (TFarbRec::*)(std::int32_t);

// What a confirmed choice updates besides its field.
enum class Effect { None, DataScreen, Tables, Chart, Lettering, MainScreenColour, AltRow1, AltRow2, QuickSelect };

// One colour button. With `presetField` the dialog opens on the field's
// colour; without, on the colour it showed last. `evenOnCancel` effects run
// whatever the dialog answers.
struct ColourButtonRow
{
    // Indexes the columns of buildWindow and must match the page order of the Previews and
    // RightPanels stacks, so it has to stay within 0 to 4.
    int page;
    const char *caption;
    // Called for rows with presetField alone, to give the dialog its starting colour; in the other
    // rows it is filled in but not read.
    Get get;
    // Besides storing the choice, the setter serves as the identity of a row: buildWindow,
    // colourButtonClick and eventFilter compare it to find the gradient end buttons, the two bar
    // colours and the data colour. Two rows sharing one setter would be treated alike there.
    Set set;
    bool presetField;
    Effect effect;
    bool evenOnCancel = false;
};

// The row index is captured by each button's click handler and becomes part of its object name, as
// in ColourButton0 for the first row. Rows of one page appear in its panel in table order, so
// moving a row changes both its place and its name. Double ampersands in a caption are Qt's way to
// show one ampersand on a button.
const ColourButtonRow kColourButtons[] = {
    {TFarbe::MainScreenPage, "Hauptbildschirmhintergrund als Farbe", &TFarbRec::mainScreenColor,
     &TFarbRec::setMainScreenColor, false, Effect::MainScreenColour, true},
    {TFarbe::MainScreenPage, "Hintergrund Tabelle Überschriften", &TFarbRec::dataScreenTitleColor,
     &TFarbRec::setDataScreenTitleColor, true, Effect::DataScreen},
    {TFarbe::MainScreenPage, "Schriftfarbe Tabelle Überschriften", &TFarbRec::dataScreenTitleFontColor,
     &TFarbRec::setDataScreenTitleFontColor, true, Effect::DataScreen},
    {TFarbe::MainScreenPage, "Hintergrund Tabelle Datenausgabe", &TFarbRec::dataScreenDataColor,
     &TFarbRec::setDataScreenDataColor, true, Effect::DataScreen},
    {TFarbe::MainScreenPage, "Schriftfarbe Tabelle Datenausgabe", &TFarbRec::dataScreenDataFontColor,
     &TFarbRec::setDataScreenDataFontColor, true, Effect::DataScreen},
    {TFarbe::MainScreenPage, "Schriftzug Kolvanderig-Zentrix", &TFarbRec::letteringColor,
     &TFarbRec::setLetteringColor, false, Effect::Lettering},
    {TFarbe::MainScreenPage, "Farbe für abgelaufene Termine", &TFarbRec::expiredColor, &TFarbRec::setExpiredColor,
     true, Effect::DataScreen},
    {TFarbe::MainScreenPage, "Hintergrund jeder zweiten Zeile", &TFarbRec::dataScreenAltRowColor,
     &TFarbRec::setDataScreenAltRowColor, false, Effect::AltRow1, true},
    {TFarbe::MainScreenPage, "Hintergrundfarbe für Schnellauswahl", &TFarbRec::quickSelectColor,
     &TFarbRec::setQuickSelectColor, true, Effect::QuickSelect},
    {TFarbe::MainScreenPage, "Schriftfarbe für Schnellauswahl", &TFarbRec::quickSelectFontColor,
     &TFarbRec::setQuickSelectFontColor, true, Effect::QuickSelect},
    {TFarbe::MainScreenPage, "EndFarbe", &TFarbRec::dataScreenGradientEnd, &TFarbRec::setDataScreenGradientEnd, true,
     Effect::DataScreen},
    {TFarbe::TablePage, "Hintergrundfarbe Überschrift", &TFarbRec::tableTitleColor, &TFarbRec::setTableTitleColor,
     true, Effect::Tables},
    {TFarbe::TablePage, "Hintergrundfarbe Datenbereich", &TFarbRec::tableDataColor, &TFarbRec::setTableDataColor,
     true, Effect::Tables},
    {TFarbe::TablePage, "Schriftfarbe Überschrift", &TFarbRec::tableTitleFontColor,
     &TFarbRec::setTableTitleFontColor, true, Effect::Tables},
    {TFarbe::TablePage, "Schriftfarbe Datenfelder", &TFarbRec::tableDataFontColor, &TFarbRec::setTableDataFontColor,
     true, Effect::Tables},
    {TFarbe::TablePage, "Hintergrund markierte Zeile", &TFarbRec::selectedRowColor, &TFarbRec::setSelectedRowColor,
     true, Effect::Tables},
    {TFarbe::TablePage, "Schriftfarbe markierte Zeile", &TFarbRec::selectedRowFontColor,
     &TFarbRec::setSelectedRowFontColor, true, Effect::Tables},
    {TFarbe::TablePage, "Hintergrund jeder zweiten Zeile", &TFarbRec::tableAltRowColor,
     &TFarbRec::setTableAltRowColor, false, Effect::AltRow2, true},
    {TFarbe::TablePage, "Endfarbe wählen", &TFarbRec::tableGradientEnd, &TFarbRec::setTableGradientEnd, true,
     Effect::Tables},
    {TFarbe::ChartPage, "Farbe Umrandung", &TFarbRec::chartColor, &TFarbRec::setChartColor, true, Effect::Chart},
    {TFarbe::ChartPage, "Farbe Hintergrund", &TFarbRec::chartBackColor, &TFarbRec::setChartBackColor, true,
     Effect::Chart},
    {TFarbe::ChartPage, "Farbe Linke Wand", &TFarbRec::chartLeftWallColor, &TFarbRec::setChartLeftWallColor, true,
     Effect::Chart},
    {TFarbe::ChartPage, "Farbe Bodenplatte", &TFarbRec::chartBottomWallColor, &TFarbRec::setChartBottomWallColor,
     true, Effect::Chart},
    {TFarbe::ChartPage, "Farbe Chartbalken Wert positiv", &TFarbRec::chartPositiveBarColor,
     &TFarbRec::setChartPositiveBarColor, true, Effect::Chart},
    {TFarbe::ChartPage, "Farbe Chartbalken Wert negativ", &TFarbRec::chartNegativeBarColor,
     &TFarbRec::setChartNegativeBarColor, true, Effect::Chart},
    {TFarbe::ChartPage, "Schriftfarbe Titel Überschrift", &TFarbRec::chartTitleFontColor,
     &TFarbRec::setChartTitleFontColor, true, Effect::Chart},
    {TFarbe::ChartPage, "Schriftfarbe Titel Links && Unten", &TFarbRec::chartAxisFontColor,
     &TFarbRec::setChartAxisFontColor, false, Effect::Chart},
};

// Indexed by page number, like kPageHeadings. A new page needs an entry in both arrays, a widget
// at the same index in both stacks, and a larger bound in the two page loops of buildWindow.
const char *const kPageCaptions[] = {"Hauptbildschirm", "Listboxen", "Datenausgabe", "Chartausgabe", "Style"};
const char *const kPageHeadings[] = {"Hauptbildschirm", "Listbox,Textgrösse", "Datenausgabe", "Chartausgabe",
                                     "Style oder Farben"};
// Taken in a circle by addSampleBars, so the thirteenth bar starts again at the first name.
const char *const kSampleBarNames[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                       "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
// One visit to the chart page adds this whole set. The value axis of the sample ends at 25, which
// leaves room above the largest value.
const double kSampleBarValues[] = {10, 10, 5, 20, 15};
// How far the back wall of the sample's 3D view lies behind the bars.
constexpr qreal kSampleDepth = 10;

const QString kColourResetQuestion = QStringLiteral(
    "Durch die Grundeinstellung werden von Ihnen bereits geänderte\n  Farbeinstellungen gelöscht und die in der "
    "Grundeinstellung \n                     vordefinierten Farben eingestellt.           \n           Möchten Sie "
    "die Grundeinstellung vornehmen.??      \n");

// The captions are plain char literals with umlauts, so they must be read as UTF-8; a Latin-1
// conversion would garble them.
QString qtCaption(const char *caption)
{
    return QString::fromUtf8(caption);
}

// Makes a button with an object name. The parent given here is provisional, because adding the
// button to a layout hands it to the widget that owns the layout.
QPushButton *barButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise. Without this, pressing
    // Enter in a size field of the font page could also click a button.
    b->setAutoDefault(false);
    return b;
}

// What each font-page mode edits beyond the two screen-class modes.
struct FontModeRow
{
    const char *titleCaption; // empty: the title group is disabled
    const char *dataCaption;  // empty: the data group is hidden
    // Shows the Grundeinstellung button of the font page, which is a different button from the one
    // in the bottom bar.
    bool grundeinstellung;
};
// Modes count from 1, so mode m reads row m - 1. Mode 2, for instance, reads the second row: its
// empty title caption disables the title group and leaves the list box font to the data group.
// Modes 5 and 6 work the other way round and use the title group alone.
const FontModeRow kFontModes[] = {
    {"Überschrift", "Datenfelder", false},
    {"", "Datenfeld", false},
    {"Überschrift", "Datenfelder", false},
    {"Oberer Titel", "Titel links && Unten", false},
    {"Schriftart-&&Größe Kolvanderig-Zentrix", "", true},
    {"Schriftart-&& Größe Schnellauswahl", "", true},
};

} // namespace

// Builds the widgets and connects them but fills in no stored values; that is left to prepare. The
// previews must be built before the colour buttons, because the two gradient end buttons are
// placed in rows that addLookSwitches creates inside the previews.
void TFarbe::buildWindow()
{
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    Heading = new QLabel(this);
    Heading->setObjectName(QStringLiteral("Heading"));
    QFont bold = Heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Heading->setFont(bold);
    Heading->setAlignment(Qt::AlignCenter);
    Heading->setFixedHeight(28);
    window->addWidget(Heading);

    auto *middle = new QHBoxLayout;
    // The widgets go in by page order: main screen, list box, table, chart, style. choosePage uses
    // the page number directly as the stack index, so a changed order here would show the wrong
    // preview.
    Previews = new QStackedWidget(this);
    Previews->setMinimumWidth(280);
    Previews->addWidget(buildMainScreenPreview());
    SampleList = new QListWidget(this);
    SampleList->setObjectName(QStringLiteral("SampleList"));
    Previews->addWidget(SampleList);
    Previews->addWidget(buildTablePreview());
    Previews->addWidget(buildChartPreview());
    Previews->addWidget(buildStylePreview());
    middle->addWidget(Previews);

    auto *right = new QVBoxLayout;
    auto *chooser = new QGroupBox(this);
    auto *chooserColumn = new QVBoxLayout(chooser);
    for (int page = 0; page < 5; ++page) {
        auto *b = new QRadioButton(qtCaption(kPageCaptions[page]), chooser);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(page + 1));
        chooserColumn->addWidget(b);
        // The clicked signal comes from the user alone. Checking a radio button from code does not
        // emit it, which is why prepare and ZurueckClick call choosePage themselves after
        // setChecked.
        connect(b, &QRadioButton::clicked, this, [this, page] { choosePage(page); });
        PageButtons << b;
    }
    right->addWidget(chooser);
    RightPanels = new QStackedWidget(this);
    // Keeps the layout of each page's panel at hand, so that the button tables below can drop a
    // button into its page by number.
    std::array<QVBoxLayout *, 5> columns{};
    for (int page = 0; page < 5; ++page) {
        auto *panel = new QWidget(RightPanels);
        columns[size_t(page)] = new QVBoxLayout(panel);
        columns[size_t(page)]->setSpacing(2);
        columns[size_t(page)]->setContentsMargins(2, 2, 2, 2);
        RightPanels->addWidget(panel);
    }
    auto *picture = barButton(this, "PictureButton", QStringLiteral("Hauptbildschirmhintergrund als Bild"));
    columns[MainScreenPage]->addWidget(picture);
    connect(picture, &QPushButton::clicked, this, &TFarbe::openPicturePage);
    for (int row = 0; row < int(std::size(kColourButtons)); ++row) {
        const ColourButtonRow &r = kColourButtons[row];
        auto *b = barButton(this, "ColourButton", qtCaption(r.caption).replace(QStringLiteral("&&"), QStringLiteral("&&")));
        // Replaces the common name given by barButton with one that is unique per row.
        b->setObjectName(QStringLiteral("ColourButton%1").arg(row));
        ColourButtons << b;
        connect(b, &QPushButton::clicked, this, [this, row] { colourButtonClick(row); });
        // The gradient end buttons sit in their previews; the rest in the page's panel.
        if (r.set == &TFarbRec::setDataScreenGradientEnd || r.set == &TFarbRec::setTableGradientEnd)
            (r.page == MainScreenPage ? AltRowPanel1 : AltRowPanel2)->parentWidget()->layout()->addWidget(b);
        else
            columns[size_t(r.page)]->addWidget(b);
    }
    // Pairs of page and font mode. The three main-screen buttons carry modes 1, 5 and 6, so the
    // mode can't be derived from the page. The captions below belong to these pairs by position.
    const std::pair<int, int> fontButtons[] = {{MainScreenPage, 1}, {MainScreenPage, 5}, {MainScreenPage, 6},
                                               {ListBoxPage, 2},   {TablePage, 3},      {ChartPage, 4}};
    const char *const fontCaptions[] = {"Schriftart && Schriftgrösse", "Schriftart && Größe Kolvanderig-Zentrix",
                                        "Schriftart && Größe Schnellauswahl", "Schriftart && Schriftgrösse",
                                        "Schriftart && Schriftgrösse", "Schriftart && Schriftgrösse"};
    for (int i = 0; i < int(std::size(fontButtons)); ++i) {
        const auto [page, mode] = fontButtons[i];
        auto *b = barButton(this, "FontButton", qtCaption(fontCaptions[i]));
        b->setObjectName(QStringLiteral("FontButton%1").arg(mode));
        columns[size_t(page)]->addWidget(b);
        // The init capture makes a plain int copy of mode, since C++17 does not allow a structured
        // binding to be captured by its name.
        connect(b, &QPushButton::clicked, this, [this, mode = mode] { openFontPage(mode); });
    }
    // The stretch has to come after both button loops. It takes up the free height below the last
    // button; added earlier, it would push the font buttons to the bottom of the panel.
    for (QVBoxLayout *column : columns)
        column->addStretch(1);
    // Appended behind the five page panels, at index 5, so page numbers 0 to 4 stay equal to panel
    // indexes. openFontPage selects it by pointer and not by number.
    RightPanels->addWidget(buildFontPage());
    right->addWidget(RightPanels, 1);
    middle->addLayout(right, 1);
    window->addLayout(middle, 1);

    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Panel2"));
    bar->setFixedHeight(kButtonBarHeight);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *barRow = new QHBoxLayout(bar);
    Button1 = barButton(bar, "Button1", QStringLiteral("Speichern >>"));
    Button2 = barButton(bar, "Button2", QStringLiteral("Grundeinstellung"));
    Button3 = barButton(bar, "Button3", QStringLiteral("Beenden"));
    Button4 = barButton(bar, "Button4", QStringLiteral("Hilfe"));
    barRow->addStretch(1);
    // A stretch before and after this loop keeps the four buttons centred in the bar.
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        barRow->addWidget(b);
    barRow->addStretch(1);
    window->addWidget(bar);
    connect(Button1, &QPushButton::clicked, this, &TFarbe::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFarbe::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFarbe::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFarbe::Button4Click);

    // The window's own size, or more where its texts need it (larger fonts).
    setFixedSize(sizeHint().expandedTo(QSize(508, 547)));
    const QSize screen = kz::services::screen().size();
    // Centres the window and then lowers it by 30 pixels. With a window of 508 × 547 on a screen
    // of 1920 × 1080, x is 706 and y is 266.5 + 30, cut to 296.
    move(int((screen.width() - width()) / 2.0), int((screen.height() - height()) / 2.0 + 30));
}

// The two 3D check boxes of a preview grid and its every-second-row panel:
// unchecking the titles unchecks the data too, which is enabled only while
// the titles are checked.
void TFarbe::addLookSwitches(QWidget *area, QVBoxLayout *column, QCheckBox *&titles, QCheckBox *&dataLook,
                             QLabel *&altRows, void (TFarbRec::*setTitle3D)(std::int32_t),
                             void (TFarbRec::*setData3D)(std::int32_t), void (TFarbe::*refresh)())
{
    // The box is stored through the reference straight into the member the caller passed. The
    // comparisons with CheckBox1 below depend on that: they are true just when the caller passed
    // CheckBox1 itself, which marks the data-screen preview.
    titles = new QCheckBox(QStringLiteral("Tabellenüberschriften im 3D-Look  anzeigen."), area);
    dataLook = new QCheckBox(QStringLiteral("Datenbereich auch in 3D anzeigen."), area);
    column->addWidget(titles);
    column->addWidget(dataLook);
    // This row is the parent of the altRows label, and buildWindow later reaches its layout
    // through that label to add the gradient end button. Putting the label straight into the
    // column would move that button as well.
    auto *rows = new QWidget(area);
    auto *rowsLayout = new QHBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    altRows = new QLabel(QStringLiteral("Hintergrundfarbe jeder zweiten Zeile"), rows);
    altRows->setAutoFillBackground(true);
    rowsLayout->addWidget(altRows);
    auto *onOff = new kz::widgets::TToggleSwitch(rows);
    onOff->setObjectName(titles == CheckBox1 ? QStringLiteral("AltRowSwitch1") : QStringLiteral("AltRowSwitch2"));
    rowsLayout->addWidget(onOff);
    (titles == CheckBox1 ? AltRowSwitch1 : AltRowSwitch2) = onOff;
    column->addWidget(rows);
    // Worked out once here and passed on by value, so the click handler needs no look at the check
    // boxes to know which of the two option flags it serves.
    const bool dataScreen = titles == CheckBox1;
    connect(onOff, &kz::widgets::TToggleSwitch::Click, this, [this, onOff, dataScreen] { altRowSwitchClick(onOff, dataScreen); });
    QCheckBox *dataBox = dataLook;
    // Because it listens to clicked and not to toggled, the handler stays silent when prepare sets
    // the stored state, and opening the window writes nothing back to the record.
    connect(titles, &QCheckBox::clicked, this, [this, dataBox, setTitle3D, setData3D, refresh](bool on) {
        TFarbRec &rec = kz::datafiles::fileHelpers().FarbRec;
        (rec.*setTitle3D)(on ? 1 : 0);
        if (!on) {
            // setChecked does not emit clicked, so the handler of the data box won't run; its
            // field is therefore set to 0 by hand in the next step.
            dataBox->setChecked(false);
            (rec.*setData3D)(0);
        }
        // The record holds both new values by now, which matters because the refresh called next
        // takes no arguments and so has to find them there.
        dataBox->setEnabled(on);
        (this->*refresh)();
    });
    connect(dataLook, &QCheckBox::clicked, this, [this, setData3D, refresh](bool on) {
        (kz::datafiles::fileHelpers().FarbRec.*setData3D)(on ? 1 : 0);
        (this->*refresh)();
    });
}

// Every second row on or off: the options are read again, the switch and
// its panel set, and colours and options saved at once.
void TFarbe::altRowSwitchClick(kz::widgets::TToggleSwitch *onOff, bool dataScreen)
{
    // The read comes before the setter, so the one changed flag is added to the options just read
    // and goes out with them in opt_speichern further down.
    kz::datafiles::opt_lesen();
    const bool on = onOff->State() == kz::widgets::TToggleSwitch::SwitchState::On;
    TFarbRec &rec = kz::datafiles::fileHelpers().FarbRec;
    if (dataScreen) {
        kz::datafiles::fileHelpers().Options.setDataScreenAltRowsOn(on ? 1 : 0);
        colourPanel(AltRowPanel1, on ? rec.dataScreenAltRowColor() : rec.tableDataColor());
    } else {
        kz::datafiles::fileHelpers().Options.setTableAltRowsOn(on ? 1 : 0);
        colourPanel(AltRowPanel2, on ? rec.tableAltRowColor() : rec.tableDataColor());
    }
    // This is the same save that the Speichern button makes, so colour changes made earlier in the
    // window are not held back until then. A failed write is reported, and the method still goes
    // on to save the options.
    if (const ColourFileOutcome saved = farben_speichern(); !saved.write)
        kz::ui::error(saved.write.error, {}, this);
    farben_lesen();
    if (const auto written = kz::datafiles::opt_speichern(); !written)
        kz::ui::error(written.error, {}, this);
    // Refreshes just the grid whose switch was clicked.
    dataScreen ? Farben_setzen() : Farben_setzen1();
}

// Builds page 0. The frame is created without a parent and belongs to the Previews stack once
// buildWindow adds it there.
QWidget *TFarbe::buildMainScreenPreview()
{
    auto *area = new QFrame;
    area->setObjectName(QStringLiteral("MainScreenPreview"));
    // Kept as a member for two later uses: eventFilter recognises clicks on the frame by this
    // pointer, and keyPressEvent tests whether the focus lies inside it.
    MainScreenPreview = area;
    area->installEventFilter(this);
    area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *column = new QVBoxLayout(area);
    BackgroundPreview = new QLabel(area);
    BackgroundPreview->setObjectName(QStringLiteral("BackgroundPreview"));
    BackgroundPreview->installEventFilter(this);
    // The picture is stretched to the label and not the label to the picture. Together with the
    // fixed height this keeps a large image from pushing the grid out of the preview.
    BackgroundPreview->setScaledContents(true);
    BackgroundPreview->setFixedHeight(70);
    column->addWidget(BackgroundPreview);
    SampleLettering = new QLabel(QStringLiteral("Kolvanderig-Zentrix"), area);
    column->addWidget(SampleLettering);
    StockCaption = new QLabel(QStringLiteral("Bestandsübersicht"), area);
    column->addWidget(StockCaption);
    previewGrid1 = new kz::grid::TFilterGrid(area);
    previewGrid1->setObjectName(QStringLiteral("PreviewGrid1"));
    // Seven columns get headings and figures below; the eighth gets no text here.
    previewGrid1->SetColCount(8);
    previewGrid1->SetRowCount(5);
    previewGrid1->SetFixedRows(1);
    // The headings of the data screen, with a few years of sample figures.
    const char *const titles[] = {"Jahr", "Monate", "Verbrauch", "Kosten", "Abschlag", "Nachzahlung", "Differenz"};
    for (int c = 0; c < 7; ++c)
        previewGrid1->SetCells(c, 0, QString::fromUtf8(titles[c]));
    const char *const sample[4][7] = {
        {"2021", "12", "3.120", "1.092,00 €", "1.080,00 €", "12,00 €", "-12,00 €"},
        {"2022", "12", "2.980", "1.043,00 €", "1.080,00 €", "0,00 €", "37,00 €"},
        {"2023", "12", "3.045", "1.126,65 €", "1.140,00 €", "0,00 €", "13,35 €"},
        {"2024", "6", "1.460", "540,20 €", "570,00 €", "0,00 €", "29,80 €"},
    };
    // SetCells takes the column first, while the array is indexed by row first. Row 0 holds the
    // headings, so grid row r reads sample[r - 1]: column 2 of row 1 shows sample[0][2], which is
    // 3.120.
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            previewGrid1->SetCells(c, r, QString::fromUtf8(sample[r - 1][c]));
    column->addWidget(previewGrid1, 1);
    addLookSwitches(area, column, CheckBox1, CheckBox2, AltRowPanel1, &TFarbRec::setDataScreenTitle3D,
                    &TFarbRec::setDataScreenData3D, &TFarbe::Farben_setzen);
    return area;
}

// Builds page 2 with an empty grid; its sample texts are written by choosePage when the page is
// opened.
QWidget *TFarbe::buildTablePreview()
{
    auto *area = new QWidget;
    auto *column = new QVBoxLayout(area);
    previewGrid2 = new kz::grid::TFilterGrid(area);
    previewGrid2->setObjectName(QStringLiteral("PreviewGrid2"));
    previewGrid2->SetColCount(4);
    previewGrid2->SetRowCount(8);
    previewGrid2->SetFixedRows(1);
    column->addWidget(previewGrid2, 1);
    addLookSwitches(area, column, CheckBox3, CheckBox4, AltRowPanel2, &TFarbRec::setTableTitle3D,
                    &TFarbRec::setTableData3D, &TFarbe::Farben_setzen1);
    return area;
}

// Builds page 3 with an empty bar set. The bars and their names come from addSampleBars when the
// page is chosen, and the colours and fonts from refreshChart.
QWidget *TFarbe::buildChartPreview()
{
    SampleChart = new QChart;
    SampleChart->setTitle(QStringLiteral("Oberer Titel"));
    SampleChart->legend()->hide();
    auto *series = new QHorizontalBarSeries(SampleChart);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    // The series owns the set, and the chart takes over the series in the next step, so neither is
    // deleted by hand. sampleBars finds this set again as the first one of the first series.
    series->append(new QBarSet(QStringLiteral("Beispiel"), series));
    SampleChart->addSeries(series);
    auto *categories = new QBarCategoryAxis(SampleChart);
    categories->setTitleText(QStringLiteral("Linker Titel"));
    SampleCategories = categories;
    auto *values = new QValueAxis(SampleChart);
    values->setTitleText(QStringLiteral("Unterer Titel"));
    values->setLabelFormat(QStringLiteral("%d"));
    // Six ticks over 0 to 25 give five steps of 5, so the whole-number label format loses nothing.
    values->setRange(0, 25);
    values->setTickCount(6);
    SampleChart->addAxis(categories, Qt::AlignLeft);
    SampleChart->addAxis(values, Qt::AlignBottom);
    // An axis can be attached to a series only when both already belong to the same chart, so
    // addSeries and addAxis must come first.
    series->attachAxis(categories);
    series->attachAxis(values);
    // The 3D view: a back wall behind the plot, a left wall and a floor.
    for (QGraphicsPolygonItem *&wall : SampleWalls) {
        // Being a child item of the chart, a wall moves with it and is deleted with it.
        wall = new QGraphicsPolygonItem(SampleChart);
        wall->setZValue(0.5); // above the chart's background, below grid and bars
        wall->setPen(QPen(Qt::darkGray));
    }
    SampleChart->setPlotAreaBackgroundVisible(false);
    // The plot area has its real size only after the chart is laid out, and it changes when titles
    // or fonts change. The walls have no shape until the first of these signals and are placed
    // anew with each one.
    connect(SampleChart, &QChart::plotAreaChanged, this, [this](const QRectF &plot) { placeSampleWalls(plot); });
    // The view takes ownership of the chart; SampleChart stays a plain pointer to it and is valid
    // as long as the view lives.
    SampleChartView = new QChartView(SampleChart);
    SampleChartView->setObjectName(QStringLiteral("SampleChart"));
    return SampleChartView;
}

// The front plane is the plot less the depth at the top and right, the back
// wall lies the depth behind it: all three stay inside the plot area.
void TFarbe::placeSampleWalls(const QRectF &plot)
{
    const QPointF back(kSampleDepth, -kSampleDepth);
    // For a plot from (50, 40) to (250, 140) the front plane runs from (50, 50) to (240, 140).
    // Shifted by (10, -10), the back wall runs from (60, 40) to (250, 130), which just touches the
    // top and right edges of the plot.
    const QRectF front = plot.adjusted(0, kSampleDepth, -kSampleDepth, 0);
    // The index order is back wall, left wall, floor, and refreshChart assigns its three colours
    // by the same order.
    SampleWalls[0]->setPolygon(QPolygonF(front.translated(back)));
    // The corners are listed around the outline: front top, back top, back bottom, front bottom.
    // Swapping two neighbours would make the polygon cross itself.
    SampleWalls[1]->setPolygon(
        QPolygonF({front.topLeft(), front.topLeft() + back, front.bottomLeft() + back, front.bottomLeft()}));
    SampleWalls[2]->setPolygon(
        QPolygonF({front.bottomLeft(), front.bottomLeft() + back, front.bottomRight() + back, front.bottomRight()}));
}

QWidget *TFarbe::buildStylePreview()
{
    auto *area = new QWidget;
    auto *column = new QVBoxLayout(area);
    ActiveStyleLabel = new QLabel(area);
    column->addWidget(ActiveStyleLabel);
    StyleList = new QListWidget(area);
    StyleList->setObjectName(QStringLiteral("StyleList"));
    // Names are sorted as they are inserted, so choosePage can add missing styles without caring
    // about their place.
    StyleList->setSortingEnabled(true);
    column->addWidget(StyleList, 1);
    StyleActivate = barButton(area, "StyleActivate", QStringLiteral("Style aktivieren"));
    column->addWidget(StyleActivate);
    connect(StyleList, &QListWidget::itemClicked, this, &TFarbe::StyleListClick);
    // A double click activates directly. StyleActivateClick takes over the current item itself, so
    // it does not depend on the single-click handler having run.
    connect(StyleList, &QListWidget::itemDoubleClicked, this, &TFarbe::StyleActivateClick);
    connect(StyleActivate, &QPushButton::clicked, this, &TFarbe::StyleActivateClick);
    return area;
}

// One page serves six font modes. openFontPage relabels, disables or hides the two groups for the
// current mode, and applyFontEdit uses the same mode to find the field that an edit belongs to.
QWidget *TFarbe::buildFontPage()
{
    FontPage = new QWidget;
    FontPage->setObjectName(QStringLiteral("FontPage"));
    auto *column = new QVBoxLayout(FontPage);
    // Fills the caller's three members through the references. The group gets no title here
    // because that depends on the mode.
    const auto group = [this](QGroupBox *&box, QFontComboBox *&fontBox, QLineEdit *&size) {
        box = new QGroupBox(FontPage);
        auto *grid = new QGridLayout(box);
        grid->addWidget(new QLabel(QStringLiteral("Schriftart"), box), 0, 0);
        fontBox = new QFontComboBox(box);
        grid->addWidget(fontBox, 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Schriftgrösse"), box), 2, 0);
        size = new QLineEdit(box);
        grid->addWidget(size, 3, 0);
    };
    group(TitleGroup, TitleFontBox, TitleSizeEdit);
    group(DataGroup, DataFontBox, DataSizeEdit);
    column->addWidget(TitleGroup);
    column->addWidget(DataGroup);
    FontGrundeinstellung = barButton(FontPage, "FontGrundeinstellung", QStringLiteral("Grundeinstellung"));
    FontZurueck = barButton(FontPage, "FontZurueck", QStringLiteral("Zurück"));
    column->addWidget(FontGrundeinstellung);
    column->addWidget(FontZurueck);
    column->addStretch(1);
    // A pick from the list runs the box's rule; the program's own setting runs nothing.
    connect(TitleFontBox, &QFontComboBox::activated, this,
            [this] { titleFontPicked(TitleFontBox->currentText()); });
    connect(DataFontBox, &QFontComboBox::activated, this, [this] { dataFontPicked(DataFontBox->currentText()); });
    // editingFinished comes on Enter and also when the field loses the focus, so a typed size
    // takes effect by simply moving on. Setting the text from code does not trigger it.
    connect(TitleSizeEdit, &QLineEdit::editingFinished, this, [this] { titleSizeChanged(TitleSizeEdit->text()); });
    connect(DataSizeEdit, &QLineEdit::editingFinished, this, [this] { dataSizeChanged(DataSizeEdit->text()); });
    connect(FontGrundeinstellung, &QPushButton::clicked, this, &TFarbe::FontPageGrundeinstellungClick);
    connect(FontZurueck, &QPushButton::clicked, this, &TFarbe::ZurueckClick);
    return FontPage;
}

// Loads the stored values into the widgets made by buildWindow, which must have run before. Apart
// from the two data-screen sizes, it writes nothing to the colour record itself.
void TFarbe::prepare()
{
    ShellState &st = shellState();
    // Stays 1 until done sets it back to 0.
    st.DialogOpen = 1;
    TFarbRec &rec = kz::datafiles::fileHelpers().FarbRec;
    colourPanel(this, rec.windowColor());
    CheckBox1->setChecked(rec.dataScreenTitle3D() == 1);
    CheckBox2->setChecked(rec.dataScreenData3D() == 1);
    // The same rule the click handler keeps; it has to be applied here too, since setChecked does
    // not run that handler.
    CheckBox2->setEnabled(CheckBox1->isChecked());
    CheckBox3->setChecked(rec.tableTitle3D() == 1);
    CheckBox4->setChecked(rec.tableData3D() == 1);
    CheckBox4->setEnabled(CheckBox3->isChecked());
    for (auto [onOff, stored] : {std::pair{AltRowSwitch1, kz::datafiles::fileHelpers().Options.dataScreenAltRowsOn()},
                                 std::pair{AltRowSwitch2, kz::datafiles::fileHelpers().Options.tableAltRowsOn()}}) {
        // Without the blocker, setting the stored state could reach altRowSwitchClick, which
        // writes the colours and options to disk.
        const QSignalBlocker quiet(onOff);
        // A stored 1 means on; other values count as off.
        onOff->setState(stored == 1 ? kz::widgets::TToggleSwitch::SwitchState::On
                                    : kz::widgets::TToggleSwitch::SwitchState::Off);
    }
    // The current data-screen sizes are those of this screen's block.
    const ScreenFontBlock block = rec.screenFonts(currentScreenClass());
    rec.setDataScreenTitleSize(block.dataScreenTitleSize);
    rec.setDataScreenDataSize(block.dataScreenDataSize);
    BackgroundPreview->clear();
    // Mode 0 shows a picture as the main-screen background and mode 1 a plain colour.
    // openPicturePage sets the first, the main-screen colour button the second.
    if (rec.mainScreenMode() == 0) {
        const QImage picture(backgroundPicturePath(rec));
        // QImage is null when the file is absent or can't be decoded; the preview then stays empty
        // and no error is shown.
        if (!picture.isNull())
            showBackgroundPreview(picture);
    }
    refreshPreviews();
    previewGrid1->ColSetMaxWidths(false, false, true);
    PageButtons[MainScreenPage]->setChecked(true);
    // Called by hand because setChecked emits no clicked signal. It also fixes the heading, both
    // stacks and the panel colour for the first page.
    choosePage(MainScreenPage);
}

// Brings the previews in line with the colour record after an edit. Its own steps set colours and
// fonts but add no sample rows or bars, unlike choosePage, so repeated calls do not pile up
// content. The background picture is not touched here.
void TFarbe::refreshPreviews()
{
    const TFarbRec &rec = kz::datafiles::fileHelpers().FarbRec;
    QPalette lettering = SampleLettering->palette();
    lettering.setColor(QPalette::WindowText, toQColor(rec.letteringColor()));
    SampleLettering->setPalette(lettering);
    QPalette caption = StockCaption->palette();
    caption.setColor(QPalette::WindowText, toQColor(rec.dataScreenTitleFontColor()));
    StockCaption->setPalette(caption);
    QFont listFont(rec.listBoxFontName());
    // sizeOf accepts 0, so a stored size may be 0. QFont refuses sizes of 0 or less, and skipping
    // the call keeps the font's default size. The same guard protects the other fonts set in this
    // way.
    if (rec.listBoxFontSize() > 0)
        listFont.setPointSize(rec.listBoxFontSize());
    SampleList->setFont(listFont);
    colourPanel(AltRowPanel1, rec.dataScreenAltRowColor());
    colourPanel(AltRowPanel2, rec.tableAltRowColor());
    Farben_setzen();
    Farben_setzen1();
    refreshChart();
}

void TFarbe::showBackgroundPreview(const QImage &picture)
{
    BackgroundPreview->setPixmap(QPixmap::fromImage(picture));
    // Needed because choosing a plain main-screen colour hides the label; a new picture would
    // otherwise be set but stay unseen.
    BackgroundPreview->show();
}

// Switches the heading, the preview and the button panel together and then fills in what the page
// needs. The page must lie within 0 to 4, as it is used unchecked as an array index.
void TFarbe::choosePage(int page)
{
    Heading->setText(qtCaption(kPageHeadings[page]));
    Previews->setCurrentIndex(page);
    RightPanels->setCurrentIndex(page);
    const TFarbRec &rec = kz::datafiles::fileHelpers().FarbRec;
    // Must follow setCurrentIndex, since it colours whichever panel is current.
    colourPanel(RightPanels->currentWidget(), rec.panelColor());
    switch (page) {
    case ListBoxPage: {
        colourField(SampleList, rec.listBoxColor(), rec.listBoxFontColor());
        QFont font(rec.listBoxFontName());
        if (rec.listBoxFontSize() > 0)
            font.setPointSize(rec.listBoxFontSize());
        SampleList->setFont(font);
        // A visit to this page appends one more sample line; opening the style page empties the
        // list again.
        SampleList->addItem(QStringLiteral("        ListboxTextgrösse"));
        break;
    }
    case TablePage: {
        for (int r = 1; r <= 3; ++r)
            previewGrid2->SetCells(0, r, QStringLiteral("   %1").arg(r));
        previewGrid2->SetCells(1, 0, QStringLiteral("Über"));
        previewGrid2->SetCells(2, 0, QStringLiteral("Schrift"));
        // The pairs are column and row: row 1 is filled in columns 1 to 3, row 2 in columns 1 and
        // 2. Writing the same cells again on a later visit changes nothing.
        for (const auto &[c, r] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}})
            previewGrid2->SetCells(c, r, QStringLiteral("Farbe"));
        Farben_setzen1();
        break;
    }
    case ChartPage:
        addSampleBars();
        break;
    case StylePage: {
        SampleList->clear();
        // There is nothing to activate until the user picks an entry; StyleListClick enables the
        // button again.
        StyleActivate->setEnabled(false);
        // The list keeps its entries between visits, so a name is added only when no exact match
        // is present. Otherwise each visit would double the list.
        for (const QString &name : kz::styles::styleNames())
            if (StyleList->findItems(name, Qt::MatchExactly).isEmpty())
                StyleList->addItem(name);
        ActiveStyleLabel->setText(QStringLiteral("Aktiver Style > ") + shellState().ActiveStyleName);
        break;
    }
    default:
        break;
    }
}

// value(0) yields null for an empty list, so the result is null when the chart has no series or
// the series has no set. The static cast holds because buildChartPreview adds just this one kind
// of series.
QBarSet *TFarbe::sampleBars() const
{
    auto *series = static_cast<QHorizontalBarSeries *>(SampleChart->series().value(0));
    return series ? series->barSets().value(0) : nullptr;
}

// Each choice of the chart page adds five bars, one category each.
void TFarbe::addSampleBars()
{
    QBarSet *bars = sampleBars();
    for (const double value : kSampleBarValues) {
        // The index of the bar about to be added, which also picks its name. On the third visit it
        // runs from 10 to 14: Nov, Dez, then Jan, Feb and Mär with one zero-width space each,
        // because 12 / 12 to 14 / 12 give 1.
        const int at = int(bars->count());
        // A name met again gets an invisible mark: a category axis keeps each name once.
        SampleCategories->append(QString::fromUtf8(kSampleBarNames[at % 12]) + QString(at / 12, QChar(0x200B)));
        // One name and one value are added per pass, which keeps bar i under category i.
        bars->append(value);
    }
    // Colours the chart after the new bars are in, including the walls, titles and labels.
    refreshChart();
}

// The positive colour paints the first five bars, the negative one the
// second to the fifth, as the two buttons of the chart page say.
void TFarbe::colourSampleBars(bool negative)
{
    // A bar set has one colour for its bars and a second one for selected bars, so selection is
    // used here to show two colours in one set.
    QBarSet *bars = sampleBars();
    bars->setSelectedColor(toQColor(kz::datafiles::fileHelpers().FarbRec.chartNegativeBarColor()));
    // The negative colour leaves bar 0 unselected and selects bars 1 to 4; the positive one clears
    // the selection of bars 0 to 4. Bars from index 5 on keep the normal colour, and the minimum
    // guards against a set with fewer than five.
    for (int i = 0; i < std::min<int>(5, int(bars->count())); ++i)
        negative && i >= 1 ? bars->selectBar(i) : bars->deselectBar(i);
}

// Applies the chart fields of the record to the existing chart. It does not alter which bars are
// selected, so the choice made by colourSampleBars survives a refresh.
void TFarbe::refreshChart()
{
    const TFarbRec &rec = kz::datafiles::fileHelpers().FarbRec;
    SampleChart->setBackgroundBrush(toQColor(rec.chartColor()));
    // Same order as SampleWalls: back wall, left wall, floor.
    const QColor walls[] = {toQColor(rec.chartBackColor()), toQColor(rec.chartLeftWallColor()),
                            toQColor(rec.chartBottomWallColor())};
    for (int i = 0; i < 3; ++i)
        SampleWalls[size_t(i)]->setBrush(walls[i]);
    QFont title(rec.chartTitleFontName());
    if (rec.chartTitleFontSize() > 0)
        title.setPointSize(rec.chartTitleFontSize());
    SampleChart->setTitleFont(title);
    SampleChart->setTitleBrush(toQColor(rec.chartTitleFontColor()));
    QFont axisFont(rec.chartAxisFontName());
    if (rec.chartAxisFontSize() > 0)
        axisFont.setPointSize(rec.chartAxisFontSize());
    const QColor axisColour = toQColor(rec.chartAxisFontColor());
    // Both axes take the same font and colour, and the bar labels further down use that colour
    // too.
    for (QAbstractAxis *axis : SampleChart->axes()) {
        axis->setTitleFont(axisFont);
        axis->setTitleBrush(axisColour);
    }
    if (QBarSet *bars = sampleBars()) {
        const QColor positive = toQColor(rec.chartPositiveBarColor());
        bars->setColor(positive);
        bars->setBorderColor(positive.darker());
        // Set together with the normal colour so that bars already selected follow a changed
        // negative colour as well.
        bars->setSelectedColor(toQColor(rec.chartNegativeBarColor()));
        bars->setLabelColor(axisColour);
    }
}

// Handles every colour button: ask for a colour, store it in the record, then update what the
// row's effect names. Nothing is written to disk here; that is left to the save calls.
void TFarbe::colourButtonClick(int row)
{
    const ColourButtonRow &r = kColourButtons[row];
    TFarbRec &rec = kz::datafiles::fileHelpers().FarbRec;
    // An empty result means the dialog was cancelled. The two calls differ in the starting colour:
    // the stored one or the one shown last.
    const std::optional<std::int32_t> chosen = r.presetField ? farbe_waehlen((rec.*r.get)()) : colored();
    if (chosen)
        (rec.*r.set)(*chosen);
    // The main-screen colour and the two every-second-row buttons carry evenOnCancel and go on.
    // Cancelling the main-screen colour dialog therefore still switches the background to colour
    // mode, with the old colour.
    if (!chosen && !r.evenOnCancel)
        return;
    MainWindowLink *main = kz::mainWindow();
    // Selects the bars before the switch, so that the refresh at its end already finds the right
    // selection and just has to set the colours.
    if (r.set == &TFarbRec::setChartPositiveBarColor || r.set == &TFarbRec::setChartNegativeBarColor)
        colourSampleBars(r.set == &TFarbRec::setChartNegativeBarColor);
    switch (r.effect) {
    case Effect::MainScreenColour:
        // Switches the background from picture to colour; the picture preview is hidden to match,
        // and showBackgroundPreview brings it back.
        rec.setMainScreenMode(1);
        BackgroundPreview->hide();
        if (main)
            main->widget()->update();
        break;
    case Effect::AltRow1:
        AltRowPanel1->setText(QStringLiteral("Farbe jeder zweiten Zeile"));
        colourPanel(AltRowPanel1, rec.dataScreenAltRowColor());
        break;
    case Effect::AltRow2:
        AltRowPanel2->setText(QStringLiteral("Farbe jeder zweiten Zeile"));
        colourPanel(AltRowPanel2, rec.tableAltRowColor());
        break;
    case Effect::QuickSelect:
        Farben_setzen1();
        if (main)
            main->widget()->update();
        break;
    // The effects DataScreen, Tables, Chart and Lettering have no case of their own and end here
    // with a full refresh of the previews.
    default:
        refreshPreviews();
        break;
    }
}

// Switches the background to picture mode at once, before a picture is picked, and then opens the
// picture window without waiting for it.
void TFarbe::openPicturePage()
{
    kz::datafiles::fileHelpers().FarbRec.setMainScreenMode(0);
    QWidget *main = kz::mainWidget();
    // Looks for an existing picture window first under the main window, then under this one, and
    // makes a new one if neither has it. After the first opening it belongs to this window, so the
    // second search finds it and no further copy is made. The search covers direct children only.
    auto *window = main ? main->findChild<TF_Hb *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window)
        window = findChild<TF_Hb *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TF_Hb(this);
    // Shown without waiting in front of the modal colour window, so it must
    // be that window's own to take input.
    if (window->parentWidget() != this)
        window->setParent(this, window->windowFlags());
    // Lets the picture window show its image in this preview. It is set before prepare, so the
    // callback is in place for whatever prepare does. The captured this stays valid, because the
    // picture window is by now a child of this one and is destroyed with it.
    window->showInColourWindow = [this](const QImage &picture) { showBackgroundPreview(picture); };
    window->prepare();
    window->show();
    window->raise();
}

// Picks the font block an edit is stored in. The exception needs an exact match of both width and
// height; a screen of 820 × 614 already takes the normal class.
int TFarbe::fontBlockClass(bool exceptionApplies) const
{
    const kz::services::Screen &screen = kz::services::screen();
    if (exceptionApplies && screen.size() == QSize(819, 614))
        return 2;
    return currentScreenClass();
}

// Sets up the shared font page for one mode, which must lie within 1 to 6 because it indexes
// kFontModes unchecked. The preview on the left stays as it is, so the user sees the effect of an
// edit beside the fields.
void TFarbe::openFontPage(int mode)
{
    // Remembered because the edit handlers get no mode of their own; applyFontEdit reads it on
    // each later edit.
    FontPageMode = mode;
    const FontModeRow &row = kFontModes[mode - 1];
    TFarbRec &rec = kz::datafiles::fileHelpers().FarbRec;
    RightPanels->setCurrentWidget(FontPage);
    colourPanel(FontPage, rec.panelColor());
    TitleGroup->setTitle(qtCaption(row.titleCaption));
    TitleGroup->setEnabled(*row.titleCaption != '\0');
    DataGroup->setTitle(qtCaption(row.dataCaption));
    DataGroup->setVisible(*row.dataCaption != '\0');
    FontGrundeinstellung->setVisible(row.grundeinstellung);
    const ScreenFontBlock block = rec.screenFonts(currentScreenClass());
    const auto show = [](QFontComboBox *box, QLineEdit *size, const QString &font, int points) {
        // Filling in the stored font is not an edit, so the box must not report it as one. The
        // size field needs no blocker, since setText does not emit editingFinished.
        const QSignalBlocker quiet(box);
        box->setCurrentText(font);
        size->setText(QString::number(points));
    };
    switch (mode) {
    case 1:
        show(TitleFontBox, TitleSizeEdit, block.dataScreenTitleFont, block.dataScreenTitleSize);
        show(DataFontBox, DataSizeEdit, block.dataScreenDataFont, block.dataScreenDataSize);
        // The data-screen preview draws from the current fields, so the values of this screen's
        // block are copied there when the page opens. The other modes only show their values and
        // leave the record alone.
        rec.setDataScreenTitleFont(block.dataScreenTitleFont);
        rec.setDataScreenTitleSize(block.dataScreenTitleSize);
        rec.setDataScreenDataFont(block.dataScreenDataFont);
        rec.setDataScreenDataSize(block.dataScreenDataSize);
        break;
    case 2:
        show(DataFontBox, DataSizeEdit, rec.listBoxFontName(), rec.listBoxFontSize());
        break;
    case 3:
        show(TitleFontBox, TitleSizeEdit, block.tableTitleFont, block.tableTitleSize);
        show(DataFontBox, DataSizeEdit, block.tableDataFont, block.tableDataSize);
        break;
    case 4:
        show(TitleFontBox, TitleSizeEdit, rec.chartTitleFontName(), rec.chartTitleFontSize());
        show(DataFontBox, DataSizeEdit, rec.chartAxisFontName(), rec.chartAxisFontSize());
        break;
    case 5:
        show(TitleFontBox, TitleSizeEdit, rec.letteringFont(), rec.letteringSize());
        break;
    case 6:
        show(TitleFontBox, TitleSizeEdit, rec.quickSelectFont(), rec.quickSelectFontSize());
        break;
    default:
        break;
    }
}

namespace {

// Reads a font size typed by the user. Surrounding blanks are ignored, so " 12 " gives 12, while
// an empty field, 12.5 or 101 brings up the message and yields no value. The limits 0 and 100 are
// themselves accepted.
std::optional<int> sizeOf(const QString &text, QWidget *parent)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    if (!ok || size < 0 || size > 100) {
        kz::ui::error(QStringLiteral("\"%1\" ist keine gültige Schriftgröße.\nBitte geben Sie eine ganze Zahl "
                                     "von 0 bis 100 ein.")
                          .arg(text),
                      {}, parent);
        return std::nullopt;
    }
    return size;
}

} // namespace

// One edit of the font page into the field its mode names. The data-screen
// and table fonts go to the block of the screen class and to the current
// fields; the title name and the data size take the 819 × 614 exception.
void TFarbe::applyFontEdit(FontField field, const QString &name, int size)
{
    TFarbRec &rec = kz::datafiles::fileHelpers().FarbRec;
    const bool title = field == FontField::TitleName || field == FontField::TitleSize;
    const bool isSize = field == FontField::TitleSize || field == FontField::DataSize;
    // Title name and data size ask for the exception, title size and data name do not. On a screen
    // of exactly 819 × 614 the first two go to block 2 and the other two to the block of the
    // current class.
    const int k = fontBlockClass(field == FontField::TitleName || field == FontField::DataSize);
    // A copy, which inBlock changes and hands back through setScreenFonts; without that step the
    // edit would reach the current field but not the block.
    ScreenFontBlock block = rec.screenFonts(k);
    // The member pointers choose which name and size an edit belongs to, so one body serves title
    // and data in modes 1 and 3.
    const auto inBlock = [&](QString ScreenFontBlock::*blockName, bool (TFarbRec::*setName)(const QString &),
                             std::int32_t ScreenFontBlock::*blockSize, void (TFarbRec::*setSize)(std::int32_t)) {
        // Just one of name and size is meaningful per call. The callers pass 0 or an empty string
        // for the other, and this test keeps such a filler out of the record.
        if (isSize) {
            block.*blockSize = size;
            (rec.*setSize)(size);
        } else {
            // The block takes at most 20 characters of the name while the setter of the current
            // field is given the full name. A name of 26 characters therefore loses its last 6 in
            // the block.
            block.*blockName = name.left(20);
            (rec.*setName)(name);
        }
        rec.setScreenFonts(k, block);
    };
    // For fonts that are kept once for the whole program and not per screen class.
    const auto plain = [&](bool (TFarbRec::*setName)(const QString &), void (TFarbRec::*setSize)(std::int32_t)) {
        if (isSize)
            (rec.*setSize)(size);
        else
            (rec.*setName)(name);
    };
    using B = ScreenFontBlock;
    using R = TFarbRec;
    switch (FontPageMode) {
    case 1:
        title ? inBlock(&B::dataScreenTitleFont, &R::setDataScreenTitleFont, &B::dataScreenTitleSize,
                        &R::setDataScreenTitleSize)
              : inBlock(&B::dataScreenDataFont, &R::setDataScreenDataFont, &B::dataScreenDataSize,
                        &R::setDataScreenDataSize);
        break;
    case 2:
        // The title group is disabled in this mode, so a title edit has no field to go to and is
        // dropped.
        if (!title)
            plain(&R::setListBoxFontName, &R::setListBoxFontSize);
        break;
    case 3:
        title ? inBlock(&B::tableTitleFont, &R::setTableTitleFont, &B::tableTitleSize, &R::setTableTitleSize)
              : inBlock(&B::tableDataFont, &R::setTableDataFont, &B::tableDataSize, &R::setTableDataSize);
        break;
    case 4:
        title ? plain(&R::setChartTitleFontName, &R::setChartTitleFontSize)
              : plain(&R::setChartAxisFontName, &R::setChartAxisFontSize);
        break;
    case 5:
        // Here the data group is hidden, so a late edit from it is ignored; mode 6 does the same.
        if (title)
            plain(&R::setLetteringFont, &R::setLetteringSize);
        break;
    case 6:
        if (title)
            plain(&R::setQuickSelectFont, &R::setQuickSelectFontSize);
        break;
    default:
        break;
    }
    // Makes the edit visible at once in the previews and the main window, although it is so far in
    // memory only.
    refreshPreviews();
    if (MainWindowLink *main = kz::mainWindow())
        main->widget()->update();
}

void TFarbe::titleFontPicked(const QString &name)
{
    // The 0 is a filler; a name edit does not look at the size.
    applyFontEdit(FontField::TitleName, name, 0);
}

void TFarbe::dataFontPicked(const QString &name)
{
    applyFontEdit(FontField::DataName, name, 0);
}

// Returns whether the text was a valid size. When it was not, the user has already seen the
// message, the record is unchanged and the text stays in the field for correction.
bool TFarbe::titleSizeChanged(const QString &text)
{
    const std::optional<int> size = sizeOf(text, this);
    if (size)
        applyFontEdit(FontField::TitleSize, {}, *size);
    return size.has_value();
}

bool TFarbe::dataSizeChanged(const QString &text)
{
    const std::optional<int> size = sizeOf(text, this);
    if (size)
        applyFontEdit(FontField::DataSize, {}, *size);
    return size.has_value();
}

void TFarbe::FontPageGrundeinstellungClick()
{
    {
        // The box is changed for show only, and the font name is written to the record directly
        // below.
        const QSignalBlocker quiet(TitleFontBox);
        TitleFontBox->setCurrentText(QStringLiteral("Georgia"));
    }
    TitleSizeEdit->setText(QStringLiteral("80"));
    // Called by hand because setText does not emit editingFinished; without it the new size would
    // be seen in the field but not stored.
    titleSizeChanged(TitleSizeEdit->text());
    kz::datafiles::fileHelpers().FarbRec.setLetteringFont(QStringLiteral("Georgia"));
    if (FontPageMode == 6) {
        kz::datafiles::fileHelpers().FarbRec.setQuickSelectFont(QStringLiteral("Georgia"));
        TitleSizeEdit->setText(QStringLiteral("10"));
        titleSizeChanged(TitleSizeEdit->text());
    }
}

// Leaves the font page for the main-screen page, whichever page it was opened from. There is
// nothing to store here, as each edit went into the record when it was made.
void TFarbe::ZurueckClick()
{
    Button2->setEnabled(true);
    PageButtons[MainScreenPage]->setChecked(true);
    choosePage(MainScreenPage);
}

// Records the picked style by name and enables the activate button. The style itself is not
// applied yet. With no current item nothing changes.
void TFarbe::StyleListClick()
{
    if (const QListWidgetItem *item = StyleList->currentItem()) {
        shellState().ActiveStyleName = item->text();
        StyleActivate->setEnabled(true);
    }
}

void TFarbe::StyleActivateClick()
{
    // Takes over the current item first, so the name is right for a double click as well as for
    // the button.
    StyleListClick();
    kz::styles::applyStyle(shellState().ActiveStyleName);
    // Saved after the style is in use, so a failed write is reported but the style stays active
    // for this run.
    if (const auto written = style_speichern(); !written)
        kz::ui::error(written.error, {}, this);
    if (MainWindowLink *main = kz::mainWindow())
        main->widget()->showMaximized();
    // Activating a style closes the window, through done as with the other ways out.
    accept();
}

void TFarbe::Button1Click()
{
    // accept runs done straight away, so DialogOpen is back to 0 and the view of the main window
    // is restored before the save starts.
    accept();
    if (const ColourFileOutcome saved = farben_speichern(); !saved.write)
        kz::ui::error(saved.write.error, {}, this);
    // Comes after the save, so that what the main window reads can already contain the new
    // colours. It runs even when the save failed and the error was shown.
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

void TFarbe::Button2Click()
{
    // Answering no leaves the window open and the record as it was.
    if (!kz::ui::confirmYesNo(kColourResetQuestion, {}, this))
        return;
    accept();
    // Runs after the window is closed and before the main window reads its data, the same order as
    // in Button1Click.
    if (const ColourFileOutcome created = farben_anlegen(); !created.write)
        kz::ui::error(created.write.error, {}, this);
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

// Nothing is saved: the changes stay in memory for the rest of the run.
void TFarbe::Button3Click()
{
    // Runs done like accept does, but with the rejected result.
    reject();
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

void TFarbe::Button4Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

// F1 opens the help of the preview area while the focus lies in it, else the window's.
void TFarbe::keyPressEvent(QKeyEvent *event)
{
    // Only a plain F1 is handled; combined with a modifier key it goes to the base class like
    // other keys.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        const QWidget *focus = focusWidget();
        // isAncestorOf is false for the frame itself, so this is true for widgets inside the
        // preview, such as the grid or the check boxes. Without a focus widget the window's own
        // help is opened.
        const bool inPreview = focus && MainScreenPreview->isAncestorOf(focus);
        kz::datafiles::openProgramHelp(inPreview ? kPreviewHelpContext : kHelpContext, this);
        return;
    }
    // The base class must see the remaining keys, since it is what closes the dialog on Esc.
    QDialog::keyPressEvent(event);
}

// A click on the background preview opens the picture window, one on the
// preview's frame asks for the data-screen data colour.
bool TFarbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == BackgroundPreview) {
            openPicturePage();
            // Ends the event here. A label does not accept a mouse press, so Qt would otherwise
            // pass it up to the frame, and the colour dialog would open as well.
            return true;
        }
        if (watched == MainScreenPreview) {
            // Finds the row by its setter and not by a fixed number, so the table can be
            // reordered. One row has this setter, so one dialog opens.
            for (int row = 0; row < int(std::size(kColourButtons)); ++row)
                if (kColourButtons[row].set == &TFarbRec::setDataScreenDataColor)
                    colourButtonClick(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// accept, reject, Esc and the close button of the title bar all arrive here, which makes it the
// one place to undo what prepare set up.
void TFarbe::done(int result)
{
    setDialogColour(rgbColour(0, 0, 0));
    shellState().DialogOpen = 0;
    // Hides the window and sets the result before the main window restores its view, so the
    // restoring takes place with this window already closed.
    QDialog::done(result);
    if (MainWindowLink *main = kz::mainWindow())
        main->restoreView();
}

} // namespace kz::shell
