// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_operations.h"

#include "book_files.h"
#include "platform/cp1252.h"
#include "platform/main_window_link.h"
#include "platform/record_file.h"
#include "startup.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kz::datafiles {

namespace rf = kz::recordfile;

// The number in this text is fixed, while bookNameProblem compares with kBookNameMaxLength, so the
// two have to be changed together.
const QString kNameTooLongMessage = QStringLiteral("Es sind nur 20 Zeichen zugelassen.");
const QString kNoNameMessage = QStringLiteral(" Sie müssen Ihrem Kolvanderigbuch zuerst einen \n"
                                              " Namen geben bevor Sie es speichern könnnen.    \n");
const QString kNoExtensionMessage = QStringLiteral(" Sie dürfen keine Dateiendung anfügen.  \n"
                                                   "    Dies wird vom Programm erledigt.  ");
const QString kMarkBookMessage = QStringLiteral(" Bitte markieren Sie ein Kolvanderigbuch.  ");
const QString kActiveBookRenameMessage =
    QStringLiteral(" Das geöffnete Kolvanderigbuch kann nicht umbenannt werden,  \n"
                   " denn seine Dateien sind in Gebrauch.  \n"
                   " Wechseln Sie zuerst zu einem anderen Kolvanderigbuch.  ");

namespace {

const QString kSettingsExtension = QStringLiteral(".Stm");
// Begins with a line break because takeOverSupplierData appends it to its refusals and error
// texts, which then end with the remark that nothing was copied.
const QString kNothingTakenOver = QStringLiteral("\n Es wurden keine Stammdaten übernommen.  ");

// The status and unit texts and every unit and price value in front of the
// supplier's address: what a new book clears and what the take-over copies.
// The two bytes at 82 are padding.
struct ByteRange
{
    int from;
    // Exclusive, so the length is to - from: {84, 160} covers 76 bytes, 84 to 159, and {0, 82}
    // stops just before the padding at 82 and 83.
    int to; // exclusive
};
constexpr ByteRange kUnitsAndPrices[] = {{0, 82}, {84, 160}};

// Works on a copy of the record's bytes and assigns it back in one go. Bytes outside the two
// ranges, the supplier's address among them, keep their values.
void clearUnitsAndPrices(SupplierDataRecord &record)
{
    QByteArray bytes = record.bytes();
    for (const ByteRange r : kUnitsAndPrices)
        std::fill(bytes.begin() + r.from, bytes.begin() + r.to, '\0');
    record.assign(bytes);
}

void copyUnitsAndPrices(const SupplierDataRecord &from, SupplierDataRecord &to)
{
    QByteArray bytes = to.bytes();
    // Each piece is replaced by one of the same length, so the offsets of the second range still
    // hold after the first has been copied.
    for (const ByteRange r : kUnitsAndPrices)
        bytes.replace(r.from, r.to - r.from, from.bytes().mid(r.from, r.to - r.from));
    to.assign(bytes);
}

BookOperationResult told(bool ok, Notice notice, const QString &message)
{
    BookOperationResult r;
    r.ok = ok;
    r.notice = notice;
    r.message = message;
    return r;
}

BookOperationResult refused(const QString &message)
{
    return told(false, Notice::Information, message);
}

BookOperationResult failed(const QString &message)
{
    return told(false, Notice::Error, message);
}

// Turns a plain result into the richer result type of the calling routine. R must derive from
// BookOperationResult; the base part is copied over and the members R adds keep their defaults,
// which is what a refusal before any work needs.
template <typename R> R as(const BookOperationResult &base)
{
    R r;
    static_cast<BookOperationResult &>(r) = base;
    return r;
}

// A name taken from the book list: a file directly in the data folder.
bool isBookFileName(const QString &fileName)
{
    // Tests the text alone, not the disk: a caller that needs the file to exist checks that
    // itself. Refusing both separators keeps dataPath(fileName) from reaching into another folder.
    return !fileName.contains(u'/') && !fileName.contains(u'\\') && matchesBookMask(fileName) &&
           !splitBookFileName(fileName).name.isEmpty();
}

QString quoted(const QString &fileName)
{
    return QStringLiteral("  >  ") + fileName + QStringLiteral("  <  ");
}

// Whether a companion of `name` (".Stm" or a supplier-data extension) also
// belongs to another book of the data folder than `fileName`.
bool companionShared(const QString &name, const QString &fileName, const QString &companionExtension)
{
    for (const QString &other : listBookFiles(fileHelpers().DataFolder)) {
        const BookFileName o = splitBookFileName(other);
        // The book in question does not count as a sharer of its own files, and a book of another
        // name has other companions.
        if (other == fileName || o.name != name)
            continue;
        // The settings file name is built from the book name alone, so one more book of that name,
        // whatever its medium, is enough to make it shared.
        if (companionExtension == kSettingsExtension)
            return true;
        // A supplier file is shared only if the other book's medium uses the same supplier
        // extension. A book whose extension belongs to no medium gives null here and does not
        // count.
        const MediumTraits *m = mediumForExtension(o.extension);
        if (m && m->supplierExtension == companionExtension)
            return true;
    }
    return false;
}

// The active book as it stands now, its companion files read.
ActiveBookChange currentActiveBook()
{
    const auto &s = fileHelpers();
    // The values are given by position, so their order must match the members of ActiveBookChange.
    // The last two, settings and supplier data, start empty and are filled below only when their
    // file could be read.
    ActiveBookChange change{s.ActiveBookName, s.ActiveBookExtension, s.ActiveMedium, s.SupplierDataExtension, {}, {}};
    // An empty name stands for no active book, the state deleteBook sets up; there are no
    // companion files to read then.
    if (!s.ActiveBookName.isEmpty()) {
        BookSettingsRecord settings;
        if (ReadBookSettings(settings).read)
            change.settings = settings;
        SupplierDataRecord supplier;
        if (ReadSupplierData(supplier))
            change.supplierData = supplier;
    }
    return change;
}

// The active book handed to the shell for the options, which are saved then;
// `saved` tells whether they were.
ActiveBookChange announceActiveBook(bool *saved = nullptr)
{
    const ActiveBookChange change = currentActiveBook();
    // The hook has to run before saveOptions, because the shell takes the new book into the
    // options there; the other way round the previous book would be written to disk.
    if (const auto &hook = bookOperationHooks().activeBookChanged)
        hook(change);
    const bool written = [] {
        MainWindowLink *main = mainWindow();
        // Without a main window there are no options to write, and that counts as saved; otherwise
        // switchBook would undo each switch made without one.
        return !main || main->saveOptions();
    }();
    if (saved)
        *saved = written;
    return change;
}

} // namespace

