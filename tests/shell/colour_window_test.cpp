// SPDX-License-Identifier: GPL-3.0-or-later
// The colour window's pages: every colour button, the sample list and
// chart, the font page's screen classes and the bottom bar.
#include "main_window_fixture.h"
#include "platform/widgets/toggle_switch.h"
#include "grid/windows/filter_grid.h"
#include "shell/background_window.h"
#include "shell/colour_owner.h"

#include <QAbstractAxis>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QImage>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtEndian>
#include <cstdlib>

namespace {

using namespace Qt::StringLiterals;
using kz::datafiles::rgbColour;
using kz::shell::TFarbe;

// Drives the colour window through a scripted colour dialog that hands out queued answers, and
// compares the colour record before and after each click. The fixture installs a screen whose size
// a test may change, writes the options, sets up the colours and then builds and prepares the
// window. The record in memory is shared through fileHelpers(), so most checks read it directly,
// while checks on saving read farben.frb or the stored options. Tests on appearance show the
// window, let pending events run and then count pixels or measure widgets.
class SettableScreen : public kz::services::Screen
{
public:
    QRect workArea() const override { return {{0, 0}, size()}; }
    QSize size() const override { return pixels; }
    int pixelsPerInch() const override { return 96; }
    QSize pixels{1280, 1024};
};

class ColourWindowTest : public kz::test::MainWindowTest
{
protected:
    // The order counts: the screen and the options have to be in place before the window is built
    // and prepared. A test that needs another screen size from the start must build a second
    // window, as the large screen test does.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        kz::services::setScreen(&screen);
        writeOptions(optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s));
        TFarbe::farben_anlegen();
        window = std::make_unique<TFarbe>();
        window->prepare();
    }
    // The window goes first, while the base fixture's state and the screen it was built with still
    // exist.
    void TearDown() override
    {
        window.reset();
        MainWindowTest::TearDown();
    }
    // Changes the page as a side effect, and on the list and chart pages every such choice also
    // adds sample data. isVisibleTo() asks whether the button would show if the window did, so the
    // search works on a window that is still hidden and passes over buttons on other pages.
    // Returns null when nothing matches.
    QPushButton *button(const QString &caption, int page)
    {
        window->choosePage(page);
        for (QPushButton *b : window->ColourButtons)
            if (b->text() == caption && !b->isHidden() && b->isVisibleTo(window.get()))
                return b;
        return nullptr;
    }
    // The cast is unchecked: the chart's first series has to be the horizontal bar series. Before
    // a series exists value(0) gives null, so callers choose the chart page first.
    QHorizontalBarSeries *sampleSeries() const
    {
        return static_cast<QHorizontalBarSeries *>(window->SampleChart->series().value(0));
    }
    int bars() const { return int(sampleSeries()->barSets().value(0)->count()); }
    // How many pixels of the drawn sample chart have (nearly) this colour.
    int pixelsOf(const QColor &colour) const
    {
        const QImage image = window->SampleChartView->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The comparison adds 1 or 0. The three channel distances are summed, so for (255,
                // 0, 255) a pixel of (250, 5, 250) has distance 15 and counts, while (245, 10,
                // 245) has 30 and does not. This lets slightly blended edge pixels in.
                n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                         std::abs(c.blue() - colour.blue()) <
                     24;
            }
        return n;
    }
    // Returned by value, so a result kept in a variable stays as a snapshot while later clicks
    // change the record.
    QByteArray record() { return kz::datafiles::fileHelpers().FarbRec.bytes(); }

    SettableScreen screen;
    kz::ui::ScriptedColourDialog colourDialog;
    std::unique_ptr<TFarbe> window;
};

// Offsets of the 4-byte fields that differ between two records.
QList<int> changedWords(const QByteArray &a, const QByteArray &b)
{
    QList<int> at;
    for (int i = 0; i + 4 <= a.size(); i += 4)
        if (a.mid(i, 4) != b.mid(i, 4))
            at << i;
    return at;
}

