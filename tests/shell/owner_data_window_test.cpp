// SPDX-License-Identifier: GPL-3.0-or-later
// The owner-data and password window: the owner data in the book's ".Stm",
// the password set and cleared in "Kolvanderig.Kfg", and every way of closing.
#include "shell/owner_data_window.h"

#include "datafiles/access_password.h"
#include "datafiles/windows/gas_conversion_window.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/widgets/key_input.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/toggle_switch.h"
#include "shell/password_entry.h"
#include "shell_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtEndian>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::datafiles::AccessPasswordState;
using kz::datafiles::OptionsRecord;
using kz::shell::TPagesDlg;
using kz::test::intAt;
using kz::test::putInt;
using kz::test::putText;

// The length-prefixed Windows-1252 text at `offset` (Latin-1 covers the test's letters).
QString textAt(const QByteArray &bytes, int offset)
{
    // The cast keeps a length byte above 127 from being read as a negative number.
    return QString::fromLatin1(bytes.mid(offset + 1, quint8(bytes[offset])));
}

void typeInto(QLineEdit *edit, const QString &text)
{
    // Qt's key codes for letters are those of the capitals, so `g` is sent as key `G` with the
    // text `g`. The field takes the case from the text, which matters for passwords.
    for (QChar c : text)
        kz::test::pressKey(edit, c.isLetterOrNumber() ? c.toUpper().unicode() : c.unicode(), Qt::NoModifier,
                           QString(c));
}

// The main window as the dialogs see it.
class FakeMainWindow : public kz::MainWindowLink
{
public:
    void Dateieneinlesen() override { ++refreshes; }
    void opt_speichern() override {}
    int showDialog(QDialog &, kz::DialogMode mode) override
    {
        // Records the mode and returns at once without showing anything, so a test can go on
        // working with the window it has just opened.
        modes.push_back(mode);
        return 0;
    }
    void restoreView() override { ++restores; }
    QWidget *widget() override { return nullptr; }

    // Counts how often the files were read again, which the tests take as the sign of a completed
    // save; `restores` counts the returns to the main view.
    int refreshes = 0;
    int restores = 0;
    std::vector<kz::DialogMode> modes;
};

class OwnerDataWindowTest : public kz::test::ShellFolderTest
{
protected:
    void SetUp() override
    {
        // The base class provides the folder first, then the options and the empty book are
        // written, and only then does `opt_lesen` load them into memory.
        ShellFolderTest::SetUp();
        writeOptions();
        dir.write(u"Haus.Seg"_s, {});
        kz::datafiles::opt_lesen();
    }
    void TearDown() override
    {
        // The fake main windows are locals of the test bodies and are gone by now, so the link to
        // them must be cut before the base class tears down.
        kz::setMainWindow(nullptr);
        ShellFolderTest::TearDown();
    }
    // "Kolvanderig.Kfg" with the book "Haus.Seg" active and no password.
    void writeOptions()
    {
        // Everything not set below stays zero, and that includes the password block: a fresh file
        // has a book but no password.
        QByteArray options(1248, '\0');
        putText(options, 84, u"Haus"_s);
        putText(options, 110, u".Seg"_s);
        putText(options, 739, u"Strom"_s);
        dir.write(u"Kolvanderig.Kfg"_s, options);
    }
    QByteArray optionsFile() const { return dir.read(u"Kolvanderig.Kfg"_s); }
    // Sets a password and saves it; returns the recovery code.
    QString storePassword(const QString &password)
    {
        // The call gets a copy of its own, so the caller's text stays as it was whatever happens
        // to the argument.
        QString typed = password;
        const auto code = kz::datafiles::setAccessPassword(kz::datafiles::fileHelpers().Options, typed);
        EXPECT_TRUE(code && kz::datafiles::opt_speichern().ok);
        return code.value_or(QString());
    }
    void onPasswordPage(TPagesDlg &window, const QString &typed, const QString &repeat)
    {
        // Leaves the password page in front. Callers that want to save from the owner page have to
        // switch back after this call.
        window.PageControl1->setCurrentWidget(window.TabSheet3);
        typeInto(window.Edit3, typed);
        typeInto(window.Edit4, repeat);
    }
};

