// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/layout_editor.h"

#include <QDialog>
#include <QList>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kz::widgets {
class TToggleSwitch;
}

namespace kz::printing {

// The window the three column-layout editors share: per row a row number, a
// field choice and the heading and data offsets; two reset switches; the
// orientation; "Speichern", "Beenden", "Hilfe", "Grundeinst.". The rows show
// the layout in memory; LayoutEditorModel says what a change does.
class LayoutEditorBase : public QDialog
{
    Q_OBJECT
public:
    LayoutEditorBase(LayoutEditorKind kind, QWidget *parent = nullptr);
    ~LayoutEditorBase() override;

    LayoutEditorModel &model() { return *m_model; }

    // Each opening: a fresh model for the medium (`live` from the preview),
    // captions and layout read and shown.
    virtual void openFor(const QString &medium, bool live);
    // Shows the layout in memory, under a guard: filling the fields changes nothing.
    void fill();

    void Button1Click(); // "Speichern"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"
    void Button4Click(); // "Grundeinst."
    void Button5Click(); // "Druckereinstellung aufrufen"
    void RadioButton1Click(); // "Druckrichtung Quer"
    void RadioButton2Click(); // "Druckrichtung Hoch"
    // A field picked in row `row` (1-based), an offset field left.
    void pickRow(int row);
    void offsetEdited(int row, bool heading);

    QList<QLineEdit *> N;        // row numbers
    QList<QComboBox *> C;        // field choices
    QList<QLineEdit *> Headers;  // heading offsets
    QList<QLineEdit *> Offsets;  // data offsets
    kz::widgets::TToggleSwitch *ToggleSwitch2 = nullptr; // reset the field choices
    kz::widgets::TToggleSwitch *ToggleSwitch1 = nullptr; // reset the offsets
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QLabel *StatusLine = nullptr; // what "Grundeinst." set

protected:
    // Arrow Up and Down on a row number move to the previous and next control.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The height of the upper panel above the buttons.
    void buildWindow(int width, int upperHeight, const QList<int> &rowTops, int dataX, int switchesY, int notesY,
                     const QString &firstNote, int printerX, int printerWidth, int printerY, int radioY,
                     int radioQuerX, int radioHochX);
    bool m_filling = false;

private:
    LayoutEditorKind m_kind;
    std::unique_ptr<LayoutEditorModel> m_model;
};

// Column layout of the configured book printout of Strom, Gas, Heizung,
// Pellet, Heizöl and Photovoltaik books.
class Tk_druck : public LayoutEditorBase
{
    Q_OBJECT
public:
    explicit Tk_druck(QWidget *parent = nullptr);
    void openFor(const QString &medium, bool live) override;
};

// Column layout of the water printout in its three modes.
class Tk_druck_w : public LayoutEditorBase
{
    Q_OBJECT
public:
    explicit Tk_druck_w(QWidget *parent = nullptr);
    void openFor(const QString &medium, bool live) override;

    void ToggleSwitch3Click(); // "Wasser"
    void ToggleSwitch4Click(); // "Abwasser"
    void ToggleSwitch5Click(); // "Gemischt"
    // The switches and caption of the model's mode, under the guard.
    void showMode();

    QLabel *Label1 = nullptr; // "Abwasser eingeschaltet." / "Abwasser ausgeschaltet."
    kz::widgets::TToggleSwitch *ToggleSwitch3 = nullptr;
    kz::widgets::TToggleSwitch *ToggleSwitch4 = nullptr;
    kz::widgets::TToggleSwitch *ToggleSwitch5 = nullptr;

private:
    void modeClicked(std::int32_t mode, kz::widgets::TToggleSwitch *sw);
};

// Column layout of the general-costs printout; no close box: left by "Beenden".
class Ta_druck : public LayoutEditorBase
{
    Q_OBJECT
public:
    explicit Ta_druck(QWidget *parent = nullptr);
    void openFor(const QString &medium, bool live) override;
    // Escape closes nothing either.
    void reject() override {}
};

} // namespace kz::printing
