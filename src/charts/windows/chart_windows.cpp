// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/windows/chart_windows.h"

#include "calculation/book_context.h"
#include "calculation/calculation_state.h"
#include "charts/chart_frame.h"
#include "charts/windows/chart_view.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/program_help.h"
#include "datafiles/supplier_data.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/qt/wait_cursor.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace kz::charts {

namespace {

// The captions of the eight quantity buttons by medium; heating oil and
// pellets offer buttons 1, 2, 5 and 6 only.
QStringList quantityCaptions(const QString &medium, const QString &currency)
{
    using datafiles::Medium;
    // The position in the list is the button index, and index plus one is the quantity number sent
    // to the chart. ComboBox1Click reads entries 0 to 7, so both lists must keep eight captions in
    // this order.
    if (datafiles::isMedium(medium, Medium::Photovoltaics))
        return {QStringLiteral("Gesamtertrag kWh/Ertrag in ") + currency,
                QStringLiteral("Einspeisung kWh/Ertrag in ") + currency,
                QStringLiteral("Eigenverbrauch kWh/Ertrag in ") + currency,
                QStringLiteral("Netzbezug in kWh/Kosten in ") + currency,
                QStringLiteral("Eigenverbrauch - Netzkosten"),
                QStringLiteral("Gesamtertrag-Netzkosten"),
                QStringLiteral("Preisentwicklung Einspeisung"),
                QStringLiteral("Preisentwicklung Netzkosten")};
    const bool oil = datafiles::isMedium(medium, Medium::HeatingOil);
    const bool pellet = datafiles::isMedium(medium, Medium::Pellet);
    // Entries 0 and 5 are general wording that ComboBox1Click replaces when unitCaptions knows the
    // unit. For an electricity book "Preisentwicklung per " becomes "Preisentwicklung per kWh".
    return {QStringLiteral("Verbrauch"),
            QStringLiteral("Kosten"),
            QStringLiteral("Differenz Kosten/Abschlag"),
            QStringLiteral("Differenz % Kosten/Abschlag"),
            oil || pellet ? QStringLiteral("Verbrauch/Kosten") : QStringLiteral("Verbrauch/Ges. Summe"),
            oil      ? QStringLiteral("Preisentwicklung per Ltr.")
            : pellet ? QStringLiteral("Preisentwicklung per Kg.")
                     : QStringLiteral("Preisentwicklung per "),
            QStringLiteral("Kosten/Abschlag"),
            QStringLiteral("Guthaben / Nachzahlungen")};
}

// Buttons 1 and 6 name the unit of the book.
std::optional<std::pair<QString, QString>> unitCaptions(const QString &extension, int heatingUnit, int heatingOilUnit)
{
    // The captions hold "m³", which is more than one byte in UTF-8, so the text is converted
    // explicitly as UTF-8.
    const auto pair = [](const char *a, const char *b) {
        return std::make_pair(QString::fromUtf8(a), QString::fromUtf8(b));
    };
    // Any case of the extension, as the book list shows it.
    const datafiles::MediumTraits *m = datafiles::mediumForExtension(extension.toLower());
    // No result means that the caller keeps the general captions from quantityCaptions.
    if (!m)
        return std::nullopt;
    switch (m->id) {
    case datafiles::Medium::Electricity:
    case datafiles::Medium::Gas:
        return pair("Verbrauch in kWh", "Preisentwicklung per kWh");
    case datafiles::Medium::Water:
        return pair("Verbrauch in m³", "Preisentwicklung per m³");
    case datafiles::Medium::Pellet:
        return pair("Verbrauch in Kg", "Preisentwicklung per Kg");
    case datafiles::Medium::HeatingOil:
        // The supplier data choose the unit by number. Unit 2 gives the kWh captions; a number
        // outside 1 to 3, such as 0, leaves the switch and keeps "Verbrauch" and "Preisentwicklung
        // per Ltr.".
        switch (heatingOilUnit) {
        case 1:
            return pair("Verbrauch in Litern", "Preisentwicklung per Liter");
        case 2:
            return pair("Verbrauch in kWh", "Preisentwicklung per kWh");
        case 3:
            return pair("Verbrauch in /h", "Preisentwicklung per /h");
        }
        // Without this break an unknown oil unit would run on into the heating case and be judged
        // by the other unit number.
        break;
    case datafiles::Medium::Heating:
        switch (heatingUnit) {
        case 1:
            return pair("Verbrauch in Litern", "Preisentwicklung per Liter");
        case 2:
            return pair("Verbrauch in Kwh", "Preisentwicklung per kWh");
        case 3:
            return pair("Verbrauch in m³", "Preisentwicklung per m³");
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The label serves as a plain colour field. A label does not paint its background by itself, hence
// the auto fill, and recordPage reads the colour back from the same palette role for the printed
// legend.
void swatch(QLabel &panel, const QColor &colour)
{
    panel.setFixedSize(41, 16);
    panel.setAutoFillBackground(true);
    QPalette p = panel.palette();
    p.setColor(QPalette::Window, colour);
    panel.setPalette(p);
}

// Visibility is set on both widgets explicitly, because recordPage asks the label whether it is
// hidden to decide if the line goes on paper.
void showLegend(QLabel &label, QLabel &panel, const LegendLine &line)
{
    label.setVisible(line.visible);
    panel.setVisible(line.visible);
    label.setText(line.text);
    swatch(panel, line.colour);
}

// Holds the environment of the latest openChartOptions call for the whole run of the program.
// Button2Click needs it to reopen the options, since the chart window itself keeps no environment.
ChartEnvironment &lastEnvironment()
{
    static ChartEnvironment environment;
    return environment;
}

} // namespace

// Builds an empty window; show() fills it with a model. The foot text is an item of the chart
// rather than a widget, so it appears in the screenshot and in the recorded page without extra
// drawing.
TForm8::TForm8()
{
    setWindowTitle(QStringLiteral("Diagramm"));
    // The window deletes itself after closing, so it must be created with new and nobody may hold
    // on to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_chart = new QChart;
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_foot = new QGraphicsSimpleTextItem(m_chart);
    m_foot->setFont(chartFont(10, true));
    // The foot belongs to no layout, so it has to be put back in place by hand whenever the chart
    // rearranges its plot area.
    QObject::connect(m_chart, &QChart::plotAreaChanged, m_view, [this] { placeFoot(); });

    auto *bottom = new QWidget(this);
    bottom->setFixedHeight(51);
    auto *legend = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Label1"));
    Panel2 = new QLabel;
    Label2 = new QLabel(QStringLiteral("Label2"));
    Panel3 = new QLabel;
    legend->addWidget(Panel2, 0, 0);
    legend->addWidget(Label1, 0, 1);
    legend->addWidget(Panel3, 1, 0);
    legend->addWidget(Label2, 1, 1);
    auto *row = new QHBoxLayout(bottom);
    row->addLayout(legend);
    row->addStretch();
    Button1 = new QPushButton(QStringLiteral("Diagramm drucken"));
    Button2 = new QPushButton(QStringLiteral("Neues Diagramm zeigen"));
    Button3 = new QPushButton(QStringLiteral("Beenden"));
    Button4 = new QPushButton(QStringLiteral("Als PDF erstellen"));
    Button5 = new QPushButton(QStringLiteral("Screenshot"));
    for (QPushButton *b : {Button1, Button2, Button3, Button4, Button5}) {
        b->setMinimumSize(140, 30);
        row->addWidget(b);
    }
    row->addStretch();
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    QObject::connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    QObject::connect(Button3, &QPushButton::clicked, this, [this] { close(); });
    QObject::connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    layout->addWidget(bottom);
    resize(1105, 391);
}

// Can be called for a new model on the same window, as renderChart first clears the series, axes
// and value labels. The foot is not among them and gets its text and colour here.
void TForm8::show(const ChartModel &model)
{
    renderChart(*m_chart, model);
    m_foot->setText(model.ChartFootText);
    m_foot->setBrush(model.colours.font);
    // The wider lower margin keeps a strip free below the axis, in which placeFoot sets the foot.
    m_chart->setMargins(QMargins(10, 10, 10, 30));
    showLegend(*Label1, *Panel2, model.legend1);
    showLegend(*Label2, *Panel3, model.legend2);
    showMaximized();
    // A new foot text changes the width of the item without necessarily moving the plot area, so
    // the signal alone would not centre it again.
    placeFoot();
}

// Runs for the close button of the frame, for "Beenden" and for the close() in Button2Click alike.
// Without a main window the reread is left out.
void TForm8::closeEvent(QCloseEvent *event)
{
    // A book picked for the chart is the active book now: the main window shows it.
    if (kz::MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
    QWidget::closeEvent(event);
}

void TForm8::placeFoot()
{
    // Centres the foot and leaves 8 units below it. In a chart of 1000 by 400 a foot of 200 by 16
    // lands at x = 400 and y = 376.
    const QRectF box = m_foot->boundingRect();
    const QSizeF size = m_chart->size();
    m_foot->setPos((size.width() - box.width()) / 2, size.height() - box.height() - 8);
}

// Lays the chart out for paper, records it with its legend into a picture, restores the screen
// layout and places the picture on one page. Printing and PDF both take their page from here, so
// they show the same content.
void TForm8::recordPage(printing::PageDocument &pages)
{
    using printing::PageHeight;
    using printing::PageWidth;
    pages.setTitle(QStringLiteral("Diagramm"));
    pages.setLandscape(true);
    printing::PageCanvas &canvas = pages.BeginPage();
    // The landscape sheet: the chart above, its legend lines below it.
    const QRect sheet(0, 0, PageHeight, PageWidth);
    // Room for two legend lines: the first starts 6 below the chart, the second 20 further on, and
    // with a height of 16 it ends at 42, inside the 48.
    constexpr int legendHeight = 48;
    const QRectF chartArea(0, 0, sheet.width(), sheet.height() - legendHeight);
    // The chart is laid out afresh in the page's proportions for the picture.
    const QSizeF onScreen = m_chart->size();
    // A resize alone leaves the layout to a later event. activate() arranges the items at once,
    // otherwise the picture would be taken with the old positions; the foot follows last because
    // it depends on the new size.
    const auto layOut = [this](const QSizeF &size) {
        m_chart->resize(size);
        if (m_chart->layout())
            m_chart->layout()->activate();
        placeFoot();
    };
    layOut(chartArea.size());
    QPicture picture;
    {
        // The painter lives in its own block so that it has finished recording before the picture
        // is drawn onto the page.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The source is the rectangle of the chart in its scene. Title, foot and value labels are
        // children of the chart and come along, while the legend labels are widgets outside the
        // scene and are drawn by hand below.
        m_chart->scene()->render(&painter, chartArea, m_chart->sceneBoundingRect(), Qt::KeepAspectRatio);
        int y = int(chartArea.bottom()) + 6;
        for (const auto &[label, panel] : {std::pair{Label1, Panel2}, std::pair{Label2, Panel3}}) {
            // isHidden tells whether the label itself was hidden by showLegend, whatever the state
            // of the window around it. A skipped line does not advance y, so a single legend line
            // moves up to the first place.
            if (label->isHidden())
                continue;
            painter.fillRect(QRect(40, y, 41, 16), panel->palette().color(QPalette::Window));
            painter.setPen(Qt::black);
            painter.setFont(chartFont(10));
            painter.drawText(QRect(90, y, 600, 16), Qt::AlignLeft | Qt::AlignVCenter, label->text());
            y += 20;
        }
    }
    // Brings the chart back to its size on the screen; without this the window would keep showing
    // the paper layout.
    layOut(onScreen);
    canvas.DrawPicture(sheet, picture, QRectF(sheet));
    pages.EndPage();
}

// The page is recorded in landscape, so the printer is turned the same way before the output
// starts. The result carries the error text for the caller to show.
printing::PrintResult TForm8::printTo(QPrinter &printer)
{
    printing::PageDocument pages;
    recordPage(pages);
    printing::setPaperOrientation(printer, true);
    return printing::PrintAll(pages, printer);
}

void TForm8::Button1Click()
{
    // Checked before the printer object is made, so that a computer without a default printer gets
    // a clear message instead of a print attempt.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        kz::ui::error(QStringLiteral("Es ist kein Drucker eingerichtet.\nDas Diagramm kann nicht gedruckt werden."), {},
                      this);
        return;
    }
    kz::ui::WaitCursor wait;
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    if (const printing::PrintResult printed = printTo(printer); !printed)
        kz::ui::error(printed.error, {}, this);
}

void TForm8::Button4Click()
{
    printing::PageDocument pages;
    recordPage(pages);
    printing::createPdf(pages, datafiles::fileHelpers().DataFolder, this);
}

// The environment comes from lastEnvironment and not from this window, which is already closed by
// then. close() also makes the main window read the active book before the options open on it.
void TForm8::Button2Click()
{
    close();
    openChartOptions(lastEnvironment());
}

void TForm8::Button5Click()
{
    const QString chosen = kz::ui::saveFile(QStringLiteral("Screenshot"), {},
                                            QStringLiteral("Dateinamen ohne Dateiendung eingeben."), this);
    // An empty name means the user left the file dialog, so nothing is written and no message
    // appears.
    if (chosen.isEmpty())
        return;
    // Only the chart view is drawn into the picture: no screen capture.
    const QString name = chosen + QStringLiteral(".jpg");
    QImageWriter writer(name, "jpg");
    writer.setQuality(90);
    // The grab covers the chart view with title and foot; the legend and the buttons lie in the
    // strip below the view and are not in the picture.
    if (!writer.write(m_view->grab().toImage()))
        kz::ui::error(QStringLiteral("Das Bild konnte nicht gespeichert werden:\n") + name + QStringLiteral("\n") +
                          writer.errorString(),
                      {}, this);
}

// Builds the controls, connects them, and only then fills the book list. The final call of
// ComboBox1Click supplies the captions and year ranges that the controls lack until that point.
TForm9::TForm9(const ChartEnvironment &environment) : m_environment(environment)
{
    setWindowTitle(QStringLiteral("Daten berechnen"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Energiedatei")), 0, 0);
    ComboBox1 = new QComboBox;
    grid->addWidget(ComboBox1, 0, 1, 1, 3);
    auto *group = new QGroupBox(QStringLiteral("Auswahl"));
    auto *buttons = new QVBoxLayout(group);
    // The buttons stay without text here because the captions depend on the medium of the chosen
    // book. Button i stands for quantity i + 1.
    for (int i = 0; i < 8; ++i) {
        RadioButton[i] = new QRadioButton;
        buttons->addWidget(RadioButton[i]);
    }
    RadioButton[0]->setChecked(true);
    grid->addWidget(group, 1, 0, 1, 4);

    // The boxes are editable, so their text need not be a month name; Button1Click matches it
    // against the names. They start disabled and are opened by the check box in front of them.
    const auto monthBox = [] {
        auto *box = new QComboBox;
        box->setEditable(true);
        box->addItems(de::monthNames());
        box->setMaxVisibleItems(12);
        box->setEnabled(false);
        return box;
    };
    const auto yearBox = [] {
        auto *box = new QSpinBox;
        // A provisional range, which keepYearsInBook narrows to the years of the book as soon as
        // one is chosen.
        box->setRange(0, 9999);
        box->setAlignment(Qt::AlignRight);
        box->setEnabled(false);
        return box;
    };
    CheckBox2 = new QCheckBox(QStringLiteral("Monat"));
    ComboBox2 = monthBox();
    CheckBox3 = new QCheckBox(QStringLiteral("Monat von"));
    ComboBox3 = monthBox();
    ComboBox4 = monthBox();
    // The range starts out as the whole year: the box before it stands on the first entry, this
    // one on the twelfth.
    ComboBox4->setCurrentIndex(11);
    CheckBox4 = new QCheckBox(QStringLiteral("Jahr"));
    RxSpinEdit1 = yearBox();
    CheckBox5 = new QCheckBox(QStringLiteral("Jahr von"));
    RxSpinEdit2 = yearBox();
    RxSpinEdit3 = yearBox();
    grid->addWidget(CheckBox2, 2, 0);
    grid->addWidget(ComboBox2, 2, 1);
    grid->addWidget(CheckBox3, 3, 0);
    grid->addWidget(ComboBox3, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("bis")), 3, 2);
    grid->addWidget(ComboBox4, 3, 3);
    grid->addWidget(CheckBox4, 4, 0);
    grid->addWidget(RxSpinEdit1, 4, 1);
    grid->addWidget(CheckBox5, 5, 0);
    grid->addWidget(RxSpinEdit2, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("bis")), 5, 2);
    grid->addWidget(RxSpinEdit3, 5, 3);

    Button1 = new QPushButton(QStringLiteral("Berechnen "));
    Button1->setEnabled(false);
    auto *close = new QPushButton(QStringLiteral("Beenden"));
    Button3 = new QPushButton(QStringLiteral("Hilfe"));
    auto *row = new QHBoxLayout;
    row->addWidget(Button1);
    row->addWidget(close);
    row->addWidget(Button3);
    grid->addLayout(row, 6, 0, 1, 4);

    // A change from code runs the click rule as a click does: the cascade
    // of the range boxes relies on it.
    QObject::connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    QObject::connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    QObject::connect(CheckBox4, &QCheckBox::toggled, this, [this] { CheckBox4Click(); });
    QObject::connect(CheckBox5, &QCheckBox::toggled, this, [this] { CheckBox5Click(); });
    for (int i = 0; i < 8; ++i)
        QObject::connect(RadioButton[i], &QRadioButton::clicked, this, [this, i] { RadioButtonClick(i + 1); });
    for (QSpinBox *box : {RxSpinEdit1, RxSpinEdit2, RxSpinEdit3})
        QObject::connect(box, &QSpinBox::valueChanged, this, [this] { keepYearsInBook(); });
    QObject::connect(close, &QPushButton::clicked, this, &QDialog::reject);
    QObject::connect(Button3, &QPushButton::clicked, this, [this] { datafiles::openProgramHelp(700, this); });
    QObject::connect(Button1, &QPushButton::clicked, this, [this] {
        // Without a model the dialog stays open so the user can correct the choice. With one, the
        // dialog is accepted first and the chart gets a window of its own, which outlives the
        // dialog and deletes itself on closing.
        if (std::optional<ChartModel> model = Button1Click()) {
            accept();
            auto *window = new TForm8;
            window->show(*model);
        }
    });

    const datafiles::FileHelpersState &fh = datafiles::fileHelpers();
    for (const QString &file : datafiles::listBookFiles(fh.DataFolder)) {
        const QString name = QFileInfo(file).fileName();
        // Keeps files whose last four characters belong to a known medium, the same four that
        // ComboBox1Click later splits off.
        if (datafiles::mediumForExtension(name.right(4)))
            ComboBox1->addItem(name);
    }
    // findText returns -1 when the active book is not in the list, and then the first entry is
    // taken.
    const int active = ComboBox1->findText(fh.ActiveBookName + fh.ActiveBookExtension);
    ComboBox1->setCurrentIndex(active < 0 ? 0 : active);
    // Connected only after the list is filled and preselected. Earlier, the first added entry
    // would already have become the active book; now the handler runs once, by the direct call
    // below.
    QObject::connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Click(); });
    ComboBox1Click();
    // Must follow ComboBox1Click, which sets the subject to the book name. So the chart is headed
    // by the medium for the book found at opening, and by the book name once the user picks
    // another.
    m_chartSubject = fh.ActiveMedium;
}

