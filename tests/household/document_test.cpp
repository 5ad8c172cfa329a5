// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_scanner.h"
#include "household/document_logic.h"
#include "household/windows/scan_window.h"
#include "household_test_support.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/widgets/text_guard.h"

#include <QBuffer>
#include <QComboBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtEndian>

using namespace kz::household;
using kz::test::filesBelow;
using kz::test::readFile;
using kz::test::writeFile;

namespace {

// A JPEG stream begins with the start marker FF D8, followed by the FF of the next marker.
bool isJpeg(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xD8\xFF");
}

// Encodes in memory, so tests can place real picture files without an image on disk. The buffer
// writes directly into bytes, which must therefore outlive it.
QByteArray encoded(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

TEST(DocumentNames, UnsafeNamesAreRefused)
{
    // The refused names are empty or blank, contain a path separator or a control character, start
    // with a dot, or have two dots in a row anywhere, even in the middle as in "a..b".
    for (const char *bad : {"", "   ", "a/b", "a\\b", "Beleg\x01", ".versteckt", "..", "a..b", "../Kolvanderig.Kfg"})
        EXPECT_FALSE(documentNameError(QString::fromUtf8(bad)).isEmpty()) << bad;
    for (const char *good : {"Beleg1", "Rechnung März 2026", "Strom-Abrechnung_2025"})
        EXPECT_TRUE(documentNameError(QString::fromUtf8(good)).isEmpty()) << good;
    // documentPath checks the name as well and returns an empty path, so a name with "../" cannot
    // lead out of the folder.
    EXPECT_TRUE(documentPath(QStringLiteral("/tmp/x/Dokumente/"), QStringLiteral("../y.jpg")).isEmpty());
    // With ".jpg" a file name takes at most 255 bytes; an umlaut takes two.
    EXPECT_TRUE(documentNameError(QString(251, u'x')).isEmpty());
    EXPECT_TRUE(documentNameError(QString(252, u'x')).contains(QStringLiteral("zu lang")));
    // The limit counts UTF-8 bytes, not characters: 126 umlauts are 252 bytes, and with ".jpg"
    // that makes 256, one too many.
    EXPECT_TRUE(documentNameError(QString(126, u'ä')).contains(QStringLiteral("zu lang")));
}

// A small JPEG whose frame header declares `width` x `height` pixels.
QByteArray jpegDeclaring(quint16 width, quint16 height)
{
    QByteArray b = encoded(kz::test::markedPage(8, 8), "JPG");
    // FF C0 marks the frame header of a baseline JPEG. After the marker come two bytes of length
    // and one of precision, so the height is at offset 5 and the width at offset 7, both
    // big-endian.
    const qsizetype frame = b.indexOf("\xFF\xC0");
    qToBigEndian(height, b.data() + frame + 5);
    qToBigEndian(width, b.data() + frame + 7);
    // Only the declared size changes. The picture data is still that of 8 x 8 pixels, so the file
    // stays small however large it claims to be.
    return b;
}

TEST(DocumentNames, CountCaptionAndExtensions)
{
    EXPECT_EQ(documentCountCaption(0), QStringLiteral("0 Dokumente"));
    EXPECT_EQ(documentCountCaption(1), QStringLiteral("1 Dokument"));
    EXPECT_EQ(documentCountCaption(2), QStringLiteral("2 Dokumente"));
    EXPECT_EQ(documentBaseName(QStringLiteral("Beleg.JPG")), QStringLiteral("Beleg"));
    // Only known picture endings are removed, in any case; ".txt" counts as part of the name.
    EXPECT_EQ(documentBaseName(QStringLiteral("Beleg.txt")), QStringLiteral("Beleg.txt"));
    // The folder is dropped and the ending replaced, so the result is a bare file name.
    EXPECT_EQ(setJPGFileName(QStringLiteral("/a/Dokumente/Beleg.bmp")), QStringLiteral("Beleg.jpg"));
}

TEST(DocumentTurn, OneTurnMovesAPixelClockwiseAndFourRestore)
{
    // 3 wide, 2 high; the result is 2 wide, 3 high and its pixel in row r,
    // column c is the source's in row H - 1 - c, column r.
    QImage source(3, 2, QImage::Format_RGB32);
    source.fill(Qt::white);
    source.setPixelColor(0, 0, Qt::red);  // row 0, column 0
    source.setPixelColor(2, 1, Qt::blue); // row 1, column 2
    const QImage turned = rotate90(source);
    ASSERT_EQ(turned.size(), QSize(2, 3));
    // With H = 2, row 0 and column 1 of the result come from source row 2 - 1 - 1 = 0 and column
    // 0, the red pixel. Row 2 and column 0 come from source row 1 and column 2, the blue one.
    EXPECT_EQ(turned.pixelColor(1, 0), QColor(Qt::red));  // row 0, column 1
    EXPECT_EQ(turned.pixelColor(0, 2), QColor(Qt::blue)); // row 2, column 0
    QImage back = source;
    for (int i = 0; i < 4; ++i)
        Drehen90Grad(back);
    // Drehen90Grad turns the image in place. QImage compares the format along with the pixels, so
    // the result is brought back to that of the source first.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), source);
}

// Replaces the scanner and the dialogs by scripted ones. Tests set up script and dialogs, work the
// window through its click handlers, and then look at the files and at what the fake scanner
// recorded.
class ScanWindowTest : public kz::test::HouseholdTest
{
protected:
    void SetUp() override
    {
        HouseholdTest::SetUp();
        script.page = kz::test::markedPage(40, 60);
        // The factory hands over script when a scanner is created, so a test may still change the
        // devices or their availability before it opens a window. What the fake records can be
        // read from the same object afterwards.
        setScannerFactory([this] { return std::make_unique<kz::test::FakeScanner>(script); });
        // Only the scan settings are accepted, with 1. Any other dialog ends with 0, as if
        // cancelled.
        dialogs.onExec = [](QDialog &dialog) { return dialog.objectName() == QStringLiteral("ScanSettings") ? 1 : 0; };
    }
    void TearDown() override
    {
        // The factory holds a pointer to this fixture and must be gone before the fixture is.
        setScannerFactory({});
        HouseholdTest::TearDown();
    }
    QString documents() const { return program.file("Dokumente/"); }
    // A new window as the main window's command prepares it.
    std::unique_ptr<TScannen> openWindow()
    {
        auto window = std::make_unique<TScannen>();
        window->Dir_Listbox_fuellen();
        window->Edit1->setEnabled(true);
        return window;
    }
    // Only scans. The page is not written to the folder until SpeedButton4Click.
    void scan(TScannen &window, const QString &name)
    {
        window.Edit1->setText(name);
        window.Button4Click();
    }
    void choose(TScannen &window, const QString &entry)
    {
        const auto found = window.ListBox1->findItems(entry, Qt::MatchExactly);
        // The entry must be listed exactly once. A failed ASSERT leaves only this helper, not the
        // calling test.
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        // Selecting the item alone is not relied on to load it; ListBox1Click is what a user's
        // click would trigger.
        window.ListBox1->setCurrentItem(found[0]);
        window.ListBox1Click();
    }

    kz::test::FakeScanner::Script script;
    kz::ui::ScriptedDialogs dialogs;
};

TEST_F(ScanWindowTest, ScanIsStoredAsOneJpegAndListed)
{
    auto window = openWindow();
    ASSERT_EQ(window->LBSources->count(), 1);
    EXPECT_EQ(window->LBSources->item(0)->text(), QStringLiteral("Noname Flachbett"));
    scan(*window, QStringLiteral("Beleg1"));
    EXPECT_EQ(script.opened, QStringList{"fake:0"});
    EXPECT_TRUE(window->SpeedButton4->isEnabled());
    window->SpeedButton4Click();

    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join('|').toStdString();
    EXPECT_EQ(filesBelow(documents()), QStringList{"Beleg1.jpg"});
    const QByteArray bytes = readFile(documents() + "Beleg1.jpg");
    EXPECT_TRUE(isJpeg(bytes));
    // JPEG is lossy, so the size is compared and not the pixels.
    EXPECT_EQ(QImage::fromData(bytes).size(), QSize(40, 60));
    EXPECT_EQ(householdState().DocumentFileName, QStringLiteral("Beleg1.jpg"));
    EXPECT_EQ(window->ListBox1->count(), 1);
    // Storing a document also enters its folder in the backup options.
    EXPECT_EQ(backupOptions().DocumentsFolder, documents());
}

TEST_F(ScanWindowTest, UnsafeNameAndNameLimitAreRefused)
{
    auto window = openWindow();
    auto *guard = window->Edit1->findChild<kz::widgets::TextFieldGuard *>();
    ASSERT_NE(guard, nullptr);
    // This limit applies to typing. Names set by setText or already on disk can be longer, which
    // the end of this test uses.
    EXPECT_EQ(guard->typingLimit(), 30);

    scan(*window, QStringLiteral("../Kolvanderig"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, kz::ui::MessageKind::Error);
    // The name is checked before the scanner is started, so no page is scanned for a name that
    // cannot be stored.
    EXPECT_EQ(script.scans, 0);

    scan(*window, QString());
    EXPECT_TRUE(dialogs.messages.back().text.startsWith(QStringLiteral("Bitte geben Sie einen Dokumentennamen ein")));
    EXPECT_TRUE(filesBelow(program.path()).isEmpty());

    // A stored name of 31 characters is listed but not opened.
    writeFile(documents() + QString(31, u'x') + ".jpg", encoded(kz::test::markedPage(4, 4), "JPG"));
    window->Dir_Listbox_fuellen();
    // The 31 characters are counted without the ending. The entry can be selected, but instead of
    // loading the picture the window shows the message about 30 characters.
    choose(*window, QString(31, u'x') + ".jpg");
    EXPECT_TRUE(dialogs.messages.back().text.contains(QStringLiteral("nur 30 Zeichen")));
    EXPECT_TRUE(window->picture().isNull());
}

TEST_F(ScanWindowTest, NoForAnExistingNameKeepsItsBytes)
{
    // The content is no JPEG, so any overwriting shows at once. The ending is in upper case, while
    // a new scan would be named "Beleg1.jpg"; the two must still count as the same document.
    writeFile(documents() + "Beleg1.JPG", "earlier scan");
    auto window = openWindow();
    scan(*window, QStringLiteral("Beleg1"));
    // The question about the existing file is asked when storing, not when scanning, so the answer
    // is needed only now.
    dialogs.answers = {kz::ui::Answer::No};
    window->SpeedButton4Click();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messages.back().text.contains(QStringLiteral("Die Datei ist bereits vorhanden.")));
    EXPECT_EQ(filesBelow(documents()), QStringList{"Beleg1.JPG"});
    EXPECT_EQ(readFile(documents() + "Beleg1.JPG"), QByteArray("earlier scan"));

    // Yes replaces that very file, in its own spelling.
    auto again = openWindow();
    scan(*again, QStringLiteral("Beleg1"));
    dialogs.answers = {kz::ui::Answer::Yes};
    again->SpeedButton4Click();
    // Still a single file: a second one named "Beleg1.jpg" would have left the old scan beside the
    // new.
    EXPECT_EQ(filesBelow(documents()), QStringList{"Beleg1.JPG"});
    EXPECT_TRUE(isJpeg(readFile(documents() + "Beleg1.JPG")));
}

TEST_F(ScanWindowTest, ModesInGermanAndScannersOfOneModelByTheirDeviceNames)
{
    // Two devices share maker and model, so their entries need the device name to tell them apart.
    // The third is unique and is listed without it.
    script.devices = {{"fake:0", "Noname", "Flachbett", "flatbed scanner"},
                      {"fake:1", "Noname", "Flachbett", "flatbed scanner"},
                      {"net:blitz", "Acme", "Blitz", "sheetfed scanner"}};
    QStringList offered;
    dialogs.onExec = [&offered](QDialog &dialog) {
        // The handler sees every dialog, and only the settings dialog has the list of modes.
        if (dialog.objectName() != QStringLiteral("ScanSettings"))
            return 0;
        auto *modes = dialog.findChild<QComboBox *>();
        for (int i = 0; i < modes->count(); ++i)
            offered << modes->itemText(i);
        modes->setCurrentIndex(modes->findText(QStringLiteral("Farbe")));
        return 1;
    };
    auto window = openWindow();
    QStringList listed;
    for (int i = 0; i < window->LBSources->count(); ++i)
        listed << window->LBSources->item(i)->text();
    EXPECT_EQ(listed, (QStringList{"Noname Flachbett (fake:0)", "Noname Flachbett (fake:1)", "Acme Blitz"}));
    // The second entry must lead to the second device, which shows that the list row, and not just
    // the model name, selects the scanner.
    window->LBSources->setCurrentRow(1);
    scan(*window, QStringLiteral("Beleg2"));
    EXPECT_EQ(script.opened, QStringList{"fake:1"});
    EXPECT_EQ(offered, (QStringList{"Graustufen", "Farbe"}));
    EXPECT_EQ(script.mode, QStringLiteral("Color")) << "the device gets its own value";

    // Known modes get a German caption; an unknown one is shown unchanged, so it can still be
    // chosen.
    const std::pair<const char *, const char *> modes[] = {
        {"Lineart", "Schwarzweiß"}, {"Halftone", "Raster"}, {"24bit Color", "24bit Color"}};
    for (const auto &[mode, shown] : modes)
        EXPECT_EQ(scanModeCaption(QString::fromUtf8(mode)), QString::fromUtf8(shown));
}

TEST_F(ScanWindowTest, TurnedJpgIsStoredIntoItsOwnFile)
{
    writeFile(documents() + "Quittung.JPG", encoded(kz::test::markedPage(30, 20), "JPG"));
    writeFile(documents() + "Andere.jpg", "other");
    auto window = openWindow();
    choose(*window, QStringLiteral("Quittung.JPG"));
    ASSERT_EQ(window->picture().size(), QSize(30, 20));
    // A quarter turn swaps width and height, 30 x 20 to 20 x 30, so the size alone shows later
    // whether the turned picture was stored.
    window->SpeedButton5Click();
    EXPECT_EQ(window->picture().size(), QSize(20, 30));
    // Confirms that the existing file may be overwritten.
    dialogs.answers = {kz::ui::Answer::Yes};
    window->Button2Click();

    // The upper-case ending is kept. Storing under a normalised name would have produced a third
    // file.
    EXPECT_EQ(filesBelow(documents()), (QStringList{"Andere.jpg", "Quittung.JPG"}));
    EXPECT_EQ(QImage::fromData(readFile(documents() + "Quittung.JPG")).size(), QSize(20, 30));
    EXPECT_EQ(readFile(documents() + "Andere.jpg"), QByteArray("other"));
}

TEST_F(ScanWindowTest, APictureTooLargeToShowIsRefusedWithAMessage)
{
    // 65000 x 65000 is over four thousand million pixels, more than 16 GB at four bytes each, so
    // the size has to be judged from the header before anything is decoded.
    writeFile(documents() + "Riesig.jpg", jpegDeclaring(65000, 65000));
    auto window = openWindow();
    choose(*window, QStringLiteral("Riesig.jpg"));
    EXPECT_TRUE(window->picture().isNull());
    // Drops whatever the selection reported, so the count below covers the click on SpeedButton3
    // alone.
    dialogs.messages.clear();
    window->SpeedButton3Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text.trimmed(),
              QStringLiteral("Das Bild ist mit 65.000 x 65.000 Bildpunkten zu groß, um es anzuzeigen."));
    // The helper gives the same bytes for the same size, so calling it again yields the original
    // content to compare with.
    EXPECT_EQ(readFile(documents() + "Riesig.jpg"), jpegDeclaring(65000, 65000));
}

TEST_F(ScanWindowTest, FourTurnsOfABitmapRestoreIt)
{
    const QImage page = kz::test::markedPage(5, 3);
    writeFile(documents() + "Plan.bmp", encoded(page, "BMP"));
    auto window = openWindow();
    choose(*window, QStringLiteral("Plan.bmp"));
    window->SpeedButton5Click();
    // The turned picture is 3 wide and 5 high. Its pixel in row 0, column 2 comes from source row
    // 3 - 1 - 2 = 0, column 0, so the red mark of the top left corner is now at the top right.
    EXPECT_EQ(window->picture().pixelColor(2, 0), QColor(Qt::red));
    // Three more turns complete the four that restore the picture.
    for (int i = 0; i < 3; ++i)
        window->SpeedButton5Click();
    dialogs.answers = {kz::ui::Answer::Yes};
    window->Button2Click();
    const QImage stored = QImage::fromData(readFile(documents() + "Plan.bmp"));
    // BMP stores pixels without loss, so they can be compared exactly. The conversion is needed
    // because the decoded format may differ from that of the page.
    EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), page);
}

