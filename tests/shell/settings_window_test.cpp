// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window: what "Speichern >>" stores, the live data-screen
// fields, the recording mode's captions and the start-picture preview.
#include "datafiles/options_record.h"
#include "main_window_fixture.h"
#include "shell/settings_logic.h"
#include "shell/settings_window.h"
#include "shell/splash.h"

#include "platform/widgets/spin_edit.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace Qt::StringLiterals;
using kz::datafiles::OptionsRecord;
using kz::shell::SettingsForm;

// Covers the way from the settings window's fields to the stored options. The first tests call the
// plain functions that copy a filled form into the records and pick the tool-button width; the
// others open the real window over a main form, call prepare(), work its controls and read the
// options file back. Some controls act on the main window or the file at once, while others wait
// for the save button, so each test checks the place where its effect shows.
TEST(SettingsForm, SavingCutsAndGuardsTheValues)
{
    kz::datafiles::OptionsRecord o;
    // These starting values differ from what the form brings, so a field left alone can be told
    // from one overwritten.
    o.setStartPictureWidth(640);
    o.setTableRowHeight(22);
    kz::datafiles::SupplierDataRecord supplier;
    supplier.setHeatingOilUnit(2);
    supplier.setHeatingUnit(3);
    SettingsForm f;
    // The currency keeps three characters, which turns "Euros" into "Eur".
    f.currency = u"Euros"_s;
    // Negative day counts are raised to 0.
    f.appointmentDaysAfter = -1;
    f.startPictureWidth = 0;         // not stored
    f.startPictureHeight = 480;      // stored
    f.tableRowHeight = std::nullopt; // no whole number: unchanged
    f.heatingUnit = 4;
    f.heatingUnitText = u"MWh"_s;
    // Five characters over the limit, so 40 must remain.
    f.labelWho = QString(45, u'w');
    kz::shell::applySettingsForm(o, supplier, f);
    EXPECT_EQ(o.currencyText(), u"Eur"_s);
    EXPECT_EQ(o.appointmentDaysAfter(), 0);
    EXPECT_EQ(o.startPictureWidth(), 640);
    EXPECT_EQ(o.startPictureHeight(), 480);
    EXPECT_EQ(o.tableRowHeight(), 22);
    EXPECT_EQ(supplier.heatingOilUnit(), 2); // none chosen: unchanged
    EXPECT_EQ(supplier.heatingUnit(), 4);
    EXPECT_EQ(supplier.heatingUnitText(), u"MWh"_s);
    EXPECT_EQ(o.appointmentLabelWho().size(), 40);
}

TEST(SettingsForm, TheToolBarSwitchRaisesOnlyNarrowWidths)
{
    // The border lies between 40 and 41: up to 40 the width becomes 70, from 41 on it stays as it
    // is.
    const std::pair<int, int> cases[] = {{35, 70}, {40, 70}, {41, 41}, {100, 100}};
    for (const auto &[shown, after] : cases)
        EXPECT_EQ(kz::shell::toolButtonWidthAfterSwitch(shown), after) << shown;
}

class SettingsWindowTest : public kz::test::MainWindowTest
{
protected:
    // The options are written after the base set-up, which provides the folder, and before any
    // test builds its form.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QByteArray options = optionsFor(u"Haus"_s, u".Seg"_s, u"Strom"_s);
        options[0] = 1; // data screen on
        writeOptions(options);
    }
};

TEST_F(SettingsWindowTest, NachZaehlerWritesZaehlerIntoBothCaptionFiles)
{
    kz::shell::TForm1 &w = makeForm();
    kz::shell::TEinst window(&w);
    window.prepare();
    window.RadioButton5->setChecked(true);
    window.Button1->click();
    for (const QString &file : {u"Heizöl.Efk"_s, u"Pellet.Efk"_s}) {
        ASSERT_TRUE(dir.exists(file)) << file.toStdString();
        // Captions are stored in slots of 31 bytes, so this is the fifth one, at byte 124.
        EXPECT_EQ(kz::test::textAt(dir.read(file), 31 * 4), u"Zähler"_s) << file.toStdString();
    }
    EXPECT_EQ(kz::datafiles::OptionsRecord::fromBytes(storedOptions()).phRecordingMode(), 1);
}

TEST_F(SettingsWindowTest, GrundeinstellungAnsweredNoChangesNothing)
{
    kz::shell::TForm1 &w = makeForm();
    kz::shell::TEinst window(&w);
    window.prepare();
    window.RxSpinEdit2->setText(u"900"_s);
    // Taken after the edit, since the data-screen fields act without saving; anything the edit
    // itself stores then belongs to the starting point.
    const QByteArray before = storedOptions();
    // The scripted answer must be in place before the click, because the question is asked and
    // answered inside it.
    dialogs.answers = {kz::ui::Answer::No};
    window.Button6->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(storedOptions(), before);
    EXPECT_EQ(window.RxSpinEdit2->Text(), u"900"_s);
}

TEST_F(SettingsWindowTest, TheDataScreenWidthActsAtOnceAndTheSwitchTurnsTheScreenOff)
{
    kz::shell::TForm1 &w = makeForm();
    kz::shell::TEinst window(&w);
    window.prepare();
    // No save follows: the main window's panel has to take the width from the edit alone.
    window.RxSpinEdit2->setText(u"777"_s);
    EXPECT_EQ(w.Panel1->width(), 777);
    window.CheckBox5->click(); // off
    EXPECT_FALSE(window.CheckBox3->isEnabled());
    EXPECT_FALSE(window.CheckBox4->isEnabled());
    // The switch reaches the options file without a click on the save button.
    EXPECT_EQ(kz::datafiles::OptionsRecord::fromBytes(storedOptions()).dataScreenOn(), 0);
}

TEST_F(SettingsWindowTest, ThePreviewClosesOnEveryPageChangeAndWithTheWindow)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // A real picture on disk gives the preview something to load.
    ASSERT_TRUE(picture.save(dir.file(u"Start.png"_s)));
    QByteArray options = storedOptions();
    kz::test::putText(options, 780, u"Start.png"_s);
    writeOptions(options);
    kz::shell::TForm1 &w = makeForm();
    kz::shell::TEinst window(&w);
    window.prepare();
    EXPECT_EQ(window.Edit1->text(), u"Start.png"_s);
    for (int page = 0; page < window.PageControl1->count(); ++page) {
        if (window.PageControl1->widget(page) == window.TabSheet3)
            continue;
        // Every pass goes back to the picture page first, so a preview is open before the change
        // to the page under test.
        window.PageControl1->setCurrentWidget(window.TabSheet3);
        ASSERT_NE(window.preview(), nullptr);
        window.PageControl1->setCurrentIndex(page);
        EXPECT_EQ(window.preview(), nullptr) << page;
    }
    window.PageControl1->setCurrentWidget(window.TabSheet3);
    window.Button2->click();
    EXPECT_EQ(window.preview(), nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace

namespace {

TEST_F(SettingsWindowTest, DownMovesFromTheCurrencyToTheNextField)
{
    kz::shell::TForm1 &w = makeForm();
    kz::shell::TEinst window(&w);
    window.prepare();
    window.show();
    // Qt gives keyboard focus only within the active window, so the window is shown and activated
    // before the field is focused.
    QApplication::setActiveWindow(&window);
    window.Edit2->setFocus();
    sendKey(*window.Edit2, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.CheckBox2);
    window.hide();
}

} // namespace