// The grouped recovery code of a message, or empty.
QString shownCode(const QString &message)
{
    // Three groups of four characters from the capitals and the digits 2 to 9, joined by hyphens.
    // Without a match `captured(1)` is empty, which callers test for.
    static const QRegularExpression code(u"\\b([A-Z2-9]{4}-[A-Z2-9]{4}-[A-Z2-9]{4})\\b"_s);
    return code.match(message).captured(1);
}

TEST_F(OwnerDataWindowTest, SpeichernOnThePasswordPageMovesThePasswordAsTheStepsSay)
{
    // `None` expects no password afterwards, `Unchanged` the same file byte for byte, and `New` a
    // password that verifies against the file.
    enum class After { None, Unchanged, New };
    const QString setPassword = u"Geheim"_s;
    const QString code = u"<code>"_s; // stands for the recovery code of the password set before
    const QString &differ = kz::shell::kPasswordsDifferMessage;
    const QString &cleared = kz::shell::kPasswordClearedMessage;
    const QString &newOne = kz::shell::kPasswordStoredMessage;
    const QString &tooLong = kz::shell::kPasswordLengthText;
    const QString &blanks = kz::shell::kPasswordBlankMessage;
    const QString &wrong = kz::shell::kPasswordWrongMessage;
    // Short names for the two flags, so that the rows of the table read like sentences.
    constexpr bool set = true, none = false;           // the password before
    constexpr bool passPage = true, ownerPage = false; // the page active
    // Each row gives the starting state, the page in front, the two entries, the messages expected
    // in order and what becomes of the password. Repeating the valid password or its recovery code
    // removes the password; any other matching pair is refused while one is set, even `geheim` for
    // `Geheim`, as case counts.
    const struct
    {
        const char *step;
        bool passwordBefore;
        bool passwordPage;
        QString typed;
        QString repeat;
        QStringList messages;
        After after;
    } cases[] = {
        {"2.1 entries differ, no password", none, passPage, u"abc"_s, u"abd"_s, {differ}, After::None},
        {"2.1 entries differ, password set", set, passPage, u"Geheim"_s, u"Geheimx"_s, {differ}, After::Unchanged},
        {"2.4 the valid password twice", set, passPage, u"Geheim"_s, u"Geheim"_s, {cleared}, After::None},
        {"2.4 the recovery code twice", set, passPage, code, code, {cleared}, After::None},
        {"2.5 a new password", none, passPage, u"Neu 2024"_s, u"Neu 2024"_s, {newOne, code}, After::New},
        {"2.5 ten characters", none, passPage, u"0123456789"_s, u"0123456789"_s, {newOne, code}, After::New},
        {"2.5 eleven characters", none, passPage, u"0123456789A"_s, u"0123456789A"_s, {tooLong}, After::None},
        {"2.5 blanks only", none, passPage, u"   "_s, u"   "_s, {blanks}, After::None},
        {"2.6 another text twice", set, passPage, u"geheim"_s, u"geheim"_s, {wrong}, After::Unchanged},
        {"2.7 nothing typed, password set", set, passPage, {}, {}, {}, After::Unchanged},
        {"nothing typed, no password", none, passPage, {}, {}, {}, After::None},
        {"owner page, password set", set, ownerPage, u"Geheim"_s, u"Geheim"_s, {}, After::Unchanged},
        {"owner page, no password", none, ownerPage, u"Neu"_s, u"Neu"_s, {}, After::None},
    };
    // One password set for all rows that start with it (setting one is slow by design).
    const QByteArray withoutPassword = optionsFile();
    // The copy without a password has to be taken before this line, because storing one rewrites
    // the file.
    const QString recovery = storePassword(setPassword);
    const QByteArray withPassword = optionsFile();
    // The table is built before the real code is known, so `<code>` is swapped for it only when a
    // row is typed in.
    const auto stand = [&](const QString &t) { return t == code ? recovery : t; };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        dir.write(u"Kolvanderig.Kfg"_s, c.passwordBefore ? withPassword : withoutPassword);
        dir.write(u"Haus.Stm"_s, {});
        // Both files are rewritten and loaded into memory again for every row, so no row depends
        // on what the one before it saved.
        kz::datafiles::opt_lesen();
        const QByteArray before = optionsFile();

        TPagesDlg window;
        window.prepare();
        EXPECT_EQ(window.Label4->text(),
                  c.passwordBefore ? u"     Passwort vorhanden"_s : u"Kein Passwort vorhanden"_s);
        EXPECT_EQ(window.Label6->text(), c.passwordBefore
                                             ? u"Zum ändern des Passwortes bitte das gültige Passwort 2 x eingeben:"_s
                                             : u"Neues Passwort eingeben und wiederholen."_s);
        // The owner page rows type their passwords here too and switch the page afterwards. That
        // shows it is the page in front at the click that decides, not whether the fields are
        // empty.
        onPasswordPage(window, stand(c.typed), stand(c.repeat));
        if (!c.passwordPage)
            window.PageControl1->setCurrentWidget(window.TabSheet1);
        dialogs.messages.clear();
        window.Button1->click();

        const QStringList texts = dialogs.messageTexts();
        ASSERT_EQ(texts.size(), c.messages.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // In the expected messages the placeholder means a code that was newly made for this
            // password. It can't be known beforehand, so it is picked out of the text and verified
            // against the saved file.
            if (c.messages[i] == code) {
                const QString shown = shownCode(texts[i]);
                ASSERT_FALSE(shown.isEmpty()) << texts[i].toStdString();
                EXPECT_TRUE(texts[i].contains(u"nur dieses eine Mal"_s));
                QString typed = shown;
                EXPECT_TRUE(
                    kz::datafiles::verifyRecoveryCode(kz::datafiles::OptionsRecord::fromBytes(optionsFile()), typed));
            } else {
                EXPECT_EQ(texts[i], c.messages[i]);
            }
        }
        for (const auto &m : dialogs.messages)
            EXPECT_EQ(m.kind, kz::ui::MessageKind::Information);

        const QByteArray file = optionsFile();
        ASSERT_EQ(file.size(), 1248);
        const kz::datafiles::OptionsRecord stored = kz::datafiles::OptionsRecord::fromBytes(file);
        switch (c.after) {
        case After::None:
            EXPECT_EQ(kz::datafiles::accessPasswordState(stored), kz::datafiles::AccessPasswordState::None);
            // The whole block from byte 536 to 615 must be zero, so clearing a password leaves no
            // remains of it in the file.
            EXPECT_EQ(file.mid(536, 80), QByteArray(80, '\0'));
            break;
        case After::Unchanged:
            EXPECT_EQ(file, before);
            break;
        case After::New: {
            QString typed = c.typed;
            EXPECT_TRUE(kz::datafiles::verifyAccessPassword(stored, typed)) << "the next start asks for it";
            break;
        }
        }
        // A later save writes the options from memory, so a difference here would bring back an
        // old password or lose the new one.
        EXPECT_EQ(kz::datafiles::fileHelpers().Options.hashBlock(), stored.hashBlock())
            << "memory holds what the file holds";
        EXPECT_EQ(kz::datafiles::fileHelpers().Options.accessPassword(), stored.accessPassword());
        // Holds for every row, also for those where the password was refused: the owner data don't
        // wait for a valid password.
        EXPECT_EQ(dir.read(u"Haus.Stm"_s).size(), 476) << "the owner data are saved all the same";
        EXPECT_EQ(state().DialogOpen, 0) << "the window closed";
        EXPECT_TRUE(window.Edit3->text().isEmpty() && window.Edit4->text().isEmpty());
    }
}

