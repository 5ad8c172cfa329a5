// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "household/scanner_backend.h"
#include "household/windows/picture_page_window.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kz::household {


// The scanner's settings before a scan: its mode and resolution.
class ScanSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    ScanSettingsDialog(const ScannerSettings &settings, QWidget *parent = nullptr);
    QString mode() const;
    int resolution() const;

private:
    QComboBox *m_mode = nullptr;
    QSpinBox *m_resolution = nullptr;
};

// "Dokumente scannen": scans a page into "Dokumente/" as a JPEG, lists the
// stored documents, turns, stores, deletes and shows them as a page.
class TScannen : public QDialog
{
    Q_OBJECT
public:
    explicit TScannen(QWidget *parent = nullptr);
    ~TScannen() override;

    void Dir_Listbox_fuellen();
    void Speichern();
    void Scanner_Listbox_fuellen();

    void Button1Click(); // "Beenden"
    void Button2Click(); // "Speichern"
    void Button3Click(); // "Hilfe"
    void Button4Click(); // "Dokument scannen"
    void Button5Click(); // "Dokument löschen"
    void Edit1Change();
    void LBSourcesClick();
    void ListBox1Click();
    void SpeedButton3Click(); // show for printing
    void SpeedButton4Click(); // store the scan
    void SpeedButton5Click(); // turn the picture

    // The picture shown (a scan or a chosen document).
    const QImage &picture() const { return m_picture; }
    // The picture view opened last, while it is open.
    TBild *pictureView() const { return m_view; }

    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Image1 = nullptr;
    QListWidget *LBSources = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton5 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    // The save step of "Speichern", "Beenden" and the store button.
    void saveStep();
    void showPicture();
    QString documentsFolder() const;

    std::unique_ptr<ScannerBackend> m_backend;
    QList<ScannerDevice> m_devices;
    QImage m_picture;
    QString m_loadedPath;
    QByteArray m_loadedBytes;
    QString m_pictureError; // why the chosen document shows no picture
    bool m_turned = false;
    QPointer<TBild> m_view;
};

// The main window's "Dokumente scannen": a new window each time, modal.
void Dokumentescannen1Click();

} // namespace kz::household