// Makes the picked book the active one for the whole program, then renews what depends on it. The
// order matters: the active name and extension come first, then the book is read, and only then
// are years, captions and supplier data taken from the shared state.
void TForm9::ComboBox1Click()
{
    const QString text = ComboBox1->currentText();
    // Four characters or fewer leave no name in front of the extension. This also covers an empty
    // list, for which the active book stays as it was.
    if (text.size() <= 4)
        return;
    datafiles::FileHelpersState &fh = datafiles::fileHelpers();
    const QString extension = text.right(4);
    const datafiles::MediumTraits *medium = datafiles::mediumForExtension(extension);
    fh.ActiveBookName = text.chopped(4);
    fh.ActiveBookExtension = extension;
    m_chartSubject = fh.ActiveBookName;
    // An extension of no known medium leaves the previous medium and supplier extension standing.
    if (medium) {
        fh.ActiveMedium = medium->medium;
        fh.SupplierDataExtension = medium->supplierExtension;
    }
    datafiles::ReadBookAndFillPickLists();
    // The range has to be set before the values, because a spin box cuts a value to its range.
    // With a range left from a book ending in 2020, a last year of 2024 would turn into 2020.
    keepYearsInBook();
    RxSpinEdit1->setValue(fh.YearTo);
    RxSpinEdit2->setValue(fh.FirstYear);
    RxSpinEdit3->setValue(fh.YearTo);
    const QStringList captions = quantityCaptions(fh.ActiveMedium, m_environment.currencyText.trimmed());
    for (int i = 0; i < 8; ++i)
        RadioButton[i]->setText(captions[i]);
    datafiles::SupplierDataRecord supplier = calculation::readActiveSupplierData();
    // Overwrites captions 1 and 6 from the list just set, so this must come after the loop.
    if (const auto units = unitCaptions(extension, supplier.heatingUnit(), supplier.heatingOilUnit())) {
        RadioButton[0]->setText(units->first);
        RadioButton[5]->setText(units->second);
    }
    const bool oilPellet = medium && medium->family == datafiles::MediumFamily::OilPellet;
    // Indices 2, 3, 6 and 7 are buttons 3, 4, 7 and 8, which oil and pellet books do not offer. If
    // one of them was chosen, the choice moves to button 1, so that a disabled quantity cannot be
    // calculated.
    for (int i : {2, 3, 6, 7}) {
        RadioButton[i]->setEnabled(!oilPellet);
        if (oilPellet && RadioButton[i]->isChecked())
            RadioButton[0]->setChecked(true);
    }
}

