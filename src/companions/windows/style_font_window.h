// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kz::widgets {
class FieldNavigation;
class TRxSpinEdit;
} // namespace kz::widgets

namespace kz::companions {

// The frame both companion programs' settings windows "Farb- und Schriftwahl"
// are built on: choice buttons on the left, the two font-size fields, the
// field naming the current choice, the list of choices on the right and the
// bottom buttons "Speichern >>", "Beenden", "Grundeinst." and "Hilfe".
// Shown without being modal; Enter and the arrows move between controls.
class StyleFontWindow : public QWidget
{
    Q_OBJECT
public:
    QPushButton *Button1; // "Speichern >>"
    QPushButton *Button2; // "Beenden"
    QPushButton *Button3; // "Grundeinst."
    QPushButton *Button4; // "Hilfe"
    QPushButton *Button5; // "Style ändern"
    QPushButton *Button6; // the fonts
    QLabel *Label1;       // names the current choice
    QLineEdit *Edit5;     // holds it
    QLabel *TitleSizeLabel;
    QLabel *TextSizeLabel;
    kz::widgets::TRxSpinEdit *RxSpinEdit1; // title size
    kz::widgets::TRxSpinEdit *RxSpinEdit2; // text size
    QListWidget *ListBox1;

    // The list's entries, for tests and the list handlers.
    QStringList listEntries() const;
    // The chosen entry, or the first one when none is chosen; empty for an empty list.
    QString chosenOrFirstEntry() const;

protected:
    // `fontsCaption` is the second choice button's caption; `height` the
    // client height. Button3 and Button4 swap places between the programs:
    // `helpBeforeDefaults` puts "Hilfe" at m − 5 and "Grundeinst." at m + w.
    StyleFontWindow(const QString &fontsCaption, int height, bool helpBeforeDefaults, QWidget *parent);

    void fillStyles();
    void fillFonts();
    // The choices: the style list with the size fields off, or the font list with them on.
    void showStyleChoice(const QString &styleName);
    void showFontChoice(const QString &fontName);
    // Applies a list entry as the program's style: its name as the list spells
    // it, or empty after the style's refusal was shown.
    QString applyStyleEntry(const QString &entry);
    // The two sizes as whole numbers; nothing after telling a field that holds none.
    std::optional<std::pair<int, int>> sizesFromFields();
    void fillList(const QStringList &entries);
    void setSizeFieldsEnabled(bool enabled);
    // Centred horizontally, 50 pixels below the vertical centre.
    void placeOnScreen();
    // A click on an entry shows it in Edit5, in its own font.
    virtual void ListBox1Click();

    kz::widgets::FieldNavigation *m_navigation;
};

} // namespace kz::companions