TEST_F(OwnerDataWindowTest, NeitherThePasswordNorTheCodeLandsInTheOptionsFile)
{
    const QString password = u"Zentrix24"_s;
    TPagesDlg window;
    window.prepare();
    onPasswordPage(window, password, password);
    window.Button1->click();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    // The second message carries the code. Without its two hyphens, the 14 characters shown become
    // the 12 of the code itself.
    const QString code = shownCode(dialogs.messages[1].text).remove(u'-');
    ASSERT_EQ(code.size(), 12);

    const QByteArray file = optionsFile();
    EXPECT_EQ(file.mid(536, 4), QByteArray("KZH1"));
    for (const QString &secret : {password, code}) {
        const QByteArray latin1 = secret.toLatin1();
        QByteArray reversed = latin1;
        std::reverse(reversed.begin(), reversed.end());
        // The bytes of the UTF-16 text as it lies in memory, two for each character.
        const QByteArray utf16(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2);
        // Looks for each secret as it is, in either case, reversed, in UTF-16, Base64 and hex. The
        // first eight Base64 characters stand for the first six bytes, so an encoded longer text
        // that merely begins with the secret is found as well.
        for (const QByteArray &form : {latin1, secret.toLower().toLatin1(), secret.toUpper().toLatin1(), reversed,
                                       utf16, latin1.toBase64(), latin1.toBase64().left(8), latin1.toHex()})
            EXPECT_FALSE(file.contains(form)) << form.toStdString();
    }
}