// The year fields offer the years of the book as the last book scan found them.
void TForm9::keepYearsInBook()
{
    const datafiles::FileHelpersState &fh = datafiles::fileHelpers();
    // The two years may stand in either order in the shared state. With FirstYear 2024 and YearTo
    // 2019 the fields still offer 2019 to 2024.
    const int first = std::min(fh.FirstYear, fh.YearTo);
    const int last = std::max(fh.FirstYear, fh.YearTo);
    for (QSpinBox *box : {RxSpinEdit1, RxSpinEdit2, RxSpinEdit3}) {
        // Narrowing the range can change the value, and valueChanged is connected to this very
        // method. Blocking the signals keeps it from being entered again in the middle of the
        // loop.
        const QSignalBlocker quiet(box);
        box->setRange(first, last);
    }
}

// Every quantity offers the "Monat" box; the credits and back-payments also
// open the month list at once.
void TForm9::RadioButtonClick(int quantity)
{
    CheckBox2->setEnabled(true);
    if (quantity == 8)
        ComboBox2->setEnabled(true);
}

// Without a period there is nothing to calculate. The four check box handlers call this as their
// last step, so after a cascade the button matches the final state of the boxes.
void TForm9::ButtonCheck()
{
    Button1->setEnabled(CheckBox2->isChecked() || CheckBox3->isChecked() || CheckBox4->isChecked() ||
                        CheckBox5->isChecked());
}

