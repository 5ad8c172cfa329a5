// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "companions/windows/style_font_window.h"

namespace kz::term {

class TForm1;

// The reminder's settings window: style, font and sizes, melody.
class TForm15 : public kz::companions::StyleFontWindow
{
    Q_OBJECT
public:
    explicit TForm15(TForm1 *reminder);

    QPushButton *Button7; // "Melodie ändern"

    // Shown with the style list, the style name and the sizes of opti.
    void open();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void ListBox1DblClick();

private:
    // Applies `entry` as the style, stores it and restarts the program; a
    // name that is no style is refused with the style's message.
    void activateStyle(const QString &entry);
    void save();

    TForm1 *m_reminder;
};

} // namespace kz::term
