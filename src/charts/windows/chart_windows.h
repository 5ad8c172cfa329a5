// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/family_charts.h"

#include "datafiles/supplier_data.h"
#include "printing/windows/print_output.h"

#include <QDialog>
#include <QWidget>

class QChart;
class QChartView;
class QPrinter;
class QCheckBox;
class QComboBox;
class QGraphicsSimpleTextItem;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kz::charts {

// What the shell hands the chart windows: the currency and the chart colours.
struct ChartEnvironment
{
    QString currencyText;
    int recordingMode = 0; // `PHRecordingMode` of the options
    ChartColours colours;
};

// The chart window "Diagramm": one chart, its legend and five buttons.
class TForm8 : public QWidget
{
public:
    TForm8();
    void show(const ChartModel &model);
    QChartView *view() const { return m_view; }

    QLabel *Label1 = nullptr;
    QLabel *Panel2 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Panel3 = nullptr;
    QPushButton *Button1 = nullptr; // "Diagramm drucken"
    QPushButton *Button2 = nullptr; // "Neues Diagramm zeigen"
    QPushButton *Button3 = nullptr; // "Beenden"
    QPushButton *Button4 = nullptr; // "Als PDF erstellen"
    QPushButton *Button5 = nullptr; // "Screenshot"

    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();

    // The chart with its legend as one landscape page of vector drawing.
    void recordPage(printing::PageDocument &pages);
    // The page onto `printer`, turned to landscape.
    printing::PrintResult printTo(QPrinter &printer);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void placeFoot();
    QChart *m_chart = nullptr;
    QChartView *m_view = nullptr;
    QGraphicsSimpleTextItem *m_foot = nullptr;
};

// The chart options "Daten berechnen": book, range and quantity of a chart.
class TForm9 : public QDialog
{
public:
    explicit TForm9(const ChartEnvironment &environment);

    QComboBox *ComboBox1 = nullptr; // "Energiedatei"
    QRadioButton *RadioButton[8] = {};
    QCheckBox *CheckBox2 = nullptr; // "Monat"
    QComboBox *ComboBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr; // "Monat von"
    QComboBox *ComboBox3 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QCheckBox *CheckBox4 = nullptr; // "Jahr"
    QSpinBox *RxSpinEdit1 = nullptr;
    QCheckBox *CheckBox5 = nullptr; // "Jahr von"
    QSpinBox *RxSpinEdit2 = nullptr;
    QSpinBox *RxSpinEdit3 = nullptr;
    QPushButton *Button1 = nullptr; // "Berechnen "
    QPushButton *Button3 = nullptr; // "Hilfe"

    void ComboBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void ButtonCheck();
    void RadioButtonClick(int quantity); // `RadioButton1Click` .. `RadioButton8Click`
    // `RxSpinEdit1Change` .. `RxSpinEdit3Change`: the years stay within the book.
    void keepYearsInBook();
    // Validates the choice and builds the chart; the chart, or nothing when a
    // message refused the choice.
    std::optional<ChartModel> Button1Click();

private:
    ChartEnvironment m_environment;
    QString m_chartSubject; // `ChartSubject`: the medium, or the book picked here
};

// The chart form "Diagrammform auswählen": bar or line charts for the active
// book, stored in its settings at each click.
class TForm12 : public QDialog
{
public:
    TForm12();

    QRadioButton *RadioButton1 = nullptr; // "Balkendiagramm"
    QRadioButton *RadioButton2 = nullptr; // "Liniendiagramm"
    QPushButton *Button1 = nullptr;       // "Schliessen"

    // Selects the button of the stored `ChartForm`; a change of the
    // selection stores the value again, as a click does.
    void preselect();
    void RadioButton1Click();
    void RadioButton2Click();

private:
    void store(int chartForm);
    datafiles::BookSettingsRecord m_settings;
};

// The chart-form command: reads the book's settings and shows the choice.
void openChartFormChoice();

// The chart command: the options, then a fresh chart window.
void openChartOptions(const ChartEnvironment &environment);

} // namespace kz::charts
