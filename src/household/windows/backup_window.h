// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "household/backup_logic.h"

#include <QDialog>
#include <QObject>

class QCheckBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

namespace kz::household {

// Runs a copy under the progress window "Bitte warten ... Ihre Daten werden
// gesichert. " with "Abbrechen"; the window goes when the copy ends.
BackupResult backupWithProgress(const QString &folderText, const QString &target, QWidget *parent);

// The backup window "Datensicherung/Wiederherstellung": the manual backup
// of the program folder into a dated folder, the automatic-backup switch,
// and the restore of data files from a backup.
class TBack5 : public QDialog
{
    Q_OBJECT
public:
    explicit TBack5(QWidget *parent = nullptr);

    // The two page set-ups (the main window's backup and restore commands).
    void setUpBackupPage();
    void setUpRestorePage();

    void PageControl1Change(int index);
    void Button1Click(); // "Daten sichern >>" / "Wiederherstellen"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe ?"
    void CheckBox1Click();
    void Edit2KeyUp();
    // A folder chosen in the backup page's tree, or in the restore page's.
    void chooseBackupTarget(const QString &folder);
    void chooseRestoreSource(const QString &folder);
    void RadioButton1Click();
    void RadioButton2Click();
    void RzFileListBox1Click();
    // The restore loop over the selected files; true when all were copied.
    bool Dir_lesen();

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QLabel *Panel4 = nullptr; // header of the backup page
    QLabel *Panel5 = nullptr; // header of the restore page
    QFileSystemModel *FolderModel = nullptr;
    QTreeView *RzShellTree2 = nullptr;
    QTreeView *RzShellTree1 = nullptr;
    QListWidget *RzFileListBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

private:
    void applyLook(bool restorePage);
    void showFolder(QTreeView &tree, const QString &folder);
    void showPage(QWidget *page);
    void selectAllFiles();
    void layOutButtons();
};

// The automatic backup; its window is never shown.
class TDatensicherung : public QObject
{
    Q_OBJECT
public:
    explicit TDatensicherung(QObject *parent = nullptr) : QObject(parent) { setObjectName("Datensicherung"); }
    // BackupFolder + "_" + today; true when the copy is complete.
    bool Dir_lesen();
};

// The commands of the main window: the backup page set up and shown while
// the window is not open, the restore page set up in the open window.
void Datensicherung1Click();
void Datenwiederherstellung1Click();
// The automatic backup, for the exit sequence and the gas-book conversion.
bool runAutomaticBackup();
// The question the exit sequence asks before the automatic backup.
QString automaticBackupQuestion(const QString &backupFolder, const QDate &today);

} // namespace kz::household