BookOperationHooks &bookOperationHooks()
{
    // Created at the first call and kept for the whole run. The reference lets the shell install
    // its hooks in this one object, which the routines here look up again at each use.
    static BookOperationHooks hooks;
    return hooks;
}

void resetBookOperationHooks()
{
    // Default-made hooks are empty, and the callers test a hook before they call it, so afterwards
    // the notifications are simply skipped.
    bookOperationHooks() = BookOperationHooks{};
}

// Gives the text of the first rule the name breaks, or an empty string when it may be used.
// createBook and renameBook both ask here before they touch a file, so a new rule applies to both.
QString bookNameProblem(const QString &name)
{
    if (name.isEmpty())
        return kNoNameMessage;
    // right(4) returns the whole string when the name is shorter than four characters, so a short
    // name needs no length check first.
    if (mediumForExtension(name.right(4)))
        return kNoExtensionMessage;
    if (name.size() > kBookNameMaxLength)
        return kNameTooLongMessage;
    // Has to come before the test for a leading or trailing dot, which would catch these two names
    // as well but with a less exact text.
    if (name == u"." || name == u"..")
        return QStringLiteral(" Die Namen  >  .  <  und  >  ..  <  sind nicht zugelassen.  ");
    const bool forbidden = std::any_of(name.begin(), name.end(), [](QChar c) {
        return c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control;
    });
    if (forbidden)
        return QStringLiteral(" Der Name darf weder die Zeichen  /  \\  :  \n noch Steuerzeichen enthalten.  ");
    const auto blankOrDot = [](QChar c) { return c.isSpace() || c == u'.'; };
    // front() and back() need a non-empty string, which the first check of this function
    // guarantees.
    if (blankOrDot(name.front()) || blankOrDot(name.back()))
        return QStringLiteral(" Der Name darf nicht mit einem Leerzeichen oder Punkt \n beginnen oder enden.  ");
    if (const qsizetype at = cp1252::firstUnencodable(name); at >= 0) {
        // A character beyond the 16-bit range takes two QChars. Taking both when the first is a
        // high surrogate puts the whole sign into the message instead of half of it.
        const QString sign = name.mid(at, name[at].isHighSurrogate() ? 2 : 1);
        return QStringLiteral(" Das Zeichen  >  %1  <  kann in einem Namen nicht gespeichert werden.  \n"
                              " Bitte wählen Sie einen anderen Namen.  ")
            .arg(sign);
    }
    return {};
}