TEST_F(OwnerDataWindowTest, TheOwnerDataLandInTheBooksStmFile)
{
    // A ".Stm" written by hand: a name, the line chart, a second row and a reserved word.
    QByteArray stm(476, '\0');
    // 139 and 180 are the two texts of the second row, 224 is the chart form and 228 the reserved
    // word. All start out filled, so the checks after saving can tell a kept value from a cleared
    // one.
    putText(stm, 4, u"Alt"_s);
    putText(stm, 139, u"Zweite"_s);
    putText(stm, 180, u"Zeile"_s);
    putInt(stm, 224, 2);
    putInt(stm, 228, 7);
    dir.write(u"Haus.Stm"_s, stm);
    const QByteArray optionsBefore = optionsFile();

    TPagesDlg window;
    window.prepare();
    EXPECT_EQ(window.windowTitle(), u"Stammdaten & Passwort"_s);
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet1);
    EXPECT_EQ(window.Edit1->text(), u"Alt"_s);
    EXPECT_EQ(window.Edit9->text(), u"Zweite"_s);
    EXPECT_FALSE(window.Edit9->isEnabled() || window.Edit6->isEnabled()) << "what is never saved cannot be typed";

    window.Edit1->setText(u"Erika Mustermann"_s);
    window.Edit2->setText(u"Lindenweg 4"_s);
    window.Edit5->setText(u"12345 Beispielstadt"_s);
    window.Edit8->setText(u"Zählernummer"_s);
    window.Edit7->setText(u"Z-4711"_s);
    // Another window changes the chart form while this one is open.
    QByteArray changed = dir.read(u"Haus.Stm"_s);
    // The file now holds 1 while the window was prepared when it held 2. Finding 1 after the save
    // proves that the chart form is taken from the file at that moment and not from what was
    // loaded earlier.
    putInt(changed, 224, 1);
    dir.write(u"Haus.Stm"_s, changed);
    window.Button1->click();

    const QByteArray saved = dir.read(u"Haus.Stm"_s);
    ASSERT_EQ(saved.size(), 476);
    EXPECT_EQ(textAt(saved, 4), u"Erika Mustermann"_s);
    // The first four texts start 31 bytes apart, at 4, 35, 66 and 97: a length byte and room for
    // 30 characters each.
    EXPECT_EQ(textAt(saved, 35), u"Lindenweg 4"_s);
    EXPECT_EQ(textAt(saved, 66), u"12345 Beispielstadt"_s);
    EXPECT_EQ(textAt(saved, 97), u"Zählernummer"_s);
    // The length is at 97 and `Z` at 98, so byte 99 is the `ä`, stored as a single byte. UTF-8
    // would need two and shift the rest.
    EXPECT_EQ(quint8(saved[99]), 0xE4) << "Windows-1252";
    EXPECT_EQ(textAt(saved, 118), u"Z-4711"_s);
    // A length of 0 marks the text as empty; the second row is cleared on saving.
    EXPECT_EQ(saved[139], '\0');
    EXPECT_EQ(saved[180], '\0');
    EXPECT_EQ(intAt(saved, 224), 1) << "the chart form as the file held it";
    EXPECT_EQ(intAt(saved, 228), 0);
    EXPECT_EQ(optionsFile(), optionsBefore) << "the owner page never touches the password";
    EXPECT_TRUE(dialogs.messages.empty());

    // Preparing the same window again must show what was saved and drop the second row it
    // displayed before.
    window.prepare();
    EXPECT_EQ(window.Edit1->text(), u"Erika Mustermann"_s);
    EXPECT_TRUE(window.Edit9->text().isEmpty());
}

