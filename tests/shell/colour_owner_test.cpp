// SPDX-License-Identifier: GPL-3.0-or-later
// The colour window as owner of the colour routines: the colour dialog with
// the custom colours of "farb.txt", the record's file routines on the shared
// record, the style with the main window, and the columns of the previews.
#include "shell/colour_owner.h"

#include "grid/windows/filter_grid.h"
#include "platform/qt/style_apply.h"
#include "platform/main_window_link.h"
#include "shell/column_colours.h"
#include "shell/startup_windows.h"
#include "shell_test_support.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::datafiles::rgbColour;
using kz::shell::TFarbe;

// rgbColour keeps red in the lowest byte, then green, then blue, so this is hex 008000. The colour
// file uses the same order: rgbColour(1, 2, 3) is written as 030201.
constexpr std::int32_t kGreen = kz::datafiles::rgbColour(0, 128, 0);
// Marks a slot without a colour and is written to the file as FFFFFFFF. Black is 0 and therefore a
// colour like any other.
constexpr std::int32_t kUnset = kz::styles::kUnsetCustomColour;

QByteArray crlfLines(const QStringList &lines)
{
    // The last line gets its line end too; join alone would leave it open.
    return (lines.join(u"\r\n"_s) + u"\r\n"_s).toLatin1();
}

// "ColorX=FFFFFFFF" for every slot from `first` to P except those in `skip`.
QStringList unsetLines(char first, const QString &skip = {})
{
    QStringList lines;
    // A to P are the 16 slots. From 'B' without "C" the result is B and D to P, 14 lines.
    for (char slot = first; slot <= 'P'; ++slot)
        if (!skip.contains(QLatin1Char(slot)))
            lines << u"Color"_s + QLatin1Char(slot) + u"=FFFFFFFF"_s;
    return lines;
}

// Tests the colour window against a scripted dialog and real files in the test's folder. The
// script gives an answer for each opening, a colour or nullopt for a cancel, and records what the
// dialog was offered. A test can therefore check both ends of a choice: the colour and slots that
// went in, and the return value, the file and the messages that came out.
class ColourOwnerTest : public kz::test::ShellFolderTest
{
protected:
    kz::styles::CustomColourSlots unsetSlots() const
    {
        // Slot 0 belongs to ColorA, slot 15 to ColorP. Tests take this as the base and set just
        // the slots they expect to be filled.
        kz::styles::CustomColourSlots s;
        s.fill(kUnset);
        return s;
    }

    // Declared before the window, so the scripted dialog is constructed first and destroyed last.
    kz::ui::ScriptedColourDialog colourDialog;
    TFarbe window;
};

TEST_F(ColourOwnerTest, AConfirmedChoiceReturnsTheColourAndWritesTheCustomColoursBack)
{
    // The short value FF reads as 0000FF, which is red. "Fremd" is a key the window does not know
    // and must keep.
    dir.write(u"farb.txt"_s, "ColorC=FF\r\nFremd=1\r\n");
    colourDialog.answers = {kz::datafiles::rgbColour(10, 20, 30)};
    // Stands for the user editing a custom colour in the open dialog; the change to slot 0 must be
    // in the file afterwards.
    colourDialog.editCustomColours = [](kz::styles::CustomColourSlots &s) { s[0] = kz::datafiles::rgbColour(1, 2, 3); };

    EXPECT_EQ(window.farbe_waehlen(kz::datafiles::rgbColour(222, 230, 193)), kz::datafiles::rgbColour(10, 20, 30));

    ASSERT_EQ(colourDialog.requests.size(), 1u);
    EXPECT_EQ(colourDialog.requests[0].colour, kz::datafiles::rgbColour(222, 230, 193));
    // The dialog was offered the file's contents before the edit: slot 2 is red and slot 0 still
    // unset.
    auto offered = unsetSlots();
    offered[2] = kz::datafiles::rgbColour(255, 0, 0);
    EXPECT_EQ(colourDialog.requests[0].customColours, offered);
    // Lines already present keep their place, with the value rewritten in six digits. Missing
    // slots follow in order of their letters: A with the edited colour, then B and D to P as
    // unset.
    EXPECT_EQ(dir.read(u"farb.txt"_s),
              crlfLines(QStringList{u"ColorC=0000FF"_s, u"Fremd=1"_s, u"ColorA=030201"_s} + unsetLines('B', u"C"_s)));
    EXPECT_EQ(window.dialogColour(), kz::datafiles::rgbColour(10, 20, 30));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ColourOwnerTest, WithoutCustomColourFileTheDialogOffersUnsetSlotsAndTheFirstChoiceCreatesIt)
{
    // The first choice is cancelled and the second confirmed. Only the confirmed one may create
    // the file, and it then holds all 16 slots although none has a colour.
    colourDialog.answers = {std::nullopt, kz::datafiles::rgbColour(0, 0, 255)};
    EXPECT_EQ(window.farbe_waehlen(kGreen), std::nullopt);
    EXPECT_FALSE(dir.exists(u"farb.txt"_s));

    EXPECT_EQ(window.farbe_waehlen(kGreen), kz::datafiles::rgbColour(0, 0, 255));
    ASSERT_EQ(colourDialog.requests.size(), 2u);
    EXPECT_EQ(colourDialog.requests[1].customColours, unsetSlots());
    EXPECT_EQ(dir.read(u"farb.txt"_s), crlfLines(unsetLines('A')));
}

