// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/windows/chart_view.h"
#include "charts/windows/chart_windows.h"

#include "calculation/book_fixture.h"
#include "calculation/calculation_state.h"
#include "datafiles/file_helpers.h"
#include "platform/main_window_link.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "printing/printing_test_support.h"
#include "support/temp_folder.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QHash>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace kz::charts;
using namespace Qt::Literals::StringLiterals;
using kz::test::Month;

namespace {

// Gives each test a data folder of its own with the electricity book Haus.Seg in it, made the
// active book. The scripted dialogs take the place of real ones: messages collects what the user
// was told, and files is the queue of names that a save dialog hands back. The environment carries
// the currency text and the two colours into TForm9.
class ChartWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file helpers are shared state that outlives a single test, so they are reset first
        // and only then pointed at this test's folder.
        kz::datafiles::resetFileHelpers();
        kz::datafiles::fileHelpers().DataFolder = folder.path();
        QByteArray bytes;
        double reading = 0;
        // Writes 24 monthly records whose meter reading climbs by 100, from 100 in January 2022 to
        // 2400 in December 2023. A month of 100 kWh costs 100 × 0.3 = 30 with 20 paid on it, and
        // 2023 comes to 2400 − 1200 = 1200 kWh, the figure the PDF test looks for.
        for (int year = 2022; year <= 2023; ++year)
            for (int month = 1; month <= 12; ++month)
                bytes += kz::datafiles::BookRecord(
                             Month(u"Strom"_s, year, month).reading(reading += 100).price(0.3).instalment(20))
                             .bytes();
        folder.write(u"Haus.Seg"_s, bytes);
        // The windows start from the active book, for instance for the limits of their year
        // fields, so the file and the choice are both in place before a test creates a window.
        kz::datafiles::setActiveBook(u"Haus"_s, u".Seg"_s);
        environment.currencyText = u"€"_s;
        // The screenshot test recognises these two colours by pixel thresholds. Other values here
        // need other limits there.
        environment.colours.positive = QColor(0, 200, 0);
        environment.colours.negative = QColor(220, 0, 0);
    }
    kz::test::TempFolder folder;
    kz::ui::ScriptedDialogs dialogs;
    ChartEnvironment environment;
};

} // namespace

// Works the range check boxes as a user would and reads the resulting mode from the chart title.
// CheckBox4 is "Jahr", CheckBox2 "Monat", CheckBox5 "Jahr von" and CheckBox3 "Monat von". Ticking
// one can tick, untick or disable another, so each step builds on the state the step before left
// behind.
TEST_F(ChartWindowsTest, RangeBoxesCascadeIntoTheRangeModes)
{
    TForm9 options(environment);
    EXPECT_EQ(options.RxSpinEdit2->value(), 2022);
    EXPECT_EQ(options.RxSpinEdit3->value(), 2023);
    // Without a range there is nothing to draw, so the button waits for the first box to be
    // ticked.
    EXPECT_FALSE(options.Button1->isEnabled());

    // "Jahr" alone: every month of that year.
    options.CheckBox4->setChecked(true);
    EXPECT_TRUE(options.Button1->isEnabled());
    // Button1Click returns the finished model, or an empty optional when the choice is refused,
    // which is why the tests assert the optional before they look inside.
    std::optional<ChartModel> year = options.Button1Click();
    ASSERT_TRUE(year);
    EXPECT_EQ(year->ChartTitleText, u"Berechnungen für Strom monatlich im Jahr 2023."_s);
    // The twelve months of 2023 give twelve points; the thirteenth is a closing point that stands
    // for no single month.
    EXPECT_EQ(year->series[0].points.size(), 13);

    // "Monat" ticks "Jahr"; "Jahr von" then takes its place: one month over the years.
    options.CheckBox4->setChecked(false);
    options.CheckBox2->setChecked(true);
    EXPECT_TRUE(options.CheckBox4->isChecked());
    options.CheckBox5->setChecked(true);
    EXPECT_FALSE(options.CheckBox4->isChecked());
    // Typed in lower case on purpose: the month is found regardless of case, and the title shows
    // it in its proper spelling, "März".
    options.ComboBox2->setCurrentText(u"märz"_s);
    std::optional<ChartModel> march = options.Button1Click();
    ASSERT_TRUE(march);
    EXPECT_EQ(march->ChartTitleText, u"Berechnungen für Strom für Monat März von Jahr 2022 bis 2023"_s);
    // In this mode a point stands for one year, so index 0 is 2022 and index 1 is 2023, and the
    // label has to carry the year.
    EXPECT_EQ(march->series[0].points[1].label, u"März 2023"_s);

    // "Monat von" keeps "Jahr von" off until it is unticked.
    options.CheckBox3->setChecked(true);
    EXPECT_FALSE(options.CheckBox5->isEnabled());
    EXPECT_FALSE(options.CheckBox2->isChecked());
    options.CheckBox3->setChecked(false);
    EXPECT_TRUE(options.CheckBox5->isEnabled());
    // Unticking "Monat" unticks "Jahr".
    options.CheckBox2->setChecked(true);
    options.CheckBox2->setChecked(false);
    EXPECT_FALSE(options.CheckBox4->isChecked());
}