TEST_F(OwnerDataWindowTest, AFailedSaveKeepsTheWindowAndWhatWasTyped)
{
    FakeMainWindow main;
    kz::setMainWindow(&main);
    TPagesDlg window;
    window.openWindow();
    window.Edit1->setText(u"Erika Mustermann"_s);
    // Only writes to `.Stm` files fail, so the error below comes from the owner data and not from
    // the options.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith(u".Stm"_s); });
    window.Button1->click();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    EXPECT_FALSE(dir.exists(u"Haus.Stm"_s));
    EXPECT_EQ(window.Edit1->text(), u"Erika Mustermann"_s);
    EXPECT_EQ(state().DialogOpen, 1) << "still open";
    // The main window must not read its files again after a save that failed.
    EXPECT_EQ(main.refreshes, 0);

    // Removes the fault before the second click. The text is not entered again, so the save that
    // now succeeds proves that the window kept it.
    kz::recordfile::setWriteFaultHook(nullptr);
    window.Button1->click();
    EXPECT_EQ(textAt(dir.read(u"Haus.Stm"_s), 4), u"Erika Mustermann"_s);
    EXPECT_EQ(main.refreshes, 1);
}

TEST_F(OwnerDataWindowTest, WithoutABookOnlyThePasswordIsKept)
{
    // Options without a book name, so there is no file the owner data could go to.
    QByteArray options(1248, '\0');
    dir.write(u"Kolvanderig.Kfg"_s, options);
    kz::datafiles::opt_lesen();
    FakeMainWindow main;
    kz::setMainWindow(&main);
    TPagesDlg window;
    window.openWindow();
    window.Edit1->setText(u"Erika Mustermann"_s);
    // Counts only this hint, so other messages don't disturb the comparison before and after.
    const auto hints = [this] {
        return dialogs.messageTexts().filter(u"Bitte legen Sie zuerst ein Kolvanderigbuch an."_s).size();
    };
    window.Button1->click();
    // Typed owner data stay in the open window with the hint.
    EXPECT_EQ(hints(), 1);
    EXPECT_EQ(window.Edit1->text(), u"Erika Mustermann"_s);
    EXPECT_EQ(main.refreshes, 0);

    // With the owner field empty nothing would be lost, so the same button now closes the window
    // and the hint count stays at 1.
    window.Edit1->clear();
    window.Button1->click();
    EXPECT_EQ(hints(), 1);
    EXPECT_EQ(main.refreshes, 1) << "closed without an error";
    EXPECT_EQ(dialogs.messageTexts().filter(u"nicht gespeichert"_s).size(), 0);
}

TEST_F(OwnerDataWindowTest, EveryWayOfClosingRestoresTheMainWindow)
{
    FakeMainWindow main;
    kz::setMainWindow(&main);
    TPagesDlg window;
    const struct
    {
        const char *way;
        std::function<void()> close;
        bool saves;
    } ways[] = {
        {"Beenden", [&] { window.Button2->click(); }, false},
        {"close box or Escape", [&] { window.reject(); }, false},
        {"Speichern >>", [&] { window.Button1->click(); }, true},
    };
    int opened = 0;
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        window.openWindow();
        ++opened;
        EXPECT_EQ(main.modes.size(), std::size_t(opened));
        EXPECT_EQ(main.modes.back(), kz::DialogMode::Modeless);
        EXPECT_EQ(state().DialogOpen, 1);
        window.Edit1->setText(u"Erika"_s);
        onPasswordPage(window, u"abc"_s, u"abc"_s);
        // Back to the owner page before closing, so the typed `abc` is not stored as a password
        // and no message appears even when saving.
        window.PageControl1->setCurrentWidget(window.TabSheet1);
        w.close();
        EXPECT_EQ(state().DialogOpen, 0);
        // One return to the main view for each opening; a way of closing that restored twice or
        // not at all would break the count.
        EXPECT_EQ(main.restores, opened);
        EXPECT_EQ(main.refreshes, w.saves ? 1 : 0);
        EXPECT_EQ(dir.exists(u"Haus.Stm"_s), w.saves);
        EXPECT_TRUE(window.Edit3->text().isEmpty() && window.Edit4->text().isEmpty());
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OwnerDataWindowTest, TheSwitchShowsBothEntriesAndAPageChangeHidesThem)
{
    TPagesDlg window;
    window.prepare();
    onPasswordPage(window, u"Haus"_s, u"Hauz"_s);
    // `text()` itself gives one `#` for each character, so the real entry is kept apart from what
    // the field shows.
    EXPECT_EQ(window.Edit3->text(), u"####"_s);
    EXPECT_EQ(window.Edit4->text(), u"####"_s);
    kz::test::pressKey(window.Edit4, Qt::Key_Backspace);
    // Edits the covered entry: `Hauz` loses its last letter and gains an `s`. That `Haus` appears
    // once the switch is on shows that the hidden text follows each key.
    typeInto(window.Edit4, u"s"_s);
    EXPECT_EQ(window.ToggleSwitch1->Caption(), u"Passwort verdeckt eingeben"_s);

    window.ToggleSwitch1->click();
    EXPECT_EQ(window.ToggleSwitch1->Caption(), u"Passwort offen eingeben"_s);
    EXPECT_EQ(window.Edit3->text(), u"Haus"_s);
    EXPECT_EQ(window.Edit4->text(), u"Haus"_s);
    typeInto(window.Edit3, u"1"_s);
    EXPECT_EQ(window.Edit3->text(), u"Haus1"_s);

    // The page change turns the switch off and covers both entries again without losing them:
    // `Haus1` becomes five marks.
    window.PageControl1->setCurrentWidget(window.TabSheet1);
    EXPECT_FALSE(window.ToggleSwitch1->IsOn());
    EXPECT_EQ(window.Edit3->text(), u"#####"_s);
    EXPECT_EQ(window.Edit4->text(), u"####"_s);
}

} // namespace

