// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QImage;
class QLabel;
class QListWidget;
class QPushButton;

namespace kz::shell {

// "Hauptbildschirm verändern": the bitmap of the folder "Hintergrund" that
// the main window repeats over its background, opened from the colour window.
class TF_Hb : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Hb(QWidget *parent = nullptr);

    // The opening: picture mode, the stored name and its preview, the list of
    // DataFolder + "Hintergrund".
    void prepare();

    // The colour window's main-screen preview takes each picture shown here.
    std::function<void(const QImage &)> showInColourWindow;

    void FileListBox1Click();
    void Button1Click(); // "Speichern"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"

    QLabel *Image1 = nullptr; // the preview, stretched
    QListWidget *FileListBox1 = nullptr;
    QLabel *Panel1 = nullptr; // the chosen name
    QFrame *Panel2 = nullptr; // button bar
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

private:
    void FormCreate();
    // Shows the stored picture; false when its file is missing or no picture.
    bool showStoredPicture(bool tellWhenUnreadable);
};

} // namespace kz::shell