CreateBookResult createBook(const QString &name, const MediumTraits &medium)
{
    CreateBookResult out;
    if (const QString problem = bookNameProblem(name); !problem.isEmpty())
        return as<CreateBookResult>(refused(problem));

    // The book active so far lends the new one its owner data and, when it
    // is of the same medium, its supplier's address and contract texts;
    // units and prices start empty. Another medium's supplier, tariff and
    // meter number would be wrong here: only the take-over copies data.
    SupplierDataRecord supplier;
    BookSettingsRecord settings;
    // This is the chart form of a book created while no book is active. It is set before
    // ReadBookSettings so that the settings read from the active book can replace it.
    settings.setChartForm(1);
    if (!fileHelpers().ActiveBookName.isEmpty()) {
        const MediumTraits *active = mediumForExtension(fileHelpers().ActiveBookExtension);
        if (active && active->id == medium.id)
            ReadSupplierData(supplier);
        ReadBookSettings(settings);
    }
    clearUnitsAndPrices(supplier);

    const QString bookFile = name + medium.bookExtension;
    const QString settingsFile = name + kSettingsExtension;
    const QString supplierFile = name + medium.supplierExtension;
    // Must be asked before the first write, which would create the file. The answer decides below
    // whether the book file is written, whether photovoltaics supplier data are replaced and which
    // message is given.
    out.existed = rf::exists(dataPath(bookFile));

    // Everything this call creates goes again when a later write fails.
    QStringList created;
    // Returns false after it has removed the files created so far and put the error into out, so
    // the callers just return out. The order is book, settings, supplier data: if the third write
    // fails, the first two go again, provided this call created them.
    const auto write = [&](const QString &file, const QByteArray &bytes) {
        // Has to be known before the write, after which the file exists in either case. A file
        // that was there before never enters the list and so is not removed when a later write
        // fails.
        const bool isNew = !rf::exists(dataPath(file));
        const rf::WriteResult w = rf::writeBytes(dataPath(file), bytes);
        if (!w) {
            for (const QString &f : created)
                QFile::remove(dataPath(f));
            static_cast<BookOperationResult &>(out) =
                failed(QStringLiteral(" Das Kolvanderigbuch") + quoted(bookFile) +
                       QStringLiteral("konnte nicht angelegt werden.  \n ") + w.error);
            return false;
        }
        if (isNew)
            created << file;
        return true;
    };

    if (!out.existed && !write(bookFile, QByteArray()))
        return out;
    // A settings file already present under this name is kept, since a book of the same name and
    // another medium may be using it.
    if (!rf::exists(dataPath(settingsFile)) && !write(settingsFile, settings.bytes()))
        return out;
    // A new photovoltaics book records the data version its supplier data
    // were made with; an existing book keeps the supplier data it has.
    const bool photovoltaics = medium.family == MediumFamily::Photovoltaics;
    // For the other media a supplier file already present is kept, even when the book itself is
    // new. A new photovoltaics book gets a fresh one in its place, so that the version stored in
    // it fits.
    if (!rf::exists(dataPath(supplierFile)) || (photovoltaics && !out.existed)) {
        if (photovoltaics) {
            const std::int32_t version = fileHelpers().DataVersion;
            // A DataVersion of 0 or below is not stored; kDataVersion is used instead.
            supplier.setSupplierDataVersion(version > 0 ? version : kDataVersion);
        }
        if (!write(supplierFile, supplier.bytes()))
            return out;
    }

    // Comes after the last write, so a failed creation leaves the active book as it was. The reads
    // further up also depend on this order: they take their data from the book active until now.
    setActiveBook(name, medium.bookExtension);
    out.book = announceActiveBook();
    out.ok = true;
    // An existing book is no failure: ok stays true, and the notice merely tells the user that it
    // was opened and not created anew.
    if (out.existed) {
        out.notice = Notice::Information;
        out.message = QStringLiteral(" Das Kolvanderigbuch") + quoted(bookFile) +
                      QStringLiteral("ist bereits vorhanden.  \n"
                                     " Es bleibt mit allen Daten erhalten und ist jetzt das aktive Kolvanderigbuch.  ");
    }
    return out;
}