namespace {

// A gas book of one year whose months have no conversion factor yet, and its
// supplier data with the kWh values.
void writeGasBook(const kz::test::TempFolder &dir)
{
    QByteArray book;
    for (int m = 1; m <= 12; ++m) {
        QByteArray r(672, '\0');
        putText(r, 0, kz::de::monthName(m));
        // Month name and year are all a record gets. Twelve records of 672 bytes make up the year
        // 2023, and the zeros in between leave every month without a factor.
        putInt(r, 548, 2023);
        book += r;
    }
    dir.write(u"Gas.Geg"_s, book);
    QByteArray supplier(1976, '\0');
    qToLittleEndian(8.5, supplier.data() + 112);
    dir.write(u"Gas.Stg"_s, supplier);
}

TEST_F(OwnerDataWindowTest, GasdatenKonvertierenIsOnlyForAGasBookAndConvertsTheRangeChosen)
{
    TPagesDlg window;
    window.prepare();
    EXPECT_FALSE(window.Button4->isEnabled());
    EXPECT_EQ(window.Button4->text(), u"Gasdaten konvertieren"_s);

    writeGasBook(dir);
    QByteArray options = optionsFile();
    putText(options, 84, u"Gas"_s);
    putText(options, 110, u".Geg"_s);
    putText(options, 739, u"Gas"_s);
    dir.write(u"Kolvanderig.Kfg"_s, options);
    // The options were changed only on disk and not loaded by the test, so `prepare` has to notice
    // the gas book by itself.
    window.prepare();
    ASSERT_TRUE(window.Button4->isEnabled());
    QStringList listed;
    // Starts as true so that the check after the click fails if the conversion window never runs.
    bool listShownAtStart = true;
    dialogs.onExec = [&](QDialog &shown) {
        // The cast to a reference throws if another window is shown, so the code below can't work
        // on the wrong form.
        auto &form = dynamic_cast<kz::datafiles::TForm10 &>(shown);
        listShownAtStart = !form.ListBox1->isHidden();
        // March to October 2023 are converted, eight of the twelve months. The list afterwards
        // names the four that still lack a factor: January, February, November and December.
        form.RxSpinEdit1->setValue(3);
        form.RxSpinEdit2->setValue(10);
        form.RxSpinEdit3->setValue(2023);
        form.Button3->click();
        form.Button4->click();
        for (int i = 0; i < form.ListBox1->count(); ++i)
            listed << form.ListBox1->item(i)->text();
        EXPECT_FALSE(form.ListBox1->isHidden());
        form.Button1->click();
        return 0;
    };
    window.Button4->click();
    EXPECT_EQ(dialogs.shownWindows, std::vector<QString>{u"Form10"_s});
    EXPECT_FALSE(listShownAtStart);
    EXPECT_EQ(listed, (QStringList{u"Januar     2023"_s, u"Februar     2023"_s, u"November     2023"_s,
                                   u"Dezember     2023"_s}));
    EXPECT_TRUE(dir.exists(u"Gas.old"_s));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u"Der gewählte Zeitraum wurde konvertiert."_s});
}

} // namespace