TEST_F(ColourWindowTest, EveryColourButtonWritesOneFieldOnConfirmAndNothingOnCancel)
{
    // The same colour goes to every button. If two buttons wrote the same field, the second would
    // change nothing and the size check below would fail, so the loop also proves that each button
    // has a field of its own.
    const std::int32_t chosen = rgbColour(1, 2, 3);
    for (int i = 0; i < window->ColourButtons.size(); ++i) {
        QPushButton *b = window->ColourButtons[i];
        SCOPED_TRACE(b->text().toStdString());
        const QByteArray before = record();
        // An empty answer stands for a cancelled dialog.
        colourDialog.answers = {std::nullopt};
        b->click();
        const QList<int> onCancel = changedWords(before, record());
        if (b->text() == u"Hauptbildschirmhintergrund als Farbe"_s) {
            EXPECT_EQ(onCancel, QList<int>{1300}); // the colour mode even on cancel
        } else {
            EXPECT_TRUE(onCancel.isEmpty());
        }
        // A fresh snapshot after the cancelled click. For the main screen button the mode at 1300
        // has already changed by then, so the confirmed click must show one changed field as well,
        // the colour itself.
        const QByteArray afterCancel = record();
        colourDialog.answers = {chosen};
        b->click();
        const QList<int> changed = changedWords(afterCancel, record());
        // Has to stop the test on failure, because the next line uses the first offset.
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(qFromLittleEndian<std::int32_t>(record().constData() + changed[0]), chosen);
    }
    // Checked after the loop, so the caption must have survived a cancelled and a confirmed click
    // on every button.
    EXPECT_EQ(window->AltRowPanel1->text(), u"Farbe jeder zweiten Zeile"_s);
}

TEST_F(ColourWindowTest, AButtonWithPresetOpensOnItsFieldOneWithoutOnTheLastColour)
{
    // A colour that neither request may show: the first button brings its own preset, and the
    // second must find the colour left by the first.
    window->setDialogColour(rgbColour(9, 9, 9));
    colourDialog.answers = {std::nullopt, std::nullopt};
    window->ColourButtons[1]->click(); // "Hintergrund Tabelle Überschriften"
    // Clicked second on purpose. It has no preset, so it opens on the title colour that the
    // cancelled dialog before it was opened with; cancelling does not bring back 9, 9, 9.
    window->ColourButtons[0]->click(); // "Hauptbildschirmhintergrund als Farbe"
    ASSERT_EQ(colourDialog.requests.size(), 2u);
    EXPECT_EQ(colourDialog.requests[0].colour, kz::datafiles::fileHelpers().FarbRec.dataScreenTitleColor());
    EXPECT_EQ(colourDialog.requests[1].colour, kz::datafiles::fileHelpers().FarbRec.dataScreenTitleColor());
    EXPECT_EQ(window->ColourButtons[0]->text(), u"Hauptbildschirmhintergrund als Farbe"_s);
}

TEST_F(ColourWindowTest, SampleListAndChartGrowWithEachChoiceOfTheirPage)
{
    for (int i = 0; i < 3; ++i)
        window->choosePage(TFarbe::ListBoxPage);
    // Three choices give three entries, so choosing the page that is already open counts too, and
    // prepare() has left the list empty.
    EXPECT_EQ(window->SampleList->count(), 3);
    window->choosePage(TFarbe::StylePage);
    EXPECT_EQ(window->SampleList->count(), 0);
    window->choosePage(TFarbe::ChartPage);
    window->choosePage(TFarbe::ChartPage);
    // Two choices at five values each.
    EXPECT_EQ(bars(), 10);
}

TEST_F(ColourWindowTest, FontEditsGoToTheBlockOfTheScreenClass)
{
    // 1280 × 1024 at 96 dpi: class 4, for the title font and the title size alike.
    window->openFontPage(1);
    // Size 17 must reach both the block of class 4 and the value in use, which the two checks
    // below read separately.
    ASSERT_TRUE(window->titleSizeChanged(u"17"_s));
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.screenFonts(4).dataScreenTitleSize, 17);
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.dataScreenTitleSize(), 17);

    // 819 × 614: the title font counts as class 2, the title size keeps the plain rule (class 4).
    screen.pixels = QSize(819, 614);
    // The page is opened again after the size changed, so the edits that follow are made for the
    // new screen.
    window->openFontPage(1);
    window->titleFontPicked(u"Liberation Serif"_s);
    ASSERT_TRUE(window->titleSizeChanged(u"19"_s));
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.screenFonts(2).dataScreenTitleFont, u"Liberation Serif"_s);
    EXPECT_NE(kz::datafiles::fileHelpers().FarbRec.screenFonts(4).dataScreenTitleFont, u"Liberation Serif"_s);
    // Class 4 held 17 from the first half, so 19 proves a new write. The unequal checks make sure
    // that neither edit went to the other's block as well.
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.screenFonts(4).dataScreenTitleSize, 19);
    EXPECT_NE(kz::datafiles::fileHelpers().FarbRec.screenFonts(2).dataScreenTitleSize, 19);
}

