// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/caption_editor.h"
#include "captions/windows/caption_window_base.h"

#include <QList>

class QLabel;
class QLineEdit;

namespace kz::captions {

// The input-field caption editor of a book family, built from its table:
// current caption, new caption and print name per row ("Eingabefeldbeschriftung").
class CaptionEditorWindow : public CaptionWindowBase
{
    Q_OBJECT
public:
    CaptionEditorWindow(const CaptionEditorTable &table, QWidget *parent = nullptr);

    // Opens the editor for the active book and returns when it has closed;
    // false, showing nothing, when the editor does not serve the medium.
    bool Menuetexte_einlesen();
    // The filling of Menuetexte_einlesen without showing the window.
    bool load();

    void Button1Click(); // "Speichern >>"
    void Button2Click(); // "Beenden"
    // "Grundeinstellung" of these columns (all when empty).
    void resetClick(const QList<CaptionColumn> &columns = {});
    void Button4Click(); // "Hilfe"

    QLineEdit *edit(const QString &name) const;
    QLabel *label(const QString &name) const;
    QPushButton *Button6 = nullptr; // water: waste-water captions
    QPushButton *Button7 = nullptr; // water: print names
    QLabel *Panel2 = nullptr;

protected:
    void closed(int result) override;

private:
    void showSession();

    CaptionEditSession m_session;
    QList<QLineEdit *> m_edits;  // one per field of the table
    QList<QLabel *> m_labels;    // its current-caption label, or nullptr
};

// Electricity, gas and heating books.
class TForm25 : public CaptionEditorWindow
{
    Q_OBJECT
public:
    explicit TForm25(QWidget *parent = nullptr);
};

// Water books, with the waste-water captions.
class TForm26 : public CaptionEditorWindow
{
    Q_OBJECT
public:
    explicit TForm26(QWidget *parent = nullptr);
};

// Heating-oil and pellet books.
class TForm27 : public CaptionEditorWindow
{
    Q_OBJECT
public:
    explicit TForm27(QWidget *parent = nullptr);
};

// Photovoltaics books.
class TPV_aen : public CaptionEditorWindow
{
    Q_OBJECT
public:
    explicit TPV_aen(QWidget *parent = nullptr);
};

} // namespace kz::captions
