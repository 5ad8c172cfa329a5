// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/decimal_places.h"

#include <QDialog>
#include <QList>
#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace kz::widgets {
class TCurrencyEdit;
class TRxSpinEdit;
} // namespace kz::widgets

namespace kz::captions {

// "Dezimalstellen festlegen": per medium group and displayed quantity the
// decimal places, each beside a sample field formatted by them.
class TDisplay : public QDialog
{
    Q_OBJECT
public:
    explicit TDisplay(QWidget *parent = nullptr);

    // The main window's opener: the active book's page, shown modally.
    int openFor(const QString &activeMedium);
    // The filling of openFor without showing the window.
    void load(const QString &activeMedium);

    void OKBtnClick();     // "Speichern"
    void CancelBtnClick(); // "Beenden"
    void HelpBtnClick();
    void resetClick(int page); // Button1 to Button5

    // The heating-oil/pellet reset first shows that medium's caption editor.
    std::function<void()> openOilPelletEditor;

    QTabWidget *PageControl1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

    struct RowControls
    {
        QLabel *label;
        kz::widgets::TCurrencyEdit *sample;
        kz::widgets::TRxSpinEdit *spin;
    };
    const QList<RowControls> &rows(int page) const { return m_rows.at(page); }
    const DecimalPlacesSession &session() const { return m_session; }

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showPage(int page);
    void pageSelected(int page);

    DecimalPlacesSession m_session;
    QList<QList<RowControls>> m_rows;
    bool m_filling = false;
    bool m_closing = false;
};

} // namespace kz::captions