// Covers the two ways a choice can be incomplete. A month without a year is refused with a message
// and no model, while an unreadable month is passed over silently in favour of the last one
// accepted.
TEST_F(ChartWindowsTest, RefusedChoicesSayWhyAndAMistypedMonthKeepsTheLastOne)
{
    // The calculation state is shared as well, so it is cleared before the window exists and
    // nothing from an earlier test takes part.
    kz::calculation::resetCalculationState();
    TForm9 options(environment);
    // Ticking "Monat" also ticks "Jahr"; unticking "Jahr" afterwards is what leaves a month
    // standing without a year.
    options.CheckBox2->setChecked(true);
    options.CheckBox4->setChecked(false);
    EXPECT_FALSE(options.Button1Click());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, u" Sie müssen erst noch ein Jahr auswählen.  "_s);

    options.CheckBox4->setChecked(true);
    options.ComboBox2->setCurrentText(u"April"_s);
    // This accepted click is what makes April the last valid month, so it has to come before the
    // mistyped one.
    ASSERT_TRUE(options.Button1Click());
    options.ComboBox2->setCurrentText(u"Märzz"_s);
    const std::optional<ChartModel> kept = options.Button1Click();
    ASSERT_TRUE(kept);
    // Still the one message from the refusal above: the mistyped month adds none.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // QList::value yields a default point if the list is empty, so a missing point shows up as a
    // failed comparison instead of an access out of range.
    EXPECT_EQ(kept->series[0].points.value(0).label, u"April"_s);
}

TEST_F(ChartWindowsTest, YearFieldsStayWithinTheBookAndTheLastQuantityOpensTheMonthList)
{
    TForm9 options(environment);
    // QSpinBox clamps a value set from code to its limits, so 1999 ends at 2022 and 2400 at 2023
    // once the limits are the first and last year of the book.
    for (QSpinBox *box : {options.RxSpinEdit1, options.RxSpinEdit2, options.RxSpinEdit3}) {
        box->setValue(1999);
        EXPECT_EQ(box->value(), 2022);
        box->setValue(2400);
        EXPECT_EQ(box->value(), 2023);
    }
    EXPECT_FALSE(options.ComboBox2->isEnabled());
    // Uses click instead of setChecked so that the clicked signal is sent too, as it is for a
    // user. Index 2 leaves the month list closed and only index 7, the last quantity, opens it.
    options.RadioButton[2]->click();
    EXPECT_FALSE(options.ComboBox2->isEnabled());
    options.RadioButton[7]->click();
    EXPECT_TRUE(options.ComboBox2->isEnabled());
}

