// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/page_model.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QPrinter;
class QPushButton;

namespace kz::printing {
class PageView;
}

namespace kz::household {

// "Bild anzeigen.": one scanned document as a page, zoomed, printed or
// written as a PDF, with or without its file name above the picture.
class TBild : public QDialog
{
    Q_OBJECT
public:
    explicit TBild(QWidget *parent = nullptr);
    ~TBild() override;

    // Loads the document and draws its page without a caption; false with a
    // German message when the file cannot be read.
    bool showDocument(const QString &path, const QString &fileName);
    // Draws the page of a picture already loaded (and perhaps turned).
    void showPicture(const QImage &picture, const QString &fileName);

    kz::printing::PageDocument &pages() { return m_pages; }
    QPrinter &printer();

    void Button5Click();  // "Standart"
    void Button6Click();  // "Zoom +"
    void Button7Click();  // "Zoom -"
    void Button8Click();  // "Verschieben"
    void Button9Click();  // "Normal"
    void Button10Click(); // "Weit"
    void Button3Click();  // "Drucken"
    void Button13Click(); // "Anderen Drucker wählen"
    void Button1Click();  // "PDF erstellen"
    void Button11Click(); // "Bildnamen anzeigen"
    void Button14Click(); // "Bildnamen nicht anzeigen"
    void Button12Click(); // "Beenden"

    kz::printing::PageView *NicePreview1 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button11 = nullptr;
    QPushButton *Button14 = nullptr;

private:
    void redraw(const QString &caption);

    kz::printing::PageDocument m_pages;
    std::unique_ptr<QPrinter> m_printer;
    QImage m_picture;
    QString m_fileName;
};

} // namespace kz::household