TEST_F(ScanWindowTest, DeleteCountsTheRemainingDocuments)
{
    writeFile(documents() + "A.jpg", encoded(kz::test::markedPage(4, 4), "JPG"));
    writeFile(documents() + "B.bmp", encoded(kz::test::markedPage(4, 4), "BMP"));
    auto window = openWindow();
    // The title shows no count at first; it appears once a document has been deleted.
    EXPECT_EQ(window->GroupBox2->title(), QStringLiteral("Vorhandene Dokumente"));
    choose(*window, QStringLiteral("A.jpg"));
    dialogs.answers = {kz::ui::Answer::Yes};
    window->Button5Click();
    EXPECT_TRUE(dialogs.messages.back().text.contains(QStringLiteral("> A.jpg <")));
    EXPECT_EQ(window->GroupBox2->title(), QStringLiteral("1 Dokument"));
    choose(*window, QStringLiteral("B.bmp"));
    // Each delete asks again, so each needs an answer of its own.
    dialogs.answers = {kz::ui::Answer::Yes};
    window->Button5Click();
    EXPECT_EQ(window->GroupBox2->title(), QStringLiteral("0 Dokumente"));
    EXPECT_TRUE(filesBelow(documents()).isEmpty());
}

TEST_F(ScanWindowTest, WithoutSaneTheWindowOpensWithoutScanners)
{
    // Must be set before the window opens, because the scanners are looked up at that point and
    // the message about SANE appears then.
    script.available = false;
    auto window = openWindow();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Die Scanner-Schnittstelle SANE ist nicht installiert."));
    EXPECT_EQ(window->LBSources->count(), 0);
    // The name is valid, so the refusal comes from the missing scanner. No file is created.
    scan(*window, QStringLiteral("Beleg1"));
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral(" Bitte wählen Sie einen anderen Scanner aus.\n"
                                                           "                                            "));
    EXPECT_FALSE(QFileInfo::exists(documents() + "Beleg1.jpg"));
}

} // namespace