TEST_F(ColourOwnerTest, ACancelledChoiceLeavesTheCustomColourFileByteForByte)
{
    // Lower case, a bare line feed, spaces around the equals sign and a section line: any
    // rewriting would change some of this. The length 33 takes in the 32 characters and the
    // literal's closing zero byte, which has to survive as well.
    const QByteArray stored("colorb=00ff00\nColorA = 12\r\n[x]\r\n", 33);
    dir.write(u"farb.txt"_s, stored);
    // The slots are changed before the cancel, so a window that wrote them back regardless would
    // be noticed.
    colourDialog.editCustomColours = [](kz::styles::CustomColourSlots &s) { s.fill(0); };
    colourDialog.answers = {std::nullopt, std::nullopt};

    EXPECT_EQ(window.farbe_waehlen(kz::datafiles::rgbColour(1, 1, 1)), std::nullopt);
    EXPECT_EQ(window.colored(), std::nullopt);
    EXPECT_EQ(dir.read(u"farb.txt"_s), stored);
    EXPECT_EQ(colourDialog.requests.size(), 2u);
}

TEST_F(ColourOwnerTest, ColoredOpensOnTheLastColourAndTellsACancel)
{
    // Set to 1 beforehand so that the 0 below proves that a confirmed choice clears the flag.
    state().ColorDialogCancelled = 1;
    colourDialog.answers = {kz::datafiles::rgbColour(5, 6, 7), std::nullopt, std::nullopt,
                            kz::datafiles::rgbColour(8, 9, 10)};

    // Green before the first use; a confirmed colour is where it opens next.
    EXPECT_EQ(window.colored(), kz::datafiles::rgbColour(5, 6, 7));
    EXPECT_EQ(state().ColorDialogCancelled, 0);
    EXPECT_EQ(window.colored(), std::nullopt);
    EXPECT_EQ(state().ColorDialogCancelled, 1);
    // A preset stays the dialog's colour also when that choice was cancelled.
    EXPECT_EQ(window.farbe_waehlen(kz::datafiles::rgbColour(200, 100, 50)), std::nullopt);
    EXPECT_EQ(window.colored(), kz::datafiles::rgbColour(8, 9, 10));
    EXPECT_EQ(state().ColorDialogCancelled, 0);

    std::vector<std::int32_t> openedOn;
    for (const auto &r : colourDialog.requests)
        openedOn.push_back(r.colour);
    // The four openings in order: green at first, then the confirmed 5, 6, 7, which the cancel
    // after it leaves in place; then the preset 200, 100, 50, and the same again because
    // cancelling does not take a preset back.
    EXPECT_EQ(openedOn, (std::vector<std::int32_t>{kGreen, kz::datafiles::rgbColour(5, 6, 7),
                                                   kz::datafiles::rgbColour(200, 100, 50),
                                                   kz::datafiles::rgbColour(200, 100, 50)}));
    // 0 is black and has to be taken as a colour, not as "nothing set" with a return to green.
    window.setDialogColour(0);
    colourDialog.answers = {std::nullopt};
    window.colored();
    EXPECT_EQ(colourDialog.requests.back().colour, 0);
}

