// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/windows/color_button.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kz::grid;

namespace {

// Draws TColorButton into images and compares single pixels with colours from its palette, and
// checks colour conversion, the draw hook and clicks. Nearly all drawing tests use one button
// size, so the coordinates can be counted from its edges. They set the state, draw through
// renderOf and read pixels with at; expected colours pass through rgb or role so that both sides
// have the same form.
constexpr int kWidth = 80;
constexpr int kHeight = 30;
constexpr qint32 kRed = 0x0000FF; // red + 256 * green + 65536 * blue
// The same red as kRed, with the channels in Qt's order: red is the high byte here and the low
// byte there.
const QRgb kRedPixel = qRgb(255, 0, 0);

QImage renderOf(TColorButton &button)
{
    QImage image(button.size(), QImage::Format_RGB32);
    // A pixel the button leaves unpainted stays magenta and fails the comparison instead of
    // passing by chance.
    image.fill(Qt::magenta);
    button.render(&image);
    return image;
}

// Pixels and palette colours compared as 8-bit RGB (a palette colour may
// carry finer channels than the image keeps).
QRgb at(const QImage &image, int x, int y)
{
    // Alpha is forced to opaque, as in the values qRgb makes, so only the colour channels decide.
    return image.pixel(x, y) | 0xFF000000u;
}

QRgb rgb(const QColor &colour)
{
    return colour.rgb();
}

QRgb role(const TColorButton &button, QPalette::ColorRole colourRole)
{
    // The active group is named explicitly, so the expected colour does not depend on whether the
    // button is enabled or its window active.
    return rgb(button.palette().color(QPalette::Active, colourRole));
}

// Looks at the face only, inside the frame lines.
bool faceHas(const QImage &image, QRgb colour)
{
    // The margin of three pixels keeps dark frame lines from being taken for caption pixels of the
    // same colour.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (at(image, x, y) == colour)
                return true;
    return false;
}

void sendMouse(QWidget &widget, QEvent::Type type)
{
    const QPointF local(kWidth / 2.0, kHeight / 2.0);
    // A release reports the buttons still held afterwards, so the left button is missing there
    // although it caused the event.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, widget.mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    // Delivered directly and handled before the call returns; no event loop has to run before the
    // result is checked.
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(ColorButton, ColourValuesAndSystemColours)
{
    const QPalette palette = QApplication::palette();
    // The low byte is red: 0xFF8040 splits into red 0x40, green 0x80 and blue 0xFF.
    EXPECT_EQ(toQColor(0xFF8040, palette), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(toColourValue(QColor(0x40, 0x80, 0xFF)), 0xFF8040);
    // Button face written by the current build and by older ones.
    EXPECT_EQ(toQColor(-16777201, palette), palette.color(QPalette::Button));
    // -2147483633 is 0x8000000F and -16777201 is 0xFF00000F. The high byte marks a system colour
    // and the low byte, 15 in both, selects it.
    EXPECT_EQ(toQColor(-2147483633, palette), palette.color(QPalette::Button));
    EXPECT_EQ(toQColor(-16777211, palette), palette.color(QPalette::Base));
    EXPECT_EQ(toQColor(-16777203, palette), palette.color(QPalette::Highlight));
    // No colour is a fully transparent one, so it can be told from black.
    EXPECT_EQ(toQColor(kColourNone, palette).alpha(), 0);
}

TEST(ColorButton, Defaults)
{
    TColorButton button(QStringLiteral("EndFarbe"));
    EXPECT_EQ(button.Color(), -16777201); // button face
    // The colour can also be read by name through Qt's property system.
    EXPECT_EQ(button.property("Color").toInt(), -16777201);
    EXPECT_FALSE(button.OnDrawButton());
    EXPECT_EQ(button.Canvas(), nullptr);
    EXPECT_FALSE(button.IsFocused());
    EXPECT_EQ(button.text(), QStringLiteral("EndFarbe"));
}

TEST(ColorButton, FaceShowsItsColour)
{
    TColorButton button;
    button.resize(kWidth, kHeight);
    // Before a colour is set, the face follows the palette.
    EXPECT_EQ(at(renderOf(button), kWidth / 2, kHeight / 2), role(button, QPalette::Button));

    button.setColor(kRed);
    const QImage image = renderOf(button);
    EXPECT_EQ(at(image, kWidth / 2, kHeight / 2), kRedPixel);
    EXPECT_EQ(at(image, 2, 2), kRedPixel); // inside the 2-pixel frame
    EXPECT_NE(at(image, 1, 1), kRedPixel);
    EXPECT_NE(at(image, kWidth - 1, kHeight - 1), kRedPixel);
}

TEST(ColorButton, PressedFaceMovesOneDownAndRightInsideAShadowLine)
{
    TColorButton button;
    button.resize(kWidth, kHeight);
    button.setColor(kRed);
    // Sets the pressed look without a mouse event, so no click is involved.
    button.setDown(true);
    const QImage image = renderOf(button);
    const QRgb shadow = role(button, QPalette::Dark);
    EXPECT_EQ(at(image, 0, 0), shadow);
    EXPECT_EQ(at(image, kWidth / 2, 0), shadow);
    EXPECT_EQ(at(image, 1, 1), role(button, QPalette::Button)); // the gap the face moved out of
    // The raised face covers (2,2) to (77,27). Pressed, it still starts at (2,2) behind the shadow
    // line and the gap, but reaches the last pixel (79,29).
    EXPECT_EQ(at(image, 2, 2), kRedPixel);
    EXPECT_EQ(at(image, kWidth - 1, kHeight - 1), kRedPixel); // face over the line's far side
}

TEST(ColorButton, DefaultButtonHasAnOuterFrameLine)
{
    TColorButton button;
    button.resize(kWidth, kHeight);
    button.setColor(kRed);
    // Being the default button is enough for IsFocused here; keyboard focus is not needed.
    button.SetButtonStyle(true);
    EXPECT_TRUE(button.IsFocused());
    const QImage image = renderOf(button);
    EXPECT_EQ(at(image, 0, 0), role(button, QPalette::Shadow));
    EXPECT_EQ(at(image, kWidth / 2, 0), role(button, QPalette::Shadow));
    // The extra outer line pushes the frame inwards by one, so the face starts at (3,3) instead of
    // (2,2).
    EXPECT_NE(at(image, 2, 2), kRedPixel);
    EXPECT_EQ(at(image, 3, 3), kRedPixel);
}

TEST(ColorButton, FocusedDefaultButtonShowsDottedFocusFrame)
{
    QWidget window;
    TColorButton button(&window);
    button.setGeometry(0, 0, kWidth, kHeight);
    button.setColor(kRed);
    // Only a widget in a shown, active window can get keyboard focus, and the change arrives
    // through events; hence this order and the processEvents before focus is tested.
    window.show();
    window.activateWindow();
    button.setFocus();
    QApplication::processEvents();
    if (!button.hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_TRUE(button.IsFocused());
    const QImage image = renderOf(button);
    // The dots invert the face below them, so red turns into cyan. A pixel is inverted where x + y
    // is even: (4,4) and (6,4) are, (5,4) is not. The frame lies one pixel inside the face, which
    // starts at (3,3).
    const QRgb inverted = qRgb(0, 255, 255);
    EXPECT_EQ(at(image, 4, 4), inverted);
    EXPECT_EQ(at(image, 5, 4), kRedPixel);
    EXPECT_EQ(at(image, 6, 4), inverted);
    EXPECT_EQ(at(image, kWidth - 5, kHeight - 5), inverted); // (75 + 25) is even
    EXPECT_EQ(at(image, 3, 3), kRedPixel);

    button.clearFocus();
    QApplication::processEvents();
    // Losing the keyboard focus also ends the default state the button had gained with it.
    EXPECT_FALSE(button.IsFocused());
}

TEST(ColorButton, DisabledButtonKeepsItsFaceAndGreysItsCaption)
{
    TColorButton button(QStringLiteral("WWW"));
    QFont big = button.font();
    // Large bold strokes contain pixels fully covered by the text colour. With thin strokes,
    // smoothing could blend each one with the face and the exact comparison would find none.
    big.setPixelSize(22);
    big.setBold(true);
    button.setFont(big);
    button.resize(kWidth, kHeight);
    button.setColor(0xFFFFFF);
    const QRgb text = role(button, QPalette::ButtonText);
    EXPECT_TRUE(faceHas(renderOf(button), text));

    button.setEnabled(false);
    const QImage image = renderOf(button);
    // Both corners of the face stay white: disabling changes the caption, not the chosen colour.
    EXPECT_EQ(at(image, 2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(at(image, kWidth - 3, kHeight - 3), qRgb(255, 255, 255));
    EXPECT_TRUE(faceHas(image, role(button, QPalette::Dark)));
    // In a palette where both roles have the same colour, the grey caption itself would count as
    // the old text colour.
    if (text != role(button, QPalette::Dark)) {
        EXPECT_FALSE(faceHas(image, text));
    }
}

TEST(ColorButton, DrawHookGetsTheFaceAndTheCanvas)
{
    TColorButton button;
    button.resize(kWidth, kHeight);
    QRect seen;
    bool hadCanvas = false;
    // The hook receives the button, the face without its frame and the state; Selected is not set
    // because the button is not pressed.
    button.setOnDrawButton([&](TColorButton *control, const QRect &rect, TColorButton::DrawState state) {
        seen = rect;
        hadCanvas = control->Canvas() != nullptr;
        EXPECT_FALSE(state.testFlag(TColorButton::Selected));
        control->Canvas()->fillRect(QRect(rect.topLeft(), QSize(4, 4)), Qt::green);
    });
    const QImage image = renderOf(button);
    // Both corners are inclusive: 2 to 77 across and 2 to 27 down.
    EXPECT_EQ(seen, QRect(QPoint(2, 2), QPoint(kWidth - 3, kHeight - 3)));
    EXPECT_TRUE(hadCanvas);
    // The canvas exists only while the button is being drawn, so code outside the hook must not
    // rely on it.
    EXPECT_EQ(button.Canvas(), nullptr);
    // The hook filled 2 to 5 in both directions, and nothing drawn afterwards covers it.
    EXPECT_EQ(at(image, 3, 3), rgb(Qt::green));
}

TEST(ColorButton, DoubleClickClicksTwice)
{
    TColorButton button;
    button.resize(kWidth, kHeight);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    sendMouse(button, QEvent::MouseButtonPress);
    sendMouse(button, QEvent::MouseButtonRelease);
    // The second press of a double click arrives as this event type. It has to act like a press,
    // or the release after it would not count as the second click.
    sendMouse(button, QEvent::MouseButtonDblClick);
    sendMouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 2);
}
