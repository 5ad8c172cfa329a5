// SPDX-License-Identifier: GPL-3.0-or-later
// The window look from the colour record and the options, and the colours it
// gives a window's parts.
#include "datafiles/colour_record.h"
#include "datafiles/options_record.h"
#include "grid/window_look.h"
#include "grid/windows/widget_colour.h"
#include "platform/stored_colour.h"

#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kz::grid;

// Builds a window look from the colour record and the options, then paints it onto window parts
// through their palettes. Stored colours hold red in the lowest byte, so 0x0000FF is red. A system
// colour normally leaves a part in the colour of its style, unless the caller asks for the classic
// values. List fonts have a fallback for missing names and unusable sizes. On request, text is
// turned black or white to suit the background beneath it.
TEST(WindowLook, EveryFieldComesFromItsPlaceInTheRecords)
{
    kz::datafiles::TFarbRec c;
    kz::datafiles::OptionsRecord o;
    c.setWindowColor(0x000001);
    c.setPanelColor(0x000002);
    c.setDataScreenDataColor(0x000003);
    c.setListBoxColor(0x000004);
    c.setListBoxFontColor(0x000005);
    ASSERT_TRUE(c.setListBoxFontName(QStringLiteral("DejaVu Sans")));
    c.setListBoxFontSize(11);
    ASSERT_TRUE(o.setCurrencyText(QStringLiteral(" EU")));

    const WindowLook look = windowLookOf(c, o);
    EXPECT_EQ(look.windowColour, 0x000001);
    EXPECT_EQ(look.panelColour, 0x000002);
    EXPECT_EQ(look.dataColour, 0x000003);
    EXPECT_EQ(look.listColour, 0x000004);
    EXPECT_EQ(look.listFontColour, 0x000005);
    EXPECT_EQ(look.listFontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(look.listFontSize, 11);
    EXPECT_EQ(look.currencyText, QStringLiteral(" EU"));
}

// Name and size fall back separately, so a record with a name but no size keeps its name and gets
// size 8. Sizes from 1 to 200 are taken as they are; 0, negative values and 201 become 8.
TEST(WindowLook, ListsKeepVerdana8WhereTheRecordGivesNoUsableFont)
{
    const struct
    {
        QString name;
        std::int32_t size;
        QString wantName;
        int wantSize;
    } cases[] = {
        {QString(), 0, QStringLiteral("Verdana"), 8},
        {QStringLiteral("Arial"), 0, QStringLiteral("Arial"), 8},
        {QStringLiteral("Arial"), 1, QStringLiteral("Arial"), 1},
        {QString(), 200, QStringLiteral("Verdana"), 200},
        {QString(), 201, QStringLiteral("Verdana"), 8},
        {QString(), -3, QStringLiteral("Verdana"), 8},
    };
    // The options are left at their defaults, since the list font comes from the colour record
    // alone.
    for (const auto &t : cases) {
        kz::datafiles::TFarbRec c;
        ASSERT_TRUE(c.setListBoxFontName(t.name));
        c.setListBoxFontSize(t.size);
        const WindowLook look = windowLookOf(c, {});
        EXPECT_EQ(look.listFontName, t.wantName) << t.name.toStdString() << ' ' << t.size;
        EXPECT_EQ(look.listFontSize, t.wantSize) << t.name.toStdString() << ' ' << t.size;
    }
}

TEST(WindowLook, EachPartTakesItsColourAndASystemColourKeepsTheStyles)
{
    WindowLook look;
    look.windowColour = 0x0000FF; // red
    look.panelColour = clBtnFace; // a system colour
    look.dataColour = 0x00FF00;   // green
    look.listColour = 0xFF0000;   // blue
    look.listFontColour = clWindowText;
    look.listFontName = QStringLiteral("DejaVu Serif");
    look.listFontSize = 13;

    // Apart, so that none inherits another's palette.
    QWidget window;
    QWidget panel;
    QWidget data;
    QListWidget list;
    QLineEdit box;
    // The style's own colours differ between machines, so they are read before the look is applied
    // and compared afterwards.
    const QColor stylePanel = panel.palette().color(QPalette::Window);
    const QColor styleText = list.palette().color(QPalette::Text);
    const QFont boxFont = box.font();
    // A null pointer among the parts is skipped, so callers may pass widgets they have not
    // created.
    applyWindowLook(
        look, {.window = {&window, nullptr}, .panels = {&panel}, .data = {&data}, .lists = {&list}, .boxes = {&box}});
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 0, 0));
    // A child QWidget does not paint its palette's window colour unless this flag is set. The
    // panel with a system colour must keep it off, or it would cover what lies behind it.
    EXPECT_TRUE(window.autoFillBackground());
    EXPECT_EQ(panel.palette().color(QPalette::Window), stylePanel);
    EXPECT_FALSE(panel.autoFillBackground());
    EXPECT_EQ(data.palette().color(QPalette::Window), QColor(0, 255, 0));
    // Boxes take the same background and text colours as lists. The font colour is a system colour
    // here, so the text stays as the style had it.
    for (QWidget *w : {static_cast<QWidget *>(&list), static_cast<QWidget *>(&box)}) {
        EXPECT_EQ(w->palette().color(QPalette::Base), QColor(0, 0, 255));
        EXPECT_EQ(w->palette().color(QPalette::Text), styleText);
    }
    EXPECT_EQ(list.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(list.font().pointSize(), 13);
    // The list font goes to lists only; a box keeps its own font.
    EXPECT_EQ(box.font(), boxFont);

    // Painted in its classic value when the window asks for it.
    applyWindowLook(look, {.panels = {&panel}, .classicSystemColours = true});
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor::fromRgb(kz::colours::storedToRgb(clBtnFace)));
}

// With readable text on, the start colour makes no difference: the light window gets black and the
// dark panel white. With it off, the colour set before stays, even white on light.
TEST(WindowLook, TextOnAFilledPartStaysReadableWhereTheWindowAsks)
{
    WindowLook look;
    look.windowColour = 0xE0F0F0; // light
    look.panelColour = 0x202020;  // dark
    const struct
    {
        TColor text;
        bool readable;
        QColor windowText; // on the light window colour
        QColor panelText;  // on the dark panel colour
    } cases[] = {
        {0xFFFFFF, true, Qt::black, Qt::white},
        {0x000000, true, Qt::black, Qt::white},
        {0xFFFFFF, false, Qt::white, Qt::white},
        {0x000000, false, Qt::black, Qt::black},
    };
    for (const auto &t : cases) {
        QWidget window;
        QWidget panel;
        // The text colour must be in the palette before the look is applied, because it is the
        // colour that gets kept or replaced.
        for (QWidget *w : {&window, &panel}) {
            QPalette p = w->palette();
            p.setColor(QPalette::WindowText, QColor::fromRgb(kz::colours::storedToRgb(t.text)));
            w->setPalette(p);
        }
        // Both parts are painted in one call, so the text colour has to be chosen for each part
        // from its own background.
        applyWindowLook(look, {.window = {&window}, .panels = {&panel}, .readableText = t.readable});
        EXPECT_EQ(window.palette().color(QPalette::WindowText), t.windowText) << t.text << ' ' << t.readable;
        EXPECT_EQ(panel.palette().color(QPalette::WindowText), t.panelText) << t.text << ' ' << t.readable;
    }
}