TEST_F(ColourOwnerTest, ABadValueInTheCustomColourFileIsToldAndTheSlotOpensEmpty)
{
    dir.write(u"farb.txt"_s, "ColorB=00FF00\r\nColorD=xyz\r\n");
    colourDialog.answers = {kz::datafiles::rgbColour(1, 2, 3)};
    EXPECT_EQ(window.farbe_waehlen(kGreen), kz::datafiles::rgbColour(1, 2, 3));

    // One message for the whole choice, although the file is both read and written. It names the
    // slot with the bad value and not the good ColorB.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Warning);
    EXPECT_EQ(dialogs.messages[0].text,
              u"Die Datei \"farb.txt\" enthält ungültige Farbwerte (ColorD).\nDiese eigenen Farben bleiben leer."_s);
    auto offered = unsetSlots();
    offered[1] = kz::datafiles::rgbColour(0, 255, 0);
    EXPECT_EQ(colourDialog.requests[0].customColours, offered);
    // Confirming replaces the unreadable value by the unset mark in its old place, so the next
    // opening finds nothing to complain about. A, C and E to P are added behind.
    EXPECT_EQ(dir.read(u"farb.txt"_s),
              crlfLines(QStringList{u"ColorB=00FF00"_s, u"ColorD=FFFFFFFF"_s} + unsetLines('A', u"BD"_s)));
}

TEST_F(ColourOwnerTest, AFailedWriteOfTheCustomColoursIsToldAndTheChoiceStands)
{
    // The file can still be read, or found missing, as usual; the fault strikes when the confirmed
    // choice is written back.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(u"farb.txt"_s); });
    colourDialog.answers = {kz::datafiles::rgbColour(1, 2, 3)};
    // The chosen colour does not depend on the custom colours, so a failed save must not turn the
    // choice into a cancel.
    EXPECT_EQ(window.farbe_waehlen(kGreen), kz::datafiles::rgbColour(1, 2, 3));
    EXPECT_FALSE(dir.exists(u"farb.txt"_s));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Warning);
    EXPECT_TRUE(dialogs.messages[0].text.contains(u"farb.txt\" konnte nicht geschrieben werden."_s))
        << dialogs.messages[0].text.toStdString();
}

TEST_F(ColourOwnerTest, TheFileRoutinesWorkOnTheSharedRecord)
{
    // The test writes no "farben.frb" itself. Reading still leaves a file of 1976 bytes and fills
    // the shared record with the default colours.
    TFarbe::farben_lesen();
    EXPECT_EQ(dir.read(u"farben.frb"_s).size(), 1976);
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.mainScreenColor(), kz::datafiles::rgbColour(222, 230, 193));

    kz::datafiles::fileHelpers().FarbRec.setExpiredColor(kz::datafiles::rgbColour(1, 2, 3));
    ASSERT_TRUE(TFarbe::farben_speichern().write.ok);
    // The expired colour is the integer at offset 28. Saving takes it from the shared record, so
    // the value there is now hex 030201.
    EXPECT_EQ(kz::test::intAt(dir.read(u"farben.frb"_s), 28), kz::datafiles::rgbColour(1, 2, 3));

    // Creating puts the defaults back in memory and in the file, so the colour saved a moment ago
    // is lost in both.
    ASSERT_TRUE(TFarbe::farben_anlegen().write.ok);
    EXPECT_EQ(kz::datafiles::fileHelpers().FarbRec.expiredColor(), kz::datafiles::rgbColour(255, 166, 166));
    EXPECT_EQ(kz::test::intAt(dir.read(u"farben.frb"_s), 28), kz::datafiles::rgbColour(255, 166, 166));
}

// A main window link reduced to a bare widget. The style routines reach the window through
// widget(); the other calls do nothing, so a change of the window state can come only from the
// routine under test.
class MaximisingLink : public kz::MainWindowLink
{
public:
    void Dateieneinlesen() override {}
    void opt_speichern() override {}
    int showDialog(QDialog &, kz::DialogMode) override { return 0; }
    void restoreView() override {}
    QWidget *widget() override { return &window; }
    QWidget window;
};

