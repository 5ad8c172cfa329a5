// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/window_look.h"
#include "household/cost_logic.h"
#include "household/windows/window_parts.h"

#include <QList>
#include <QWidget>
#include <array>
#include <list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QRadioButton;
class QVBoxLayout;

namespace kz::widgets {
class TCurrencyEdit;
class TRzDateTimeEdit;
} // namespace kz::widgets

namespace kz::household {

// The fields of a general cost as the entry and the change window show them:
// the period, five texts with their pick lists stacked beside them, the
// amount, the date and the note; with their typing limits, Enter and arrow
// keys and the pick-list rules. The change window's variant differs in the
// list clicks and the amount's Up key.
class CostFieldsPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Variant { Entry, Change };
    CostFieldsPanel(Variant variant, QWidget *parent);

    CostFields fields() const;
    void setFields(const CostFields &fields);
    // Label1 to Label8 from caption slots 1 to 8; the lists' captions too.
    void setCaptions(const kz::datafiles::GeneralCostCaptionRecord &captions);
    void applyLook(const kz::grid::WindowLook &look);
    // Only list `n` (1 Rubrik to 5 Sonstiges 2) shown.
    void showList(int n);
    void setListCaption(const QString &caption);
    // The captions the lists' group shows for field `n`.
    QString caption(int n) const;
    // The values the lists lack, in their order; nothing is removed.
    void addPickLists(const kz::datafiles::CostPickLists &lists);
    // The five texts and the note emptied.
    void clearTexts();
    // The order Enter and the arrows follow: the fields, then `more`.
    void setFocusOrder(const QList<QWidget *> &more);
    // The place under the note for the window's own controls.
    QVBoxLayout *footer() const { return m_footer; }

    QGroupBox *GroupBox2 = nullptr;       // "Dateneingabe"
    QGroupBox *GroupBox1 = nullptr;       // the pick lists
    QRadioButton *RadioButton1 = nullptr; // "Monatlich"
    QRadioButton *RadioButton2 = nullptr; // "Jährlich"
    std::array<QLabel *, 8> Labels{};
    std::array<QLineEdit *, 5> Edits{};
    kz::widgets::TCurrencyEdit *CurrencyEdit1 = nullptr;
    QLabel *Label9 = nullptr; // the currency text
    kz::widgets::TRzDateTimeEdit *RzDateTimeEdit1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    std::array<QListWidget *, 5> ListBoxes{};

signals:
    // A click or a key release in the amount field ("Speichern >>" comes on).
    void amountTouched();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listClicked(int n, QListWidgetItem *item);
    void step(QWidget *from, int direction);
    int editIndex(const QObject *watched) const;
    void keyReleased(QObject *watched, int key);

    Variant m_variant;
    kz::datafiles::GeneralCostCaptionRecord m_captions;
    QList<QWidget *> m_order;
    QVBoxLayout *m_footer = nullptr;
    std::list<GrowingPickList> m_fills; // one per list box
};

} // namespace kz::household