// A month needs a year, so ticking "Monat" also ticks "Jahr", and unticking takes it away again.
// The user may then switch to "Jahr von", which gives the same month over several years. Toggled
// fires only on a real change, which lets the handlers set each other without running in circles.
void TForm9::CheckBox2Click()
{
    if (CheckBox2->isChecked()) {
        CheckBox3->setChecked(false);
        ComboBox2->setEnabled(true);
        CheckBox4->setChecked(true);
    } else {
        ComboBox2->setEnabled(false);
        CheckBox4->setChecked(false);
    }
    ButtonCheck();
}

void TForm9::CheckBox3Click()
{
    if (CheckBox3->isChecked()) {
        // Must come before "Jahr" is ticked below: unticking "Monat" runs CheckBox2Click, which
        // unticks "Jahr". In the opposite order the month range would end up without its year.
        CheckBox2->setChecked(false);
        ComboBox3->setEnabled(true);
        ComboBox4->setEnabled(true);
        CheckBox4->setChecked(true);
        CheckBox5->setChecked(false);
        // A range of months goes with a single year only, so the year range is locked until this
        // box is unticked.
        CheckBox5->setEnabled(false);
    } else {
        ComboBox3->setEnabled(false);
        ComboBox4->setEnabled(false);
        CheckBox5->setEnabled(true);
    }
    ButtonCheck();
}