// Draws costs against instalments over the years, saves a screenshot and then samples the view
// itself. The chart has to hold both a positive and a negative colour, which is why this quantity
// was picked.
TEST_F(ChartWindowsTest, ScreenshotWritesOnlyTheJpegAndDrawsBothColours)
{
    TForm9 options(environment);
    options.CheckBox5->setChecked(true);
    options.RadioButton[6]->setChecked(true); // costs and instalments
    std::optional<ChartModel> model = options.Button1Click();
    ASSERT_TRUE(model);
    TForm8 window;
    window.resize(900, 500);
    window.show(*model);

    // A file of the same base name with other contents. If the screenshot went through a bitmap on
    // disk, this one would be overwritten or removed.
    folder.write(u"x.bmp"_s, "BM-untouched");
    // The name is queued without an extension; the window has to add ".jpg" by itself. It must be
    // queued before the click that asks for it.
    dialogs.files.push_back(folder.file(u"x"_s));
    window.Button5Click();
    EXPECT_EQ(folder.entries(), (QStringList{u"Haus.Seg"_s, u"x.bmp"_s, u"x.jpg"_s}));
    EXPECT_EQ(folder.read(u"x.bmp"_s), QByteArray("BM-untouched"));
    // A JPEG stream opens with the bytes FF D8, so this checks the real format and not just the
    // file name.
    EXPECT_TRUE(folder.read(u"x.jpg"_s).startsWith("\xFF\xD8"));

    const QImage image = window.view()->grab().toImage();
    int green = 0;
    int red = 0;
    // Looking at each second pixel in both directions covers a quarter of the image, which is
    // plenty for filled areas.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 1 or 0. The limits sit well inside the fixture's colours, 200
            // for green and 220 for red, so slightly blended pixels still count while black text
            // and white ground do not.
            green += c.green() > 150 && c.red() < 60 && c.blue() < 60;
            red += c.red() > 170 && c.green() < 60 && c.blue() < 60;
        }
    // More than 50 samples stand for roughly 200 pixels, so a few stray coloured pixels cannot
    // pass for a drawn area.
    EXPECT_GT(green, 50);
    EXPECT_GT(red, 50);
}

// Follows one window through a change of book: which quantities can be chosen, what their captions
// say and what happens to a choice the new book does not offer. RadioButton[i] stands for quantity
// i + 1.
TEST_F(ChartWindowsTest, BookChoiceCaptionsAndOffersTheQuantities)
{
    // Both books are written before the window is created, so that its list can offer them.
    folder.write(u"Ofen.Peg"_s, kz::datafiles::BookRecord(Month(u"Pellet"_s, 2023, 1).amount(100)).bytes());
    folder.write(u"Dach.Veg"_s, kz::datafiles::BookRecord(Month(u"Photovoltaik"_s, 2023, 1).pv(100, 40, 30)).bytes());
    TForm9 options(environment);
    // Index 6 is ticked while the electricity book still offers it. The pellet book does not, and
    // the choice must then fall back to index 0 instead of staying on a disabled button.
    options.RadioButton[6]->setChecked(true);
    options.ComboBox1->setCurrentText(u"Ofen.Peg"_s);
    for (int i : {2, 3, 6, 7})
        EXPECT_FALSE(options.RadioButton[i]->isEnabled()) << i;
    EXPECT_TRUE(options.RadioButton[0]->isChecked());
    EXPECT_EQ(options.RadioButton[0]->text(), u"Verbrauch in Kg"_s);
    EXPECT_EQ(options.RadioButton[4]->text(), u"Verbrauch/Kosten"_s);

    options.ComboBox1->setCurrentText(u"Dach.Veg"_s);
    // Photovoltaics offers the full set again, so the buttons disabled for pellets have to be
    // enabled anew, not just left as they were.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(options.RadioButton[i]->isEnabled()) << i;
    EXPECT_EQ(options.RadioButton[0]->text(), u"Gesamtertrag kWh/Ertrag in €"_s);
    EXPECT_EQ(options.RadioButton[7]->text(), u"Preisentwicklung Netzkosten"_s);
    options.CheckBox4->setChecked(true);
    std::optional<ChartModel> pv = options.Button1Click();
    ASSERT_TRUE(pv);
    // A picked book names the chart.
    EXPECT_EQ(pv->ChartTitleText, u"Berechnungen für >Dach< jährlich"_s);
    // The single record counts from 0, so its yield reading of 100 is also the first point.
    EXPECT_EQ(pv->series[0].points.front().value, 100);
}

