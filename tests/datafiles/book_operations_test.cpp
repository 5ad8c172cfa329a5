// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_test_support.h"

#include "datafiles/book_operations.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kz::datafiles;
using kz::test::settingsFile;
using kz::test::supplierFile;

namespace {

// The pointer is followed without a check, so tests may pass only extensions that belong to a
// medium.
const MediumTraits &medium(const char *extension)
{
    return *mediumForExtension(QString::fromLatin1(extension));
}

const QString kTooLong = QStringLiteral("Es sind nur 20 Zeichen zugelassen.");
// Messages are compared character for character, so the blanks at both ends and the line breaks
// are part of the expected text.
const QString kMarkBook = QStringLiteral(" Bitte markieren Sie ein Kolvanderigbuch.  ");
const QString kNoExtension =
    QStringLiteral(" Sie dürfen keine Dateiendung anfügen.  \n    Dies wird vom Programm erledigt.  ");

// Adds nothing to the base fixture but a name for the tests. The folder, the recorded changes and
// the helpers that set and read the active book come from BookFolderTest.
class BookOperations : public kz::test::BookFolderTest
{
};

// ---- create -----------------------------------------------------------------

TEST_F(BookOperations, CreatesAHeatingBookWithItsCompanionsAndMakesItActive)
{
    // The name is given without an extension; the medium supplies those of the book and of its
    // supplier file.
    const CreateBookResult r = createBook(QStringLiteral("Wohnung"), medium(".Feg"));

    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_FALSE(r.existed);
    EXPECT_EQ(r.notice, Notice::None);
    // The book itself is empty, but its companions are written at full size at once. The supplier
    // file's extension depends on the medium, while .Stm is the same for all media used here.
    EXPECT_EQ(dir.entries(), (QStringList{"Wohnung.Feg", "Wohnung.Stm", "Wohnung.Stz"}));
    EXPECT_EQ(dir.read("Wohnung.Feg").size(), 0);
    EXPECT_EQ(dir.read("Wohnung.Stm").size(), 476);
    EXPECT_EQ(dir.read("Wohnung.Stz").size(), 1976);

    const auto &s = fileHelpers();
    EXPECT_EQ(s.ActiveBookName, "Wohnung");
    EXPECT_EQ(s.ActiveBookExtension, ".Feg");
    EXPECT_EQ(s.ActiveMedium, "Heizung");
    EXPECT_EQ(s.SupplierDataExtension, ".Stz");
    // What the shell stores in the options.
    ASSERT_EQ(changes.size(), 1u);
    // The recorded change must carry the same values as the shared state, because its receiver
    // works from the change.
    EXPECT_EQ(changes[0].name, "Wohnung");
    EXPECT_EQ(changes[0].extension, ".Feg");
    EXPECT_EQ(changes[0].medium, "Heizung");
    EXPECT_EQ(changes[0].supplierExtension, ".Stz");
    // Both companion files were just created, so both can be handed over with the change. A
    // missing file would leave its value empty.
    EXPECT_TRUE(changes[0].settings.has_value());
    EXPECT_TRUE(changes[0].supplierData.has_value());
}

TEST_F(BookOperations, NewBookKeepsTheOwnerAndTheSupplierTextsOfTheSameMediumOnly)
{
    const QByteArray previous = supplierFile("konvertiert", 2, 0.31, "Stadtwerke Nord");
    QByteArray sameMedium = previous; // texts kept, units and prices cleared
    // Clears the bytes 0 to 159 except 82 and 83 and keeps everything from 160 on. These are the
    // same two ranges that a take-over copies, so a new book starts without what can be taken over
    // later.
    for (int i = 0; i < 160; ++i)
        if (i != 82 && i != 83)
            sameMedium[i] = '\0';
    // The active book is an electricity book. A second one inherits the supplier texts, a gas book
    // gets a file of zeros in the same size.
    const struct
    {
        const char *extension;
        const char *supplierFile;
        QByteArray expected;
    } cases[] = {
        {".Seg", "Garage.Sts", sameMedium},
        {".Geg", "Garage.Stg", QByteArray(previous.size(), '\0')}, // the electricity supplier is no gas supplier
    };
    for (const auto &c : cases) {
        // Empties the folder between the cases; otherwise the second one would find the Garage.Stm
        // of the first and keep it instead of making its own.
        for (const QString &file : dir.entries())
            QFile::remove(dir.file(file));
        dir.write("Haus.Seg", {});
        dir.write("Haus.Sts", previous);
        dir.write("Haus.Stm", settingsFile("Erika Muster", 2));
        // The old book has to be active before the call, because a new book takes over data from
        // the active one.
        activate("Haus", ".Seg");

        ASSERT_TRUE(createBook(QStringLiteral("Garage"), medium(c.extension))) << c.extension;

        // Compared as hex text, so that a failure shows which bytes differ.
        EXPECT_EQ(dir.read(c.supplierFile).toHex(' '), c.expected.toHex(' ')) << c.extension;
        // The owner doesn't depend on the medium, so the settings are copied in both cases.
        EXPECT_EQ(dir.read("Garage.Stm"), settingsFile("Erika Muster", 2)) << c.extension;
        EXPECT_EQ(dir.read("Haus.Sts"), previous);
    }
}

TEST_F(BookOperations, AGasBookBesideAnElectricityBookOfTheSameNameSharesItsSettings)
{
    dir.write("Wohnung.Seg", {});
    // A settings file belongs to a book name, not to a medium. Both books named Wohnung therefore
    // use this one file, and creating the second must not overwrite it.
    dir.write("Wohnung.Stm", settingsFile("Erika Muster", 1));
    dir.write("Wohnung.Sts", supplierFile("", 1, 0.3, "Strom AG"));
    activate("Wohnung", ".Seg");

    ASSERT_TRUE(createBook(QStringLiteral("Wohnung"), medium(".Geg")));

    // Only Wohnung.Geg and Wohnung.Stg are new.
    EXPECT_EQ(dir.entries(), (QStringList{"Wohnung.Geg", "Wohnung.Seg", "Wohnung.Stg", "Wohnung.Stm", "Wohnung.Sts"}));
    EXPECT_EQ(dir.read("Wohnung.Stm"), settingsFile("Erika Muster", 1));
    EXPECT_EQ(active(), "Wohnung.Geg");
}

TEST_F(BookOperations, ANewPhotovoltaicsBookRecordsTheDataVersion)
{
    ASSERT_TRUE(createBook(QStringLiteral("Dach"), medium(".Veg")));
    const QByteArray stv = dir.read("Dach.Stv");
    // Checked first, because mid() on a shorter file would just return fewer bytes and hide the
    // real reason.
    ASSERT_EQ(stv.size(), 1976);
    // The number is stored lowest byte first: 0xBF is 191, and 191 + 2 * 256 = 703.
    EXPECT_EQ(stv.mid(1524, 4).toHex(' '), "bf 02 00 00"); // 703
}

TEST_F(BookOperations, AnExistingBookKeepsAllItsFilesAndBecomesActive)
{
    // 2000 bytes are no multiple of the 672-byte record, so the book must be kept whatever it
    // contains.
    const QByteArray records(2 * 1000, 'r');
    for (const char *extension : {".Feg", ".Veg"}) {
        SCOPED_TRACE(extension);
        const MediumTraits &m = medium(extension);
        // Adds the letter of the extension, giving AltF and AltV, so the second round doesn't meet
        // the settings file of the first.
        const QString name = QStringLiteral("Alt") + QString::fromLatin1(extension).mid(1, 1);
        const QByteArray supplier = supplierFile("eigen", 1, 0.42, "Eigener Anbieter");
        dir.write(name + m.bookExtension, records);
        dir.write(name + ".Stm", settingsFile("Eigentümer", 2));
        dir.write(name + m.supplierExtension, supplier);
        // The list grows with each activation, so it is emptied to count only this round's change.
        changes.clear();

        const CreateBookResult r = createBook(name, m);

        ASSERT_TRUE(r.ok);
        // An existing book counts as success, with a notice to inform the user. Callers that need
        // to know whether files were created must look at existed, not at ok.
        EXPECT_TRUE(r.existed);
        EXPECT_EQ(r.notice, Notice::Information);
        EXPECT_EQ(r.message, QStringLiteral(" Das Kolvanderigbuch  >  ") + name + m.bookExtension +
                                 QStringLiteral("  <  ist bereits vorhanden.  \n Es bleibt mit allen Daten erhalten "
                                                "und ist jetzt das aktive Kolvanderigbuch.  "));
        EXPECT_EQ(dir.read(name + m.bookExtension), records);
        EXPECT_EQ(dir.read(name + ".Stm"), settingsFile("Eigentümer", 2));
        EXPECT_EQ(dir.read(name + m.supplierExtension), supplier);
        EXPECT_EQ(active(), name + m.bookExtension);
        // The book becomes active although nothing was written, so this is reported like any other
        // change.
        EXPECT_EQ(changes.size(), 1u);
    }
}

TEST_F(BookOperations, AFailedWriteLeavesNoHalfCreatedBook)
{
    dir.write("Haus.Seg", {});
    activate("Haus", ".Seg");
    // Only the supplier file fails. The book and the settings can be written, so the test shows
    // whether createBook() removes what it has already made.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith("Wohnung.Stz"); });

    const CreateBookResult r = createBook(QStringLiteral("Wohnung"), medium(".Feg"));

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.notice, Notice::Error);
    EXPECT_TRUE(r.message.startsWith(" Das Kolvanderigbuch  >  Wohnung.Feg  <  konnte nicht angelegt werden."));
    EXPECT_EQ(dir.entries(), QStringList{"Haus.Seg"});
    // The old book stays active and no change is reported, so a new book may become active only
    // once its files are complete.
    EXPECT_EQ(active(), "Haus.Seg");
    EXPECT_TRUE(changes.empty());
}