// "Jahr" and "Jahr von" exclude each other. Unticking the other box runs its handler, which closes
// the two range fields.
void TForm9::CheckBox4Click()
{
    if (CheckBox4->isChecked())
        CheckBox5->setChecked(false);
    RxSpinEdit1->setEnabled(CheckBox4->isChecked());
    ButtonCheck();
}

void TForm9::CheckBox5Click()
{
    // Unticking "Jahr" closes the single year field through CheckBox4Click, while a ticked "Monat"
    // stays as it is.
    if (CheckBox5->isChecked())
        CheckBox4->setChecked(false);
    RxSpinEdit2->setEnabled(CheckBox5->isChecked());
    RxSpinEdit3->setEnabled(CheckBox5->isChecked());
    ButtonCheck();
}

// Gathers the choices of the dialog, the book settings, the supplier data and the records into one
// request for buildChart. An empty result means that a message was shown and the dialog should
// stay open.
std::optional<ChartModel> TForm9::Button1Click()
{
    const datafiles::FileHelpersState &fh = datafiles::fileHelpers();
    ChartRequest r;
    r.activeAccount = fh.ActiveMedium.left(70);
    r.activeMedium = fh.ActiveMedium;
    r.bookExtension = fh.ActiveBookExtension;
    r.chartSubject = m_chartSubject;
    r.currencyText = m_environment.currencyText;
    r.colours = m_environment.colours;
    for (int i = 0; i < 8; ++i)
        if (RadioButton[i]->isChecked())
            r.quantity = i + 1;

    // A typed text that is no month name keeps the month chosen before.
    calculation::CalculationState &cs = calculation::calculationState();
    // Compares without regard to case. With 5 as the previous month, an unknown text gives 5
    // again; that value lives in the shared calculation state and so may stem from an earlier
    // dialog.
    const auto monthOf = [](const QComboBox *box, std::int32_t previous) {
        for (int m = 1; m <= 12; ++m)
            if (box->currentText().compare(de::monthName(m), Qt::CaseInsensitive) == 0)
                return std::int32_t(m);
        return previous;
    };
    const bool month = CheckBox2->isChecked();
    const bool months = CheckBox3->isChecked();
    if (month) {
        cs.MonthFrom = monthOf(ComboBox2, cs.MonthFrom);
    } else if (months) {
        cs.MonthFrom = monthOf(ComboBox3, cs.MonthFrom);
        cs.MonthTo = monthOf(ComboBox4, cs.MonthTo);
    }
    // A single month is sent as a range of one, so March becomes 3 to 3, and the shared MonthTo
    // keeps its old value.
    if (month || months) {
        r.monthFrom = cs.MonthFrom;
        r.monthTo = months ? cs.MonthTo : cs.MonthFrom;
    }
    const bool year = CheckBox4->isChecked();
    const bool years = CheckBox5->isChecked();
    // Ticking a month box ticks "Jahr" as well, but the user can untick it afterwards, and this
    // catches that case.
    if ((month || months) && !year && !years) {
        QApplication::beep();
        kz::ui::information(QStringLiteral(" Sie müssen erst noch ein Jahr auswählen.  "), {}, this);
        return std::nullopt;
    }
    if (frame::isBookOf(fh.ActiveBookExtension, datafiles::Medium::WasteWater)) {
        kz::ui::information(QStringLiteral("Für Abwasserdateien gibt es kein Diagramm."), {}, this);
        return std::nullopt;
    }
    // The selection modes: 1 is one month of one year, 2 one month across several years, 3 a span
    // of months in one year, 4 whole years. March with 2019 to 2022 gives mode 2, monthFrom 3,
    // yearFrom 2019 and yearTo 2022.
    if (month && year) {
        r.selectionMode = 1;
        r.yearFrom = RxSpinEdit1->value();
    } else if (month && years) {
        r.selectionMode = 2;
        r.yearFrom = RxSpinEdit2->value();
        r.yearTo = RxSpinEdit3->value();
    } else if (months && year) {
        r.selectionMode = 3;
        r.yearFrom = RxSpinEdit1->value();
    } else if (year) {
        // A year without months is handled as the month span 1 to 12, so it shares mode 3 with the
        // branch above.
        r.selectionMode = 3;
        r.yearFrom = RxSpinEdit1->value();
        r.yearTo = 0;
        r.monthFrom = 1;
        r.monthTo = 12;
    } else {
        // Only "Jahr von" on its own leads here: a month range locks that box, and with no box
        // ticked the button is disabled.
        r.selectionMode = 4;
        r.yearFrom = RxSpinEdit2->value();
        r.yearTo = RxSpinEdit3->value();
    }

    datafiles::BookSettingsRecord settings;
    datafiles::ReadBookSettings(settings);
    // Only the stored value 2 gives lines; a book without a stored form gets bars. The setting is
    // read for each calculation, so a new choice in TForm12 shows in the next chart.
    r.form = settings.chartForm() == 2 ? ChartForm::Lines : ChartForm::Bars;
    const datafiles::SupplierDataRecord supplier = calculation::readActiveSupplierData();
    r.heatingUnit = supplier.heatingUnit();
    r.heatingOilUnit = supplier.heatingOilUnit();
    r.recordingMode = m_environment.recordingMode;

    const std::optional<QList<datafiles::BookRecord>> records = datafiles::readBookRecords(datafiles::activeBookPath());
    // Keeps a book that could not be read apart from one that is merely empty, since both reach
    // buildChart with an empty list.
    r.bookFound = records.has_value();
    const QList<datafiles::BookRecord> book = records.value_or(QList<datafiles::BookRecord>{});
    return buildChart(book, r);
}