SwitchBookResult switchBook(const QString &fileName)
{
    if (!isBookFileName(fileName))
        return as<SwitchBookResult>(refused(kMarkBookMessage));
    if (!rf::exists(dataPath(fileName)))
        return as<SwitchBookResult>(refused(QStringLiteral(" Das Kolvanderigbuch") + quoted(fileName) +
                                            QStringLiteral("ist nicht mehr vorhanden.  ")));
    const BookFileName book = splitBookFileName(fileName);
    // The arg call binds to the last literal alone, so a %1 that is part of the file name is not
    // replaced by the number.
    if (book.name.size() > kActiveBookNameCapacity)
        return as<SwitchBookResult>(refused(QStringLiteral(" Der Name des Kolvanderigbuchs") + quoted(fileName) +
                                            QStringLiteral("ist länger als %1 Zeichen  \n"
                                                           " und kann nicht aktives Kolvanderigbuch werden.  \n"
                                                           " Bitte geben Sie ihm einen kürzeren Namen.  ")
                                                .arg(kActiveBookNameCapacity)));
    // A copy and not a reference, because setActiveBook changes the shared state in the next step
    // and the old values are needed if the options cannot be saved.
    const FileHelpersState before = fileHelpers();
    setActiveBook(book.name, book.extension);
    SwitchBookResult out;
    bool saved = true;
    out.book = announceActiveBook(&saved);
    if (!saved) {
        // The options on disk still name the book before: so does the run.
        auto &s = fileHelpers();
        s.ActiveBookName = before.ActiveBookName;
        s.ActiveBookExtension = before.ActiveBookExtension;
        s.ActiveMedium = before.ActiveMedium;
        s.SupplierDataExtension = before.SupplierDataExtension;
        out.book = currentActiveBook();
        // The shell has already been told about the new book, so it is told again with the old
        // one; otherwise it would go on with a book that is no longer active.
        if (const auto &hook = bookOperationHooks().activeBookChanged)
            hook(out.book);
        return out;
    }
    out.ok = true;
    return out;
}

