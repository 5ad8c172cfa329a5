// SPDX-License-Identifier: GPL-3.0-or-later
// The colour dialog seam: Qt's dialog with the custom colours, and the scripted stand-in.
#include "platform/qt/qt_colour_dialog.h"
#include "platform/colour_dialog.h"

#include "platform/qt/qt_dialogs.h"
#include "platform/stored_colour.h"

#include <QColorDialog>
#include <gtest/gtest.h>

namespace {

using kz::colours::rgbValue;

// Runs choose() on both sides of the seam: the Qt dialog with its modal window answered by a hook,
// then the scripted dialog that takes its place while it lives. Colour and custom slots go in by
// reference and come back changed only when the dialog is accepted. The slots start out filled
// with the unset marker, so a slot that was written stands out in the comparison.
kz::styles::CustomColourSlots unsetSlots()
{
    kz::styles::CustomColourSlots s;
    s.fill(kz::styles::kUnsetCustomColour);
    return s;
}

} // namespace

// The Qt dialog, answered through the modal-window seam.
TEST(ColourDialog, TheQtDialogShowsTheCustomColoursAndReturnsTheChangedOnes)
{
    kz::ui::ScriptedDialogs dialogs;
    kz::ui::QtColourDialog qt;
    auto custom = unsetSlots();
    custom[2] = rgbValue(255, 0, 0);
    std::int32_t colour = rgbValue(0, 128, 0);

    // Without an answer the window counts as cancelled and nothing changes.
    EXPECT_FALSE(qt.choose(colour, custom, nullptr));
    EXPECT_EQ(colour, rgbValue(0, 128, 0));

    // The hook runs inside choose(), so what it sees of the window is kept here and checked after
    // the call.
    QColor openedOn, slotA, slotC;
    dialogs.onExec = [&](QDialog &d) {
        // The cast is unchecked and relies on choose() opening a QColorDialog.
        auto &dialog = static_cast<QColorDialog &>(d);
        openedOn = dialog.currentColor();
        slotA = QColorDialog::customColor(0);
        slotC = QColorDialog::customColor(2);
        // Qt keeps the custom colours statically for all its colour dialogs, so a slot set here is
        // what choose() must read back.
        QColorDialog::setCustomColor(5, QColor(1, 2, 3));
        dialog.setCurrentColor(QColor(10, 20, 30));
        dialog.accept();
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(qt.choose(colour, custom, nullptr));
    EXPECT_EQ(openedOn, QColor(0, 128, 0));
    // An unset slot is shown as white, yet slot 0 must come back unset and not as the colour
    // white.
    EXPECT_EQ(slotA, QColor(Qt::white));
    EXPECT_EQ(slotC, QColor(255, 0, 0));
    EXPECT_EQ(colour, rgbValue(10, 20, 30));
    auto expected = unsetSlots();
    expected[2] = rgbValue(255, 0, 0);
    expected[5] = rgbValue(1, 2, 3);
    EXPECT_EQ(custom, expected);
    // The cancelled call opened its window too.
    EXPECT_EQ(dialogs.shownWindows.size(), 2u);
}

TEST(ColourDialog, TheScriptedDialogAnswersFromItsQueueAndRestoresTheSeam)
{
    kz::ui::ColourDialog *before = &kz::ui::colourDialog();
    {
        kz::ui::ScriptedColourDialog scripted;
        EXPECT_EQ(&kz::ui::colourDialog(), &scripted);
        // One answer is used up per call; nullopt cancels.
        scripted.answers = {rgbValue(1, 2, 3), std::nullopt};
        scripted.editCustomColours = [](kz::styles::CustomColourSlots &s) { s[1] = 7; };
        std::int32_t colour = 5;
        auto custom = unsetSlots();
        EXPECT_TRUE(kz::ui::colourDialog().choose(colour, custom, nullptr));
        EXPECT_EQ(colour, rgbValue(1, 2, 3));
        EXPECT_EQ(custom[1], 7);
        EXPECT_FALSE(kz::ui::colourDialog().choose(colour, custom, nullptr));
        EXPECT_FALSE(kz::ui::colourDialog().choose(colour, custom, nullptr)); // empty queue: cancelled
        EXPECT_EQ(colour, rgbValue(1, 2, 3));
        ASSERT_EQ(scripted.requests.size(), 3u);
        // A request holds the colour passed in, 5, not the one answered.
        EXPECT_EQ(scripted.requests[0].colour, 5);
        EXPECT_EQ(scripted.requests[1].customColours[1], 7);
    }
    EXPECT_EQ(&kz::ui::colourDialog(), before);
}