namespace {

// A small picture of a chart form beside its button.
QPixmap formPicture(bool lines)
{
    QPixmap pixmap(64, 40);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::gray);
    painter.drawLine(4, 36, 60, 36);
    // Heights above the base line at y = 36, used by both pictures.
    const int heights[] = {14, 26, 20, 30};
    if (lines) {
        painter.setPen(QPen(QColor(0, 0, 200), 2));
        // Four points make three lines, so i + 1 stays within the array. Point 1 lies at x = 24, y
        // = 36 - 26 = 10, and its square below starts at 22, 8 to be centred on it.
        for (int i = 0; i < 3; ++i)
            painter.drawLine(10 + i * 14, 36 - heights[i], 24 + i * 14, 36 - heights[i + 1]);
        painter.setBrush(QColor(0, 0, 200));
        for (int i = 0; i < 4; ++i)
            painter.drawRect(8 + i * 14, 34 - heights[i], 4, 4);
    } else {
        // Bar 1 starts at x = 21 with its top at y = 10 and is 26 high, which sets it on the base
        // line at 36.
        for (int i = 0; i < 4; ++i)
            painter.fillRect(8 + i * 13, 36 - heights[i], 9, heights[i], i % 2 ? QColor(0, 160, 0) : QColor(200, 0, 0));
    }
    return pixmap;
}

} // namespace