TEST_F(ColourOwnerTest, TheStyleIsSavedAndReadWithTheMainWindowMaximised)
{
    MaximisingLink link;
    // The link is a local registered by its address, so it has to be taken out again before the
    // test ends.
    kz::setMainWindow(&link);
    // With no style file, reading must not touch the window; the maximising belongs to a style
    // that was applied.
    EXPECT_EQ(TFarbe::style_lesen(), kz::shell::StyleReadResult::NoFile);
    EXPECT_FALSE(link.window.windowState() & Qt::WindowMaximized);

    state().ActiveStyleName = u"Luna"_s;
    EXPECT_TRUE(TFarbe::style_speichern().ok);
    EXPECT_EQ(dir.read(u"Styledat.txt"_s), QByteArray("Luna"));
    // Emptied so that the name found below must come from the file.
    state().ActiveStyleName.clear();
    EXPECT_EQ(TFarbe::style_lesen(), kz::shell::StyleReadResult::Applied);
    EXPECT_EQ(state().ActiveStyleName, u"Luna"_s);
    EXPECT_TRUE(link.window.windowState() & Qt::WindowMaximized);
    kz::setMainWindow(nullptr);
    // The style applies to the whole application and would otherwise stay for the tests that
    // follow.
    kz::styles::applyStyle(kz::styles::kPlatformStyleName);
}

// A record whose two sets differ in every field.
kz::datafiles::TFarbRec columnRecord()
{
    // The data screen's colours differ in red, 1 to 4, the tables' in green, 1 to 4. A wrong value
    // in a failed check thus tells which field was copied by mistake.
    kz::datafiles::TFarbRec r;
    r.setDataScreenTitleSize(11);
    r.setDataScreenTitleFont(u"Georgia"_s);
    r.setDataScreenTitleFontColor(kz::datafiles::rgbColour(1, 0, 0));
    r.setDataScreenTitleColor(kz::datafiles::rgbColour(2, 0, 0));
    r.setDataScreenDataSize(7);
    r.setDataScreenDataFont(u"Verdana"_s);
    r.setDataScreenDataFontColor(kz::datafiles::rgbColour(3, 0, 0));
    r.setDataScreenDataColor(kz::datafiles::rgbColour(4, 0, 0));
    r.setTableTitleSize(13);
    r.setTableTitleFont(u"Courier New"_s);
    r.setTableTitleFontColor(kz::datafiles::rgbColour(0, 1, 0));
    r.setTableTitleColor(kz::datafiles::rgbColour(0, 2, 0));
    r.setTableDataSize(9);
    r.setTableDataFont(u"Tahoma"_s);
    r.setTableDataFontColor(kz::datafiles::rgbColour(0, 3, 0));
    r.setTableDataColor(kz::datafiles::rgbColour(0, 4, 0));
    return r;
}

struct ColumnLookCase
{
    const char *name;
    // Both routines take the grid, the column, the title's alignment and the record, so one test
    // body can run either of them.
    void (*copy)(kz::grid::FilterGridCore &, int, int, const kz::datafiles::TFarbRec &);
    int titleSize;
    QString titleFont;
    std::int32_t titleFontColour, titleColour;
    int dataSize;
    QString dataFont;
    std::int32_t dataFontColour, dataColour;
};

// The expected values repeat those of columnRecord, in the order title then data; a change there
// has to be made here too.
const ColumnLookCase kColumnCases[] = {
    {"data screen", kz::shell::Spalte_setzen, 11, u"Georgia"_s, kz::datafiles::rgbColour(1, 0, 0),
     kz::datafiles::rgbColour(2, 0, 0), 7, u"Verdana"_s, kz::datafiles::rgbColour(3, 0, 0),
     kz::datafiles::rgbColour(4, 0, 0)},
    {"tables", kz::shell::Spalte_setzen1, 13, u"Courier New"_s, kz::datafiles::rgbColour(0, 1, 0),
     kz::datafiles::rgbColour(0, 2, 0), 9, u"Tahoma"_s, kz::datafiles::rgbColour(0, 3, 0),
     kz::datafiles::rgbColour(0, 4, 0)},
};