// ---- book names -------------------------------------------------------------

TEST_F(BookOperations, ANameOfTwentyCharactersIsTakenATwentyFirstIsNot)
{
    EXPECT_EQ(bookNameProblem(QString(21, u'x')), kTooLong);
    // createBook() checks the name itself and doesn't rely on the caller having asked
    // bookNameProblem() before.
    const CreateBookResult refusedName = createBook(QString(21, u'x'), medium(".Seg"));
    EXPECT_FALSE(refusedName.ok);
    EXPECT_EQ(refusedName.notice, Notice::Information);
    EXPECT_EQ(refusedName.message, kTooLong);
    // Has to stand before the next call, which does create files.
    EXPECT_TRUE(dir.entries().isEmpty());

    EXPECT_TRUE(createBook(QString(20, u'x'), medium(".Seg")));
    EXPECT_TRUE(dir.exists(QString(20, u'x') + ".Seg"));
}

TEST_F(BookOperations, UnsafeNamesAreRefusedBeforeAnythingIsWritten)
{
    const QString separators =
        QStringLiteral(" Der Name darf weder die Zeichen  /  \\  :  \n noch Steuerzeichen enthalten.  ");
    const QString ends =
        QStringLiteral(" Der Name darf nicht mit einem Leerzeichen oder Punkt \n beginnen oder enden.  ");
    const QString dots = QStringLiteral(" Die Namen  >  .  <  und  >  ..  <  sind nicht zugelassen.  ");
    // Some names break two rules, and the expected text fixes which one is reported. "../Haus"
    // also starts with a dot but gets the message about separators; ".." gets its own message and
    // not the one about the ends. Extensions are recognised in either case, as "Haus.peg" shows.
    // The emoji takes two UTF-16 units and must be quoted whole.
    const struct
    {
        QString name;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral(" Sie müssen Ihrem Kolvanderigbuch zuerst einen \n"
                                   " Namen geben bevor Sie es speichern könnnen.    \n")},
        {"../Haus", separators},
        {"Haus/Keller", separators},
        {"Haus\\Keller", separators},
        {"C:Haus", separators},
        {"Haus\tKeller", separators},
        {QStringLiteral("Haus") + QChar(0x85), separators},
        {".", dots},
        {"..", dots},
        {" Haus", ends},
        {"Haus ", ends},
        {".Haus", ends},
        {"Haus.", ends},
        {"Haus.peg", kNoExtension},
        {"Haus.Seg", kNoExtension},
        {QStringLiteral("Haus Ω"), QStringLiteral(" Das Zeichen  >  Ω  <  kann in einem Namen nicht gespeichert "
                                                  "werden.  \n Bitte wählen Sie einen anderen Namen.  ")},
        {QStringLiteral("Haus 😀"), QStringLiteral(" Das Zeichen  >  😀  <  kann in einem Namen nicht gespeichert "
                                                  "werden.  \n Bitte wählen Sie einen anderen Namen.  ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The check alone and the attempt to create must give the same text, so a dialog can warn
        // early without contradicting the later result.
        EXPECT_EQ(bookNameProblem(c.name), c.message);
        const CreateBookResult r = createBook(c.name, medium(".Seg"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_TRUE(dir.entries().isEmpty());
    EXPECT_TRUE(changes.empty());

    // Blanks and dots are allowed inside a name, and so are umlauts and the euro sign. "a.b"
    // passes because .b is no book extension. An empty answer means that the name can be used.
    for (const QString name : {"Haus 2", "Müllers Öl-Tank", "a.b", "Kosten €"})
        EXPECT_EQ(bookNameProblem(name), QString()) << name.toStdString();
}

// ---- switch -----------------------------------------------------------------

TEST_F(BookOperations, SwitchingTakesMediumAndSupplierExtensionFromTheTable)
{
    // Keller has settings but no supplier file, haus.seg has neither and is spelled in lower case.
    // Switching must cope with both.
    dir.write("Keller.Aeg", {});
    dir.write("haus.seg", {});
    dir.write("Keller.Stm", settingsFile("Keller", 2));

    ASSERT_TRUE(switchBook("Keller.Aeg"));
    EXPECT_EQ(fileHelpers().SupplierDataExtension, ".Sta");
    EXPECT_EQ(fileHelpers().ActiveMedium, "Abwasser");
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_TRUE(changes[0].settings.has_value());
    EXPECT_EQ(changes[0].settings->ownerName(), "Keller");
    // A companion file that doesn't exist leaves its value unset and doesn't make the switch fail.
    EXPECT_FALSE(changes[0].supplierData.has_value());

    ASSERT_TRUE(switchBook("haus.seg"));
    // The active name keeps the spelling of the file, while the supplier extension comes out as
    // .Sts with a capital letter.
    EXPECT_EQ(active(), "haus.seg");
    EXPECT_EQ(fileHelpers().SupplierDataExtension, ".Sts");
    EXPECT_EQ(fileHelpers().ActiveMedium, "Strom");
}

TEST_F(BookOperations, ABookThatVanishedIsNotSwitchedTo)
{
    dir.write("Haus.Seg", {});
    activate("Haus", ".Seg");
    // Weg.Geg was not written, as if it had been removed after the user saw it in a list. The
    // check comes before the switch, so Haus.Seg stays active and no change is reported.
    const SwitchBookResult r = switchBook("Weg.Geg");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, " Das Kolvanderigbuch  >  Weg.Geg  <  ist nicht mehr vorhanden.  ");
    EXPECT_EQ(active(), "Haus.Seg");
    EXPECT_TRUE(changes.empty());
}

// ---- take-over --------------------------------------------------------------

class TakeOver : public kz::test::BookFolderTest
{
protected:
    // The base class has to set up first, because the lines after it already write into its folder
    // and activate a book.
    void SetUp() override
    {
        BookFolderTest::SetUp();
        dir.write("Neu.Geg", {});
        dir.write("Neu.Stg", mine);
        activate("Neu", ".Geg");
    }
    // Holds zero units and prices but a supplier name, so copied parts and kept parts can be told
    // apart. As a member it is initialised with the fixture object, before SetUp() writes it.
    const QByteArray mine = supplierFile("", 0, 0.0, "Neu GmbH");
};

TEST_F(TakeOver, CopiesUnitsAndPricesOfABookOfTheSameMedium)
{
    const QByteArray theirs = supplierFile("konvertiert", 2, 0.0871, "Alt AG");
    dir.write("Alt.Geg", {});
    dir.write("Alt.Stg", theirs);

    const TakeOverResult r = takeOverSupplierData("Alt.Geg");

    ASSERT_TRUE(r.ok) << r.message.toStdString();
    QByteArray expected = mine;
    // Expected are the other book's bytes 0 to 81 and 84 to 159 (84 + 76 = 160). Bytes 82 and 83
    // and everything from 160 on stay the active book's own, among them the supplier name.
    expected.replace(0, 82, theirs.left(82));
    expected.replace(84, 76, theirs.mid(84, 76));
    EXPECT_EQ(dir.read("Neu.Stg").toHex(' '), expected.toHex(' '));
    EXPECT_EQ(r.supplierData.supplierName(), "Neu GmbH");
    // One take-over reports one write of supplier data, and the active book stays the same.
    EXPECT_EQ(supplierWrites, 1);
    EXPECT_EQ(active(), "Neu.Geg");
}

TEST_F(TakeOver, CopiesNothingFromAnotherMediumOrAMissingFile)
{
    // The electricity book even has a file of the gas extension: it is not its own.
    dir.write("Strom.Seg", {});
    dir.write("Strom.Sts", supplierFile("", 1, 0.3, "Strom AG"));
    dir.write("Strom.Stg", supplierFile("", 1, 0.3, "Strom AG"));
    // A gas book like the active one, but without a Leer.Stg beside it, so the medium fits and
    // only the file is missing.
    dir.write("Leer.Geg", {});
    const struct
    {
        const char *file;
        QString message;
    } cases[] = {
        {"Strom.Seg", QStringLiteral(" Das Kolvanderigbuch  >  Strom.Seg  <  gehört zur Energieart Strom,  \n"
                                     " das aktive Kolvanderigbuch zur Energieart Gas.  \n"
                                     " Es wurden keine Stammdaten übernommen.  ")},
        {"Leer.Geg", QStringLiteral(" Zum Kolvanderigbuch  >  Leer.Geg  <  sind keine Stammdaten vorhanden.  \n"
                                    " Es wurden keine Stammdaten übernommen.  ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const TakeOverResult r = takeOverSupplierData(QString::fromLatin1(c.file));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.notice, Notice::Information);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(dir.read("Neu.Stg"), mine);
    }
    // Covers both cases together: a refused take-over must not report a write either.
    EXPECT_EQ(supplierWrites, 0);
}

// ---- delete -----------------------------------------------------------------

TEST_F(BookOperations, DeletingOneOfTwoBooksOfANameKeepsTheSharedSettings)
{
    // One letter of content is enough, because deleting goes by the file names.
    for (const char *file : {"Wohnung.Seg", "Wohnung.Sts", "Wohnung.Geg", "Wohnung.Stg", "Wohnung.Stm"})
        dir.write(file, "x");
    activate("Wohnung", ".Seg");

    EXPECT_EQ(deleteQuestion("Wohnung.Geg"), "Wollen Sie die Datei  >  Wohnung.Geg  <  wirklich  l ö s c h e n  ??");
    const DeleteBookResult r = deleteBook("Wohnung.Geg");

    EXPECT_TRUE(r.ok);
    // Wohnung.Stm is not among the deleted files: Wohnung.Seg still exists and needs it.
    EXPECT_EQ(r.deleted, (QStringList{"Wohnung.Geg", "Wohnung.Stg"}));
    EXPECT_EQ(dir.entries(), (QStringList{"Wohnung.Seg", "Wohnung.Stm", "Wohnung.Sts"}));
    // The active book is Wohnung.Seg: same name, other extension.
    EXPECT_FALSE(r.activeBookDeleted);
    EXPECT_EQ(active(), "Wohnung.Seg");
    EXPECT_TRUE(changes.empty());
}

TEST_F(BookOperations, DeletingTheActiveBookLeavesNoneActive)
{
    // Here no second book is named Wohnung, so the settings file has to go along with the book.
    // Garten.Weg shows that other names are left alone.
    for (const char *file : {"Wohnung.Seg", "Wohnung.Sts", "Wohnung.Stm", "Garten.Weg"})
        dir.write(file, "x");
    activate("Wohnung", ".Seg");

    const DeleteBookResult r = deleteBook("Wohnung.Seg");

    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.activeBookDeleted);
    EXPECT_EQ(dir.entries(), QStringList{"Garten.Weg"});
    // No other book is made active in its place, although Garten.Weg would be there. The name
    // becomes empty, and that is reported as one change.
    EXPECT_EQ(fileHelpers().ActiveBookName, QString());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, QString());
}

// ---- rename -----------------------------------------------------------------

TEST_F(BookOperations, RenamingCarriesTheCompanionFilesAlong)
{
    // Each file has its own content, so the test can see that a file was moved with its data and
    // not made anew.
    dir.write("Keller.Aeg", "book");
    dir.write("Keller.Sta", "supplier");
    dir.write("Keller.Stm", "settings");

    // The new name comes without an extension; each file keeps its own. No other book is called
    // Keller, so the settings are moved and no Keller.Stm stays behind.
    const BookOperationResult r = renameBook("Keller.Aeg", "Garten");

    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(dir.entries(), (QStringList{"Garten.Aeg", "Garten.Sta", "Garten.Stm"}));
    EXPECT_EQ(dir.read("Garten.Sta"), "supplier");
}

// Two books named Haus share one Haus.Stm, and the electricity book is active. Renaming the gas
// book must therefore not take the settings away from the other one.
class RenameShared : public kz::test::BookFolderTest
{
protected:
    void SetUp() override
    {
        BookFolderTest::SetUp();
        // Each file contains its own name, so after a rename its content still tells where it came
        // from.
        for (const char *file : {"Haus.Seg", "Haus.Sts", "Haus.Geg", "Haus.Stg"})
            dir.write(file, file);
        dir.write("Haus.Stm", settingsFile("Erika Muster", 1));
        activate("Haus", ".Seg");
        // Taken last, when all files exist, so that it can serve as the state a refused or failed
        // rename must leave.
        before = dir.entries();
    }
    QStringList before;
};

TEST_F(RenameShared, TheSettingsOfANameStillInUseAreCopied)
{
    ASSERT_TRUE(renameBook("Haus.Geg", "Laube"));
    // Five files become six: the gas book and its supplier file are renamed, while Haus.Stm stays
    // and is copied to Laube.Stm.
    EXPECT_EQ(dir.entries(), (QStringList{"Haus.Seg", "Haus.Stm", "Haus.Sts", "Laube.Geg", "Laube.Stg", "Laube.Stm"}));
    EXPECT_EQ(dir.read("Laube.Stm"), settingsFile("Erika Muster", 1));
    EXPECT_EQ(dir.read("Laube.Stg"), "Haus.Stg");
    EXPECT_EQ(active(), "Haus.Seg");
}

TEST_F(RenameShared, RefusalsChangeNothing)
{
    // There is no book Hof.Geg, only a supplier file of that name. A rename must check the
    // companions as well, or it would overwrite this one. The list is then taken again because it
    // has grown by a file.
    dir.write("Hof.Stg", "other");
    before = dir.entries();
    // The active book can't be renamed and gets the same text as an empty selection. Renaming a
    // book to its present name is refused like any other name in use.
    const struct
    {
        const char *file;
        const char *newName;
        QString message;
    } cases[] = {
        {"Haus.Seg", "Laube", kMarkBook}, // the active book
        {"", "Laube", kMarkBook},
        {"Haus.Geg", "Laube.peg", kNoExtension},
        {"Haus.Geg", "Laube ",
         QStringLiteral(" Der Name darf nicht mit einem Leerzeichen oder Punkt \n beginnen oder "
                        "enden.  ")},
        {"Haus.Geg", "Hof",
         QStringLiteral(" Die Datei  >  Hof.Stg  <  ist bereits vorhanden.  \n"
                        " Bitte wählen Sie einen anderen Namen.  ")},
        {"Haus.Geg", "Haus",
         QStringLiteral(" Die Datei  >  Haus.Geg  <  ist bereits vorhanden.  \n"
                        " Bitte wählen Sie einen anderen Namen.  ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.newName);
        const BookOperationResult r = renameBook(QString::fromLatin1(c.file), QString::fromLatin1(c.newName));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.notice, Notice::Information);
        EXPECT_EQ(r.message, c.message);
        // Checked after each case, so a refusal that moved only one of the files would be noticed
        // with the case that did it.
        EXPECT_EQ(dir.entries(), before);
    }
}

TEST_F(RenameShared, AFailedCopyUndoesTheRenamesDoneBeforeIt)
{
    // Laube.Stm has to be written as a copy because Haus.Seg still needs the original. Its failure
    // comes after the book and its supplier file were renamed, so both have to be renamed back.
    kz::recordfile::setWriteFaultHook([](const QString &path) { return path.endsWith("Laube.Stm"); });

    const BookOperationResult r = renameBook("Haus.Geg", "Laube");

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.notice, Notice::Error);
    EXPECT_TRUE(r.message.startsWith(" Das Kolvanderigbuch  >  Haus.Geg  <  konnte nicht umbenannt werden; es wurde "
                                     "nichts geändert.  \n"));
    EXPECT_EQ(dir.entries(), before);
    // The list of names alone would not show a mix-up, so the content is checked too.
    EXPECT_EQ(dir.read("Haus.Stg"), "Haus.Stg");
}

} // namespace
