// SPDX-License-Identifier: GPL-3.0-or-later
// The caption and decimal-place commands against a main window that only
// records what it is asked: flag and view around each window, and the
// refresh after the decimal places unless another dialog opened them.
#include "captions/windows/caption_commands.h"

#include "captions_test_support.h"
#include "datafiles/options_record.h"
#include "platform/qt/qt_dialogs.h"
#include "support/registered_commands.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

struct RecordingMain : kz::MainWindowLink
{
    QWidget window;
    QStringList asked;
    bool nested = false;

    void Dateieneinlesen() override { asked << u"refresh"_s; }
    void opt_speichern() override {}
    int showDialog(QDialog &, kz::DialogMode) override { return 0; }
    void restoreView() override {}
    void beginOwnDialog() override { asked << u"begin"_s; }
    void endOwnDialog() override { asked << u"end"_s; }
    bool takeNestedDialog() override
    {
        asked << u"nested?"_s;
        return std::exchange(nested, false);
    }
    QWidget *widget() override { return &window; }
};

class CaptionCommandsTest : public kz::test::CaptionsTest
{
protected:
    void SetUp() override
    {
        CaptionsTest::SetUp();
        kz::captions::registerCaptionCommands(registry);
        dialogs.onExec = [this](QDialog &) {
            main.asked << u"shown"_s;
            return 0;
        };
    }
    void run(const char *objectName) { kz::test::runRegistered(registry, objectName, main); }

    kz::CommandRegistry registry;
    RecordingMain main;
    kz::ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(CaptionCommandsTest, DecimalPlacesRefreshTheMainWindowOnlyWhenNotOpenedFromADialog)
{
    kz::datafiles::setActiveBook(u"Haus"_s, u".Seg"_s);
    kz::datafiles::fileHelpers().ActiveMedium = u"Strom"_s;
    run("EinstellungNachkommastellen1");
    EXPECT_EQ(main.asked, (QStringList{u"begin"_s, u"shown"_s, u"nested?"_s, u"end"_s, u"refresh"_s}));

    main.asked.clear();
    main.nested = true;
    run("EinstellungNachkommastellen1");
    EXPECT_EQ(main.asked, (QStringList{u"begin"_s, u"shown"_s, u"nested?"_s, u"end"_s}));
    // The window is the main window's one, made once.
    EXPECT_EQ(main.window.findChildren<QDialog *>().size(), 1);
}

TEST_F(CaptionCommandsTest, EditorsAreShownBetweenFlagAndViewAndAWasteWaterBookOpensNone)
{
    const struct
    {
        const char *command;
        QString medium;
        QStringList asked;
    } cases[] = {
        {"EingabefeldbeschreibungKolvanderig1", u"Gas"_s, {u"begin"_s, u"shown"_s, u"end"_s}},
        {"EingabefeldbeschreibungKolvanderig1", u"Abwasser"_s, {}},
        {"EingabefeldbeschreibungEnergie1", u"Strom"_s, {u"begin"_s, u"shown"_s, u"end"_s}},
        // The first call only creates the captions file and tells so; the view still comes back.
        {"EingabefeldbeschreibungenfrjhrlicheAusgaben1", u"Strom"_s, {u"begin"_s, u"end"_s}},
        {"EingabefeldbeschreibungenfrjhrlicheAusgaben1", u"Strom"_s, {u"begin"_s, u"shown"_s, u"end"_s}},
    };
    for (const auto &c : cases) {
        main.asked.clear();
        kz::datafiles::fileHelpers().ActiveMedium = c.medium;
        run(c.command);
        EXPECT_EQ(main.asked, c.asked) << c.command << ' ' << c.medium.toStdString();
    }
}