TakeOverResult takeOverSupplierData(const QString &fileName)
{
    if (!isBookFileName(fileName))
        return as<TakeOverResult>(refused(kMarkBookMessage));
    const auto &s = fileHelpers();
    const BookFileName book = splitBookFileName(fileName);
    const MediumTraits *active = s.ActiveBookName.isEmpty() ? nullptr : mediumForExtension(s.ActiveBookExtension);
    if (!active)
        return as<TakeOverResult>(refused(QStringLiteral(" Es ist kein Kolvanderigbuch aktiv.  ") + kNothingTakenOver));
    const MediumTraits *source = mediumForExtension(book.extension);
    // Compares the table entries themselves, so both books must be of the same medium. As active
    // is not null here, passing this check also proves that source is not null, which the use of
    // source->supplierExtension below relies on.
    if (source != active) {
        const QString sourceMedium =
            source ? QStringLiteral("zur Energieart ") + source->medium : QStringLiteral("zu keiner Energieart");
        return as<TakeOverResult>(refused(QStringLiteral(" Das Kolvanderigbuch") + quoted(fileName) +
                                          QStringLiteral("gehört ") + sourceMedium +
                                          QStringLiteral(",  \n das aktive Kolvanderigbuch zur Energieart ") +
                                          active->medium + QStringLiteral(".  ") + kNothingTakenOver));
    }

    SupplierDataRecord from;
    switch (readSingleRecord(dataPath(book.name + source->supplierExtension), from)) {
    case SingleRead::Read:
        break;
    case SingleRead::Missing:
        return as<TakeOverResult>(refused(QStringLiteral(" Zum Kolvanderigbuch") + quoted(fileName) +
                                          QStringLiteral("sind keine Stammdaten vorhanden.  ") + kNothingTakenOver));
    case SingleRead::Failed:
        return as<TakeOverResult>(failed(QStringLiteral(" Die Stammdaten des Kolvanderigbuchs") + quoted(fileName) +
                                         QStringLiteral("konnten nicht gelesen werden.  ") + kNothingTakenOver));
    }

    SupplierDataRecord to;
    // The active book's own record is the base: the copy then overwrites bytes 0 to 81 and 84 to
    // 159 and leaves the rest, such as the supplier's address, as read.
    ReadSupplierData(to);
    copyUnitsAndPrices(from, to);
    if (const rf::WriteResult w = WriteSupplierData(to); !w)
        return as<TakeOverResult>(failed(w.error + kNothingTakenOver));
    // Called only after the write has succeeded, so the listeners do not show values that are
    // missing on disk.
    if (const auto &hook = bookOperationHooks().supplierDataWritten)
        hook(to);
    TakeOverResult out;
    out.ok = true;
    out.supplierData = to;
    return out;
}

QString deleteQuestion(const QString &fileName)
{
    return QStringLiteral("Wollen Sie die Datei  >  ") + fileName + QStringLiteral("  <  wirklich  l ö s c h e n  ??");
}

DeleteBookResult deleteBook(const QString &fileName)
{
    if (!isBookFileName(fileName))
        return as<DeleteBookResult>(refused(kMarkBookMessage));
    const BookFileName book = splitBookFileName(fileName);
    QStringList files{fileName};
    // A companion that another book of the same name still uses stays behind. With two books named
    // Haus of different media, deleting one keeps Haus.Stm, and deleting the second removes it
    // too.
    if (!companionShared(book.name, fileName, kSettingsExtension))
        files << book.name + kSettingsExtension;
    if (const MediumTraits *m = mediumForExtension(book.extension);
        m && !companionShared(book.name, fileName, m->supplierExtension))
        files << book.name + m->supplierExtension;

    DeleteBookResult out;
    QStringList kept;
    for (const QString &file : files) {
        // A file that is already gone is neither deleted nor kept, so it does not turn the result
        // into an error.
        if (!rf::exists(dataPath(file)))
            continue;
        if (QFile::remove(dataPath(file)))
            out.deleted << file;
        else
            kept << file;
    }
    out.ok = kept.isEmpty();
    if (!kept.isEmpty()) {
        out.notice = Notice::Error;
        for (const QString &file : kept)
            out.message +=
                QStringLiteral(" Die Datei") + quoted(file) + QStringLiteral("konnte nicht gelöscht werden.  \n");
    }
    // Looks at the disk and not at the list of deleted files: a book file that could not be
    // removed stays active, and one that had vanished earlier is given up as well.
    if (isActiveBook(book) && !rf::exists(dataPath(fileName))) {
        // The empty name has to be set before the announcement, which reads the shared state and
        // would otherwise pass on the deleted book.
        setActiveBook(QString(), QString());
        announceActiveBook();
        out.activeBookDeleted = true;
    }
    return out;
}

