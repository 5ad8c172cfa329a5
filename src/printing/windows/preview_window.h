// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/page_model.h"

#include <QDialog>
#include <QPageSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QToolBar;

namespace kz::widgets {
class TToggleSwitch;
}

namespace kz::printing {

class PageView;

// The print preview "Drucken": the pages of one printout, printed on the
// chosen printer or written as a PDF file. Each print command draws into a
// new window (newPreview), which then becomes the current one.
class TForm14 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm14(QWidget *parent = nullptr);
    ~TForm14() override;

    // The pages the printouts draw into.
    PageDocument &pages() { return m_pages; }
    const PageDocument &pages() const { return m_pages; }
    // The printer "Drucken" prints on; "Anderen Drucker wählen" sets it up.
    QPrinter &printer();

    // Lays the bottom buttons out around the middle of Panel1; "1 Seite" hidden.
    void layOutButtons();

    void FormShow();
    void Button3Click(); // "Beenden"
    void Button1Click(); // "Mehr Seiten"
    void Button4Click(); // "1 Seite"
    void Button2Click(); // "Drucken"
    void Button8Click(); // "PDF erstellen"
    void Button5Click(); // "Anderen Drucker wählen"
    void Button6Click(); // "Druckeinstellungen ändern"
    void Button7Click(); // "Spalten konfigurieren"

    PageView *NicePreview1 = nullptr;
    // Page navigation, zoom, fit to width and dragging, above the pages.
    QToolBar *ToolBar1 = nullptr;
    QAction *FirstPageAction = nullptr;
    QAction *PreviousPageAction = nullptr;
    QAction *NextPageAction = nullptr;
    QAction *LastPageAction = nullptr;
    QAction *ZoomOutAction = nullptr;
    QAction *ZoomInAction = nullptr;
    QAction *FitWidthAction = nullptr;
    QAction *DragAction = nullptr;
    QLabel *PageLabel = nullptr; // "Seite 1 von 3"
    QLabel *ZoomLabel = nullptr; // "100 %"

    QFrame *Panel1 = nullptr; // the bottom buttons
    QPushButton *Button1 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button8 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;
    kz::widgets::TToggleSwitch *ToggleSwitch1 = nullptr; // "Hoch" (off) / "Quer" (on)

    // Every way of closing, "Beenden" or the close box: no longer the current
    // preview, LayoutPreviewOpen := 0, the main window's view back and refreshed.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    void buildButtons();
    void showPage(int current, int count);
    void showScale(double scale);

    PageDocument m_pages;
    std::unique_ptr<QPrinter> m_printer;
    // The paper of a printer the user chose; PDFs are A4 until then.
    std::optional<QPageSize> m_chosenPaper;
    bool m_left = false;
};

// Form14: the current preview, or nullptr.
TForm14 *Form14();
// Closes the current preview, when there is one, and forgets it.
void closeCurrentPreview();
// A new preview that becomes the current one; not shown yet. It is
// destroyed when it closes.
TForm14 &newPreview();
// Shows a drawn preview maximised and without waiting, by the main window's
// dialog protocol when there is a main window.
void showPreview(TForm14 &preview);
// A printout without a layout to configure ("Layout", Button7, hidden): a
// new preview drawn by `draw` and shown.
void showFixedPrintout(const std::function<void(TForm14 &)> &draw);
// The same drawing for a fresh preview of such a printout of `printKind`.
void registerFixedPrintout(std::int32_t printKind, std::function<void(TForm14 &)> draw);

} // namespace kz::printing