// Steps one window through a book of each medium, so a caption left over from the previous book
// would show. The file names also mix upper and lower case extensions.
TEST_F(ChartWindowsTest, TheUnitButtonsNameTheUnitOfTheBookChosen)
{
    const struct
    {
        QString file;
        QString medium;
        QString consumption; // button 1
        QString price;       // button 6
    } cases[] = {
        {u"Haus.Seg"_s, u"Strom"_s, u"Verbrauch in kWh"_s, u"Preisentwicklung per kWh"_s},
        {u"klein.geg"_s, u"Gas"_s, u"Verbrauch in kWh"_s, u"Preisentwicklung per kWh"_s},
        {u"Quelle.Weg"_s, u"Wasser"_s, u"Verbrauch in m³"_s, u"Preisentwicklung per m³"_s},
        {u"Ofen.Peg"_s, u"Pellet"_s, u"Verbrauch in Kg"_s, u"Preisentwicklung per Kg"_s},
        // Without supplier data heating oil counts in litres; heating has no
        // unit and keeps the medium's own captions.
        {u"Tank.Heg"_s, u"Heizöl"_s, u"Verbrauch in Litern"_s, u"Preisentwicklung per Liter"_s},
        {u"Keller.Feg"_s, u"Heizung"_s, u"Verbrauch"_s, u"Preisentwicklung per "_s},
        {u"Dach.Veg"_s, u"Photovoltaik"_s, u"Gesamtertrag kWh/Ertrag in €"_s, u"Gesamtertrag-Netzkosten"_s},
    };
    // Haus.Seg already exists from the fixture and is skipped, because writing it here would
    // replace its 24 records with a single one.
    for (const auto &c : cases)
        if (c.file != u"Haus.Seg"_s)
            folder.write(c.file, kz::datafiles::BookRecord(Month(c.medium, 2023, 1).reading(10)).bytes());
    TForm9 options(environment);
    for (const auto &c : cases) {
        options.ComboBox1->setCurrentText(c.file);
        // Called directly because setCurrentText sends no change signal when the text is already
        // the current one.
        options.ComboBox1Click();
        EXPECT_EQ(options.RadioButton[0]->text(), c.consumption) << c.file.toStdString();
        EXPECT_EQ(options.RadioButton[5]->text(), c.price) << c.file.toStdString();
    }
}

// Produces the same chart by two routes, a printer object and the save dialog, and holds both
// files to the same expectations.
TEST_F(ChartWindowsTest, PrintAndPdfGiveOneLandscapePageWithTitleAndFoot)
{
    TForm9 options(environment);
    options.CheckBox5->setChecked(true);
    std::optional<ChartModel> model = options.Button1Click();
    ASSERT_TRUE(model);
    TForm8 window;
    window.resize(900, 500);
    window.show(*model);

    // "Diagramm drucken" onto a printer that writes a file.
    QPrinter printer(QPrinter::HighResolution);
    // With PDF output the printer writes to a file, so the test needs no printer on the machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(u"gedruckt.pdf"_s));
    ASSERT_TRUE(window.printTo(printer));

    // "Als PDF erstellen" through the save dialog.
    dialogs.files.push_back(folder.file(u"Diagramm"_s));
    window.Button4Click();
    // A PDF written without trouble is not announced, so a message here would mean a failure.
    EXPECT_TRUE(dialogs.messages.empty());

    for (const QString &name : {u"gedruckt.pdf"_s, u"Diagramm.pdf"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = folder.file(name);
        EXPECT_EQ(kz::test::pdfPageCount(path), 1);
        const QList<kz::test::PdfWord> words = kz::test::pdfWords(path);
        ASSERT_FALSE(words.isEmpty());
        // The page size comes with each word found, so the first word is enough to tell landscape
        // from portrait.
        EXPECT_GT(words.front().page.width(), words.front().page.height());
        // Runs of white space and line breaks are folded into single blanks, otherwise a title
        // broken across two lines would not be found.
        const QString text = kz::test::pdfText(path).simplified();
        EXPECT_TRUE(text.contains(u"Berechnungen für >Strom< jährlich"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Jährlicher Stromverbrauch in kWh von Jahr 2022 bis 2023"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Verbrauch"_s));
        // The value axis numbers in German.
        EXPECT_TRUE(text.contains(u"1.200"_s)) << text.toStdString();
    }
}

// Follows the chosen chart form from the click into the settings file of the book, from there into
// the next chart, and finally through a write that fails.
TEST_F(ChartWindowsTest, ChartFormIsStoredAtEachClickAndAFailedWriteIsTold)
{
    TForm12 form;
    form.preselect(); // no settings yet: nothing chosen, nothing written
    EXPECT_FALSE(folder.exists(u"Haus.Stm"_s));
    form.RadioButton2->click();
    const QByteArray stored = folder.read(u"Haus.Stm"_s);
    // The form occupies four bytes from offset 224, so the file needs at least 224 + 4 = 228 bytes
    // before they can be compared.
    ASSERT_GE(stored.size(), 228);
    // The length is given explicitly because the value holds zero bytes, at which a plain string
    // literal would be cut off. The bytes are the number 2, lowest byte first, matching
    // RadioButton2.
    EXPECT_EQ(stored.mid(224, 4), QByteArray("\x02\0\0\0", 4));

    // The next chart of the book is a line chart.
    TForm9 options(environment);
    options.CheckBox5->setChecked(true);
    std::optional<ChartModel> model = options.Button1Click();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->form, ChartForm::Lines);
    // Line charts keep their points in series 2 and 3, bar charts in 0 and 1.
    EXPECT_FALSE(model->series[2].points.isEmpty());

    // While the hook returns true, writing a record file fails. It is taken away right after the
    // click, before the assertions, so that a failed assertion cannot leave it set for later
    // tests.
    kz::recordfile::setWriteFaultHook([](const QString &) { return true; });
    form.RadioButton1->click();
    kz::recordfile::setWriteFaultHook(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(u"Die Diagrammform konnte nicht gespeichert werden."_s));
    // The failed write must leave the earlier choice, 2, in the file.
    EXPECT_EQ(folder.read(u"Haus.Stm"_s).mid(224, 4), QByteArray("\x02\0\0\0", 4));
}