BookOperationResult renameBook(const QString &oldFileName, const QString &newName)
{
    if (!isBookFileName(oldFileName) || !rf::exists(dataPath(oldFileName)))
        return refused(kMarkBookMessage);
    const BookFileName old = splitBookFileName(oldFileName);
    if (isActiveBook(old))
        return refused(kMarkBookMessage);
    if (const QString problem = bookNameProblem(newName); !problem.isEmpty())
        return refused(problem);

    struct Move
    {
        QString from;
        QString to;
        bool copy; // another book of the old name still uses the file
    };
    QList<Move> moves{{oldFileName, newName + old.extension, false}};
    QStringList companions;
    if (const MediumTraits *m = mediumForExtension(old.extension))
        companions << m->supplierExtension;
    // The shared settings file goes last, so a failed copy has the most to undo.
    companions << kSettingsExtension;
    // Companions that do not exist are left out. Whether one is shared is settled here, before the
    // first move, while the old names are still in place. A shared one is copied, so the other
    // book keeps its file and the renamed book gets its own.
    for (const QString &extension : companions)
        if (rf::exists(dataPath(old.name + extension)))
            moves.append(
                {old.name + extension, newName + extension, companionShared(old.name, oldFileName, extension)});

    // The targets are checked together before the first move, so a name clash leaves the files
    // untouched. A new name equal to the old one is refused here too, because its target is the
    // book file itself.
    for (const Move &m : moves)
        if (QFileInfo::exists(dataPath(m.to)))
            return refused(QStringLiteral(" Die Datei") + quoted(m.to) + QStringLiteral("ist bereits vorhanden.  \n") +
                           QStringLiteral(" Bitte wählen Sie einen anderen Namen.  "));

    QList<Move> done;
    for (const Move &m : moves) {
        QString error;
        if (m.copy) {
            const auto bytes = rf::readBytes(dataPath(m.from));
            // A file that could not be read is turned into a failed write result, so both failures
            // take the same path to the undo step.
            const rf::WriteResult w = bytes ? rf::writeBytes(dataPath(m.to), *bytes)
                                            : rf::WriteResult{false, QStringLiteral("Die Datei ist nicht lesbar.")};
            if (!w)
                error = w.error;
        } else if (!QFile::rename(dataPath(m.from), dataPath(m.to))) {
            error = QStringLiteral("Die Datei") + quoted(m.from) + QStringLiteral("ließ sich nicht umbenennen.");
        }
        if (!error.isEmpty()) {
            // Goes back from the newest step to the oldest: a copy is removed, since its source
            // never moved, and a renamed file gets its old name back.
            std::for_each(done.rbegin(), done.rend(), [](const Move &d) {
                if (d.copy)
                    QFile::remove(dataPath(d.to));
                else
                    QFile::rename(dataPath(d.to), dataPath(d.from));
            });
            return failed(QStringLiteral(" Das Kolvanderigbuch") + quoted(oldFileName) +
                          QStringLiteral("konnte nicht umbenannt werden; es wurde nichts geändert.  \n ") + error);
        }
        // Entered only after the step has succeeded, so the undo does not touch the target of the
        // step that failed.
        done.append(m);
    }
    return told(true, Notice::None, QString());
}

} // namespace kz::datafiles