TEST_F(ColourWindowTest, ASizeThatIsNoWholeNumberIsToldAndChangesNothing)
{
    window->openFontPage(3);
    // Taken after the page is open, so anything that opening it may write is not counted as a
    // change by the edits.
    const QByteArray before = record();
    EXPECT_FALSE(window->dataSizeChanged(u""_s));
    EXPECT_FALSE(window->titleSizeChanged(u"12,5"_s));
    EXPECT_EQ(record(), before);
    // One message per refused text. The second belongs to 12,5, since a comma does not make it a
    // whole number.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].text.contains(u"keine gültige Schriftgröße"_s));
}

TEST_F(ColourWindowTest, BeendenKeepsTheChangesInMemoryOnlySpeichernWritesThem)
{
    // Read before the click, as the reference for the file that Button3 must leave alone.
    const QByteArray stored = dir.read(u"farben.frb"_s);
    colourDialog.answers = {rgbColour(4, 5, 6)};
    window->ColourButtons[1]->click();
    window->Button3->click();
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.dataScreenTitleColor(), rgbColour(4, 5, 6));
    EXPECT_EQ(dir.read(u"farben.frb"_s), stored);
    // Leaving through Button3 also puts the dialog colour back to black, although the record keeps
    // the new colour.
    EXPECT_EQ(window->dialogColour(), rgbColour(0, 0, 0));
    // The same window is prepared again and must not reload the file over the unsaved colour, or
    // Button1 would write the old one.
    window->prepare();
    window->Button1->click();
    // Offset 12 is the title colour that the second button sets. The array returned by read()
    // lives until the end of the whole expression, so the pointer into it is still valid while it
    // is decoded.
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(dir.read(u"farben.frb"_s).constData() + 12), rgbColour(4, 5, 6));
}

} // namespace

namespace {

TEST_F(ColourWindowTest, ARowSwitchSavesColoursAndOptionsAtOnce)
{
    colourDialog.answers = {rgbColour(7, 8, 9)};
    window->ColourButtons[1]->click(); // a change not saved yet
    // No save button is pressed here: flipping the switch alone has to write the options and, with
    // them, the pending title colour.
    window->AltRowSwitch1->setState(kz::widgets::TToggleSwitch::SwitchState::On);
    EXPECT_EQ(kz::test::intAt(storedOptions(), 504), 1);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(dir.read(u"farben.frb"_s).constData() + 12), rgbColour(7, 8, 9));
    window->AltRowSwitch2->setState(kz::widgets::TToggleSwitch::SwitchState::On);
    window->AltRowSwitch2->setState(kz::widgets::TToggleSwitch::SwitchState::Off);
    // The switches are stored in reverse order, the first at 504 and the second at 500. On
    // followed by off must leave 0.
    EXPECT_EQ(kz::test::intAt(storedOptions(), 500), 0);
}

} // namespace

namespace {

TEST_F(ColourWindowTest, ClicksOnThePreviewOpenThePictureWindowOrAskForTheDataColour)
{
    // sendEvent() delivers at once and does not take the event over, so one event on the stack
    // serves both previews.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    colourDialog.answers = {rgbColour(3, 3, 3)};
    QCoreApplication::sendEvent(window->MainScreenPreview, &press);
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.dataScreenDataColor(), rgbColour(3, 3, 3));
    // Set to 1 first, so that the 0 expected after the click can only come from the click.
    kz::datafiles::fileHelpers().FarbRec.setMainScreenMode(1);
    QCoreApplication::sendEvent(window->BackgroundPreview, &press);
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.mainScreenMode(), 0);
    EXPECT_NE(window->findChild<kz::shell::TF_Hb *>(), nullptr);
}

} // namespace