// Checks how points from two unequal series are merged onto one category axis, and that rendering
// twice into the same chart leaves no labels behind.
TEST(ChartView, PointsKeepTheirCategoriesAndShowGermanValues)
{
    // The first series leaves "B" out; a record twice in a month gives "A" twice.
    ChartModel model;
    model.series[0] = {u"#,##0.##"_s, {{1234.5, u"A"_s, Qt::green}, {2, u"C"_s, Qt::green}}};
    model.series[1] = {u"#,##0."_s,
                       {{-3, u"A"_s, Qt::red}, {4, u"B"_s, Qt::red}, {5, u"C"_s, Qt::red}, {6, u"A"_s, Qt::red}}};
    for (ChartForm form : {ChartForm::Bars, ChartForm::Lines}) {
        SCOPED_TRACE(int(form));
        model.form = form;
        // The points were filled in for bars. The second pass moves them to series 2 and 3, where
        // lines are read, so the swap relies on bars coming first in the loop.
        if (form == ChartForm::Lines) {
            std::swap(model.series[0], model.series[2]);
            std::swap(model.series[1], model.series[3]);
        }
        QChart chart;
        renderChart(chart, model);
        renderChart(chart, model); // a second chart replaces the first one's labels
        auto *x = qobject_cast<QBarCategoryAxis *>(chart.axes(Qt::Horizontal).front());
        ASSERT_TRUE(x);
        // The series merge to A, B, C and a second A. QBarCategoryAxis accepts only distinct
        // names, so the repeated month needs a label that differs yet still begins with "A".
        ASSERT_EQ(x->categories().size(), 4);
        EXPECT_EQ(x->categories().mid(0, 3), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
        EXPECT_TRUE(x->categories()[3].startsWith(u"A"_s));
        QStringList values;
        // The value labels are direct children of the chart, which is how they are told apart from
        // texts deeper down, such as those of the axes.
        for (QGraphicsItem *item : chart.childItems())
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                values << text->text();
        values.sort();
        // Two labels from the first series and four from the second, sorted as text. The missing
        // "B" gets no label, and 1234.5 reads "1.234,5".
        EXPECT_EQ(values, (QStringList{u"-3"_s, u"1.234,5"_s, u"2"_s, u"4"_s, u"5"_s, u"6"_s}));
    }
}

// Both series have the same shape at a scale of ten to one. If each axis is scaled to its own
// series, 100 stands level with 1.000 and 50 level with 500.
TEST(ChartView, MoneyOnItsOwnAxisStandsAsHighAsTheKwh)
{
    // 1.000 kWh beside 100 €: on one axis the money would stand at a tenth.
    ChartModel model;
    model.secondOnOwnAxis = true;
    model.ChartAxisTitleText = u"kWh"_s;
    model.SecondAxisTitleText = u"€"_s;
    for (ChartForm form : {ChartForm::Bars, ChartForm::Lines}) {
        SCOPED_TRACE(int(form));
        // The form is set before first() and second() are filled, so no series has to be swapped
        // here as in the test above.
        model.form = form;
        model.first() = {u"#,##0."_s, {{1000, u"2023"_s, Qt::green}, {500, u"2024"_s, Qt::green}}};
        model.second() = {u"#,##0."_s, {{100, u"2023"_s, Qt::red}, {50, u"2024"_s, Qt::red}}};
        QChartView view;
        view.resize(800, 600);
        renderChart(*view.chart(), model);
        // Grabbing the view forces the layout; plot area and label positions are not settled
        // before that.
        view.grab();
        QStringList titles;
        for (QAbstractAxis *axis : view.chart()->axes(Qt::Vertical))
            titles << (axis->alignment() == Qt::AlignRight ? u"rechts "_s : u"links "_s) + axis->titleText();
        titles.sort();
        EXPECT_EQ(titles, (QStringList{u"links kWh"_s, u"rechts €"_s}));
        QHash<QString, QGraphicsSimpleTextItem *> labels;
        for (QGraphicsItem *item : view.chart()->childItems())
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                labels[text->text()] = text;
        // A missing key would give a null pointer from the hash, so the presence of these labels
        // is asserted before their positions are read.
        ASSERT_TRUE(labels.contains(u"1.000"_s) && labels.contains(u"100"_s));
        const qreal plotHeight = view.chart()->plotArea().height();
        // On a shared axis the two labels would lie about nine tenths of the taller bar's height
        // apart, far beyond a tolerance of one tenth of the plot.
        EXPECT_NEAR(labels[u"100"_s]->y(), labels[u"1.000"_s]->y(), plotHeight / 10);
        EXPECT_NEAR(labels[u"50"_s]->y(), labels[u"500"_s]->y(), plotHeight / 10);
        if (form == ChartForm::Bars) {
            // Each value stands on its own bar.
            const QImage drawn = view.grab().toImage();
            for (const auto &[label, colour] : {std::pair{u"1.000"_s, QColor(Qt::green)}, std::pair{u"100"_s, QColor(Qt::red)}}) {
                const QRectF box = labels[label]->sceneBoundingRect();
                // Eight units below the label lies the inside of its bar. The point is mapped from
                // scene to view coordinates because the grabbed image is measured in the latter.
                const QPoint under = view.mapFromScene(QPointF(box.center().x(), box.bottom() + 8));
                EXPECT_EQ(drawn.pixelColor(under), colour) << label.toStdString();
            }
        }
    }
}

namespace {

// Stands in for the main window and counts how often it is asked to read the files again; the
// other calls do nothing.
class CountingMainWindow : public kz::MainWindowLink
{
public:
    void Dateieneinlesen() override { ++refreshes; }
    void opt_speichern() override {}
    int showDialog(QDialog &, kz::DialogMode) override { return 0; }
    void restoreView() override {}
    QWidget *widget() override { return nullptr; }
    int refreshes = 0;
};

} // namespace

TEST_F(ChartWindowsTest, ClosingTheChartShowsThePickedBookInTheMainWindow)
{
    CountingMainWindow main;
    kz::setMainWindow(&main);
    {
        // Created with new because the window disposes of itself; on the stack it would be
        // destroyed twice.
        auto *window = new TForm8; // deletes itself on close
        window->show(ChartModel{});
        window->close();
    }
    // The link is cleared while main still exists, since it points to a local object.
    kz::setMainWindow(nullptr);
    EXPECT_EQ(main.refreshes, 1);
}
