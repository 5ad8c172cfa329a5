// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/picture_page_window.h"

#include "datafiles/file_helpers.h"
#include "grid/windows/widget_colour.h"
#include "household/backup_hooks.h"
#include "household/picture_page.h"
#include "household/windows/window_parts.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "printing/windows/page_view.h"
#include "printing/windows/print_output.h"

#include <QDir>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::household {

// Shows one picture as a page to preview, print or write as a PDF. The window keeps the image and
// its file name, redraw() lays them out in m_pages, and the preview, printing and PDF output all
// work from that one document. showDocument() reads a file and passes it on to showPicture(),
// which starts without a caption; the two name buttons then redraw with or without it. A change
// listener links document and preview until the destructor cuts the link. The window deletes
// itself on close, so it has to be created with new.
TBild::TBild(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Bild"));
    setWindowTitle(QStringLiteral("Bild anzeigen."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    // Returns the button so that those shown or hidden later can be kept in members. Auto-default
    // is off so that Enter does not press one of them.
    const auto add = [this](QBoxLayout *row, const char *name, const QString &caption, void (TBild::*handler)()) {
        auto *button = new QPushButton(caption, this);
        button->setAutoDefault(false);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, handler);
        row->addWidget(button);
        return button;
    };
    add(top, "Button5", QStringLiteral("Standart"), &TBild::Button5Click);
    add(top, "Button6", QStringLiteral("Zoom +"), &TBild::Button6Click);
    add(top, "Button7", QStringLiteral("Zoom -"), &TBild::Button7Click);
    add(top, "Button8", QStringLiteral("Verschieben"), &TBild::Button8Click);
    add(top, "Button9", QStringLiteral("Normal"), &TBild::Button9Click);
    add(top, "Button10", QStringLiteral("Weit"), &TBild::Button10Click);
    top->addStretch();
    layout->addLayout(top);

    NicePreview1 = new kz::printing::PageView(this);
    NicePreview1->setObjectName(QStringLiteral("NicePreview1"));
    NicePreview1->setDocument(&m_pages);
    // Drawing into m_pages reaches the preview through this listener, so redraw() need not touch
    // the widget.
    m_pages.setChangeListener([this] { NicePreview1->pagesChanged(); });
    layout->addWidget(NicePreview1, 1);

    auto *bottom = new QHBoxLayout;
    add(bottom, "Button13", QStringLiteral("Anderen Drucker wählen"), &TBild::Button13Click);
    bottom->addStretch();
    Button3 = add(bottom, "Button3", QStringLiteral("Drucken"), &TBild::Button3Click);
    add(bottom, "Button12", QStringLiteral("Beenden"), &TBild::Button12Click);
    add(bottom, "Button1", QStringLiteral("PDF erstellen"), &TBild::Button1Click);
    bottom->addStretch();
    Button11 = add(bottom, "Button11", QStringLiteral("Bildnamen anzeigen"), &TBild::Button11Click);
    Button14 = add(bottom, "Button14", QStringLiteral("Bildnamen nicht anzeigen"), &TBild::Button14Click);
    Button14->hide();
    layout->addLayout(bottom);
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {this}});

    // Without a valid work area the window still gets a usable size.
    const QRect area = kz::services::screen().workArea();
    setGeometry(area.isValid() ? area : QRect(0, 0, 1024, 768));
}

TBild::~TBild()
{
    // The preview is a child widget, deleted by the base class only after m_pages is gone.
    // Detaching both directions here keeps it from reading a destroyed document.
    NicePreview1->setDocument(nullptr);
    m_pages.setChangeListener({});
}

QPrinter &TBild::printer()
{
    // Made on first use and then kept, so a printer chosen in Button13Click() still applies when
    // Button3Click() prints.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool TBild::showDocument(const QString &path, const QString &fileName)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    // On failure the picture and page shown before stay untouched, and the message carries the
    // reader's own reason.
    if (picture.isNull()) {
        kz::ui::error(QStringLiteral("  Das Dokument kann nicht geladen werden:  \n  %1\n  %2")
                          .arg(QDir::toNativeSeparators(path), reader.errorString()),
                      {}, this);
        return false;
    }
    showPicture(picture, fileName);
    return true;
}

void TBild::showPicture(const QImage &picture, const QString &fileName)
{
    m_picture = picture;
    m_fileName = fileName;
    // The page starts without a caption, so the pair of buttons is reset too, even if the last
    // picture showed its name.
    Button11->show();
    Button14->hide();
    redraw(QString());
}

void TBild::redraw(const QString &caption)
{
    drawPicturePage(m_pages, m_picture, caption);
}

void TBild::Button5Click()
{
    // Ends the dragging that Button8Click() turns on; the zoom is not changed.
    NicePreview1->setDragEnabled(false);
}

void TBild::Button6Click()
{
    NicePreview1->zoomIn();
}

void TBild::Button7Click()
{
    NicePreview1->zoomOut();
}

void TBild::Button8Click()
{
    NicePreview1->setDragEnabled(true);
}

void TBild::Button9Click()
{
    NicePreview1->ViewActualSize();
}

void TBild::Button10Click()
{
    NicePreview1->ViewFitToWidth();
}

void TBild::Button3Click()
{
    const kz::printing::PrintResult printed = kz::printing::PrintAll(m_pages, printer());
    if (!printed)
        kz::ui::error(printed.error, {}, this);
}

void TBild::Button13Click()
{
    // The dialog works on the shared printer object. Accepting it prints nothing, which is why its
    // result is not used.
    QPrintDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(QStringLiteral("Drucker wählen"));
    kz::ui::execModal(dialog);
}

void TBild::Button1Click()
{
    kz::printing::createPdf(m_pages, kz::datafiles::fileHelpers().DataFolder, this);
}

void TBild::Button11Click()
{
    Button11->hide();
    Button14->show();
    redraw(m_fileName);
}

void TBild::Button14Click()
{
    Button14->hide();
    Button11->show();
    redraw(QString());
}

void TBild::Button12Click()
{
    // Deletion on close is deferred to the event loop, so this handler can still finish.
    close();
    refreshMain();
}

} // namespace kz::household