TForm12::TForm12()
{
    setWindowTitle(QStringLiteral("Diagrammform auswählen"));
    auto *grid = new QGridLayout(this);
    RadioButton1 = new QRadioButton(QStringLiteral("Balkendiagramm"));
    RadioButton2 = new QRadioButton(QStringLiteral("Liniendiagramm"));
    Button1 = new QPushButton(QStringLiteral("Schliessen"));
    for (int row = 0; row < 2; ++row) {
        auto *picture = new QLabel;
        picture->setPixmap(formPicture(row == 1));
        grid->addWidget(row == 0 ? RadioButton1 : RadioButton2, row, 0);
        grid->addWidget(picture, row, 1);
    }
    grid->addWidget(Button1, 2, 0, 1, 2, Qt::AlignHCenter);
    // Only a user's click stores: the preselection runs the handlers itself.
    QObject::connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    QObject::connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    QObject::connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

// Has to run before the dialog is shown, because it loads the settings record that store() later
// writes back as a whole. A stored form other than 1 or 2 leaves both buttons unchecked and writes
// nothing.
void TForm12::preselect()
{
    m_settings = {};
    datafiles::ReadBookSettings(m_settings);
    QRadioButton *stored = m_settings.chartForm() == 2   ? RadioButton2
                           : m_settings.chartForm() == 1 ? RadioButton1
                                                         : nullptr;
    if (!stored || stored->isChecked())
        return;
    stored->setChecked(true);
    // Setting the button from code emits no clicked signal, so the handler is called directly; it
    // writes the form just read back to the book settings.
    stored == RadioButton1 ? RadioButton1Click() : RadioButton2Click();
}

void TForm12::RadioButton1Click()
{
    // The number 1 stands for bars and 2 for lines, as preselect and TForm9::Button1Click read
    // them.
    store(1);
}

void TForm12::RadioButton2Click()
{
    store(2);
}

void TForm12::store(int chartForm)
{
    // Changes the form alone; the other fields go back as preselect read them.
    m_settings.setChartForm(chartForm);
    if (const kz::recordfile::WriteResult written = datafiles::WriteBookSettings(m_settings); !written)
        kz::ui::error(QStringLiteral("Die Diagrammform konnte nicht gespeichert werden.\n") + written.error, {}, this);
}

namespace {

// Modal by the main window's dialog protocol when there is one.
void runModal(QDialog &dialog)
{
    // The callers keep their dialog on the stack, so both ways must return only after the dialog
    // has ended.
    if (kz::MainWindowLink *main = kz::mainWindow())
        main->showDialog(dialog, kz::DialogMode::Modal);
    else
        kz::ui::execModal(dialog);
}

} // namespace

void openChartFormChoice()
{
    TForm12 dialog;
    dialog.preselect();
    runModal(dialog);
}

void openChartOptions(const ChartEnvironment &environment)
{
    // Remembered before the dialog runs, since the chart window it opens may ask for it later.
    // When Button2Click calls, the argument is this same object and the assignment changes
    // nothing.
    lastEnvironment() = environment;
    TForm9 dialog(environment);
    runModal(dialog);
}

} // namespace kz::charts