TEST(ColumnColours, AColumnTakesItsSetAndAFixedColumnDrawsItsDataLikeItsTitle)
{
    for (const ColumnLookCase &c : kColumnCases) {
        SCOPED_TRACE(c.name);
        kz::grid::FilterGridCore grid;
        grid.SetColCount(3);
        grid.SetRowCount(3);
        grid.SetFixedCols(1);
        // Bold is set in the grid's font and appears nowhere in the record. Finding it in the
        // columns shows that they start from that font and replace family, size and colour.
        QFont base(u"Arial"_s, 10);
        base.setBold(true);
        grid.SetFont({base, kz::datafiles::rgbColour(9, 9, 9)});
        // Column 0 is fixed, column 1 is not, and column 2 is left out on purpose.
        for (int col = 0; col < 2; ++col)
            c.copy(grid, col, 37, columnRecord());

        for (int col = 0; col < 2; ++col) {
            const kz::grid::TColInfo *info = grid.ColInfo(col);
            // The later checks dereference these pointers, so the test has to stop here if one is
            // missing.
            ASSERT_TRUE(info && info->TitFont && info->DatFont);
            EXPECT_EQ(info->TitAlign, 37);
            EXPECT_EQ(info->TitFont->Font.family(), c.titleFont);
            EXPECT_EQ(info->TitFont->Font.pointSize(), c.titleSize);
            EXPECT_TRUE(info->TitFont->Font.bold()); // made from the grid's font
            EXPECT_EQ(info->TitFont->Color, c.titleFontColour);
            EXPECT_EQ(info->TitColor, c.titleColour);
        }
        const kz::grid::TColInfo &fixed = *grid.ColInfo(0);
        // In the tables' case the fixed column draws its data in Courier New 13 like the title,
        // while column 1 uses Tahoma 9.
        EXPECT_EQ(fixed.DatFont->Font, fixed.TitFont->Font);
        EXPECT_EQ(fixed.DatFont->Color, c.titleFontColour);
        EXPECT_EQ(fixed.DatColor, c.titleColour);
        const kz::grid::TColInfo &data = *grid.ColInfo(1);
        EXPECT_EQ(data.DatFont->Font.family(), c.dataFont);
        EXPECT_EQ(data.DatFont->Font.pointSize(), c.dataSize);
        EXPECT_EQ(data.DatFont->Color, c.dataFontColour);
        EXPECT_EQ(data.DatColor, c.dataColour);
        // A column that was not set gets no entry of its own, so callers of ColInfo have to expect
        // null.
        EXPECT_EQ(grid.ColInfo(2), nullptr);
    }
}

TEST_F(ColourOwnerTest, ThePreviewsTakeTheirSetInEveryColumn)
{
    // Both preview pointers are still null, and the routines have to return without using them.
    window.Farben_setzen(); // no previews yet: nothing to do
    window.Farben_setzen1();

    kz::datafiles::fileHelpers().FarbRec = columnRecord();
    // The grids have the window as parent but live on the stack. They are destroyed before the
    // fixture's window and leave its list of children then, so nothing is deleted twice.
    kz::grid::TFilterGrid grid1(&window), grid2(&window);
    for (kz::grid::TFilterGrid *g : {&grid1, &grid2}) {
        g->SetColCount(4);
        g->SetRowCount(5);
    }
    window.previewGrid1 = &grid1;
    window.previewGrid2 = &grid2;
    window.Farben_setzen();
    window.Farben_setzen1();
    for (int col = 0; col < 4; ++col) {
        ASSERT_TRUE(grid1.ColInfo(col) && grid2.ColInfo(col));
        // 37 is passed in by the window's routines here, not by the test.
        EXPECT_EQ(grid1.ColInfo(col)->TitAlign, 37);
        EXPECT_EQ(grid2.ColInfo(col)->TitAlign, 37);
        // The first preview takes the data screen's set and the second the tables' set. Swapped
        // routines would show as red and green exchanged.
        EXPECT_EQ(grid1.ColInfo(col)->TitColor, kz::datafiles::rgbColour(2, 0, 0));
        EXPECT_EQ(grid2.ColInfo(col)->TitColor, kz::datafiles::rgbColour(0, 2, 0));
    }
    // The window outlives the two grids, so its pointers are cleared before the grids go.
    window.previewGrid1 = window.previewGrid2 = nullptr;
}

TEST_F(ColourOwnerTest, RowTwentyThreeCreatesTheColourWindowUnshown)
{
    // The table counts its rows from 1 and `at` from 0, so row 23 is at index 22. The check of the
    // number fails if a row is inserted or moved before it.
    const kz::shell::StartupWindowRow &row = kz::shell::startupWindowTable().at(22);
    ASSERT_EQ(row.number, 23);
    ASSERT_TRUE(row.create);
    QWidget owner;
    QObject *made = row.create(&owner);
    auto *colourWindow = qobject_cast<TFarbe *>(made);
    ASSERT_NE(colourWindow, nullptr);
    EXPECT_EQ(colourWindow->windowTitle(), u"Farbwahl"_s);
    // The owner deletes the window as its child; the test does not do so itself.
    EXPECT_EQ(colourWindow->parent(), &owner);
    EXPECT_FALSE(colourWindow->isVisible());
    // Green is where the dialog opens before the first choice, the same start colour that colored
    // shows above.
    EXPECT_EQ(colourWindow->dialogColour(), kGreen);
}

} // namespace