namespace {

TEST_F(ColourWindowTest, F1InThePreviewAreaOpensItsOwnHelp)
{
    dir.installHelp();
    // The window has to be shown before a child can take the focus, and the help page depends on
    // which widget has it.
    window->show();
    window->previewGrid1->setFocus();
    sendKey(*window, Qt::Key_F1, Qt::NoModifier);
    window->Button1->setFocus();
    sendKey(*window, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(help.pages(), QStringList({u"farben.html#vorschau"_s, u"farben.html"_s}));
    window->hide();
}

} // namespace

namespace {

TEST_F(ColourWindowTest, TheDataScreenSampleCarriesTheDataScreenHeadings)
{
    QStringList headings;
    for (int c = 0; c < 7; ++c)
        headings << window->previewGrid1->Cells(c, 0);
    // Row 0 holds the headings; Cells() takes the column first and the row second.
    EXPECT_EQ(headings, (QStringList{u"Jahr"_s, u"Monate"_s, u"Verbrauch"_s, u"Kosten"_s, u"Abschlag"_s,
                                     u"Nachzahlung"_s, u"Differenz"_s}));
}

TEST_F(ColourWindowTest, TheSampleChartDrawsItsBarsOnAxesWithTitlesWallsAndBarColours)
{
    kz::datafiles::TFarbRec &rec = kz::datafiles::fileHelpers().FarbRec;
    rec.setChartPositiveBarColor(rgbColour(0, 0, 255));
    rec.setChartLeftWallColor(rgbColour(255, 0, 255));
    rec.setChartBottomWallColor(rgbColour(0, 255, 255));
    rec.setChartAxisFontColor(rgbColour(200, 120, 0));
    // Looks idle, but an explicit resize marks the size as set, so show() does not adjust it to
    // the size hint and the pixel counts keep their basis.
    window->resize(window->size());
    window->show();
    window->choosePage(TFarbe::ChartPage);
    window->choosePage(TFarbe::ChartPage);
    // Layout and painting wait in the event queue; without this the grabbed image could be
    // incomplete.
    QCoreApplication::processEvents();

    QBarSet *set = sampleSeries()->barSets().value(0);
    ASSERT_NE(set, nullptr);
    QList<double> values;
    for (int i = 0; i < set->count(); ++i)
        values << set->at(i);
    EXPECT_EQ(values, (QList<double>{10, 10, 5, 20, 15, 10, 10, 5, 20, 15}));
    EXPECT_TRUE(sampleSeries()->isLabelsVisible());
    ASSERT_EQ(sampleSeries()->attachedAxes().size(), 2);
    QStringList titles;
    for (QAbstractAxis *axis : sampleSeries()->attachedAxes()) {
        titles << axis->titleText();
        EXPECT_EQ(axis->titleBrush().color(), QColor(200, 120, 0));
    }
    // The order of the attached axes is not promised, so the titles are sorted before they are
    // compared.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{u"Linker Titel"_s, u"Unterer Titel"_s}));
    EXPECT_EQ(window->SampleChart->title(), u"Oberer Titel"_s);
    // The 3D view's walls and the bars are drawn in their colours.
    EXPECT_GT(pixelsOf(QColor(255, 0, 255)), 100);
    EXPECT_GT(pixelsOf(QColor(0, 255, 255)), 100);
    EXPECT_GT(pixelsOf(QColor(0, 0, 255)), 500);
    // Red may already be present in the drawing, so the later check asks for growth rather than
    // for a fixed count.
    const int redBefore = pixelsOf(QColor(255, 0, 0));

    // The negative colour takes bars 2 to 5.
    colourDialog.answers = {rgbColour(255, 0, 0)};
    // button() chooses the chart page once more, which adds another five values to the ten before
    // the click takes effect.
    button(u"Farbe Chartbalken Wert negativ"_s, TFarbe::ChartPage)->click();
    QCoreApplication::processEvents();
    EXPECT_GT(pixelsOf(QColor(255, 0, 0)), redBefore + 300);
    // Indexes count from 0: bars 2 to 5 are indexes 1 to 4, so 0 and 5 are the neighbours that
    // must stay unselected. The pointer was fetched before the click, so the redraw has to keep
    // the same bar set.
    EXPECT_FALSE(set->isBarSelected(0));
    EXPECT_TRUE(set->isBarSelected(4));
    EXPECT_FALSE(set->isBarSelected(5));
    window->hide();
}

TEST_F(ColourWindowTest, NothingIsCutOnALargeScreen)
{
    screen.pixels = QSize(1600, 1200);
    // The fixture's window was built for the smaller screen. The new one is complete before the
    // assignment destroys the old one.
    window = std::make_unique<TFarbe>();
    window->prepare();
    window->show();
    for (int page : {TFarbe::MainScreenPage, TFarbe::TablePage, TFarbe::ChartPage}) {
        window->choosePage(page);
        QCoreApplication::processEvents();
        // Hidden widgets and other kinds are passed over, since only check boxes and push buttons
        // are measured. The width test finds clipped captions, and the rectangle test finds
        // widgets that reach beyond the window's edge.
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisible() || !(qobject_cast<QCheckBox *>(w) || qobject_cast<QPushButton *>(w)))
                continue;
            SCOPED_TRACE(w->objectName().toStdString() + " " + w->property("text").toString().toStdString());
            EXPECT_GE(w->width(), w->minimumSizeHint().width());
            EXPECT_TRUE(window->rect().contains(QRect(w->mapTo(window.get(), QPoint()), w->size())));
        }
    }
    window->hide();
}

} // namespace
