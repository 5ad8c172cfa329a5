// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/restore_logic.h"

#include "datafiles/medium_table.h"
#include "household/backup_logic.h"

#include "platform/record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace kz::household {

namespace {

// Copies chosen data files from a backup folder into the program folder or one of its two picture
// folders, as one set. restoreFiles stages each file beside its target, keeps safety copies of the
// files it will replace, syncs the disk, writes a journal and only then renames the staged files
// into place. The journal marks the point of no return: finishInterruptedRestore completes the
// renames when it finds one and otherwise deletes the staged copies. Both pass names through
// isRestorableFile, so a user's choice and a journal line obey the same rules.
const QString kDocumentsFolderName = QStringLiteral("Dokumente");
const QString kBackgroundsFolderName = QStringLiteral("Hintergrund");
// Appended to the full target name, so the staged file lies in the target's own folder and a plain
// rename can move it into place.
const QString kStagedSuffix = QStringLiteral(".wiederherstellen");

std::function<void()> g_beforeRename;

// Trailing slashes go first, so "/sicherung/Dokumente/" gives "Dokumente" and not an empty name. A
// path of slashes alone does give an empty name, which counts as the program folder.
QString lastComponent(const QString &folder)
{
    QString path = QDir::fromNativeSeparators(folder).trimmed();
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1).trimmed();
}

// The size test refuses a name that is nothing but the suffix.
bool hasSuffix(const QString &name, const QString &suffix)
{
    return name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
}

// The text promises that no file was replaced, so use it only while the targets are untouched or
// after the renamed ones were rolled back.
QString failed(const QString &what, const QString &path, const QString &cause = {})
{
    // One arg call with all three strings fills the places in a single pass, so a "%2" inside a
    // path is not taken for a placeholder.
    return QStringLiteral("  %1  \n  %2\n%3  Die Wiederherstellung wurde abgebrochen, keine Datei wurde ersetzt.  ")
        .arg(what, QDir::toNativeSeparators(path),
             cause.isEmpty() ? QString() : QStringLiteral("  ") + cause + QStringLiteral("  \n"));
}

QString causeOf(int error, const QString &path)
{
    return kz::recordfile::writeCauseText(kz::recordfile::writeCauseOfErrno(error, path));
}

// The last line of a record-file message is its cause.
QString causeOf(const kz::recordfile::WriteResult &written)
{
    return written.cause();
}

// POSIX rename replaces an existing target in one step, whereas QFile::rename refuses to
// overwrite. It also leaves the reason of a failure in errno, which restoreFiles reads.
bool renameFile(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The numbered safety copies in `folder` that a new copy pushes out of the
// ring ("name.4" and beyond), by name; listed once for a whole set of files.
QHash<QString, QStringList> copiesBeyondRing(const QString &folder)
{
    QHash<QString, QStringList> beyond;
    for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const qsizetype dot = entry.lastIndexOf(u'.');
        bool number = false;
        const int n = entry.mid(dot + 1).toInt(&number);
        // With five copies the numbers end at .4, and the shift of .3 needs that name.
        // "Daten.cfg.4" is therefore filed under "Daten.cfg", while "Daten.cfg.3" stays and
        // "Daten.cfg" has no number at its end.
        if (dot > 0 && number && n >= kSafetyCopies - 1)
            beyond[entry.left(dot)] << entry;
    }
    return beyond;
}

// "name" is the newest safety copy, "name.1" to "name.4" the older ones; the
// oldest goes, as do the numbered copies of earlier versions beyond them.
void makeRoomForSafetyCopy(const QString &folder, const QString &name, const QStringList &beyondRing)
{
    const QDir dir(folder);
    for (const QString &entry : beyondRing)
        QFile::remove(dir.filePath(entry));
    // Goes from the oldest down, .3 to .4, then .2 to .3, then .1 to .2, so each rename lands on a
    // name just vacated. Counting upwards would overwrite the older copies. A gap in the ring only
    // makes its rename fail, which is ignored.
    for (int n = kSafetyCopies - 2; n >= 1; --n)
        renameFile(dir.filePath(name + u'.' + QString::number(n)), dir.filePath(name + u'.' + QString::number(n + 1)));
    // Frees the plain name; the link made in keepSafetyCopy fails when its new name already
    // exists.
    renameFile(dir.filePath(name), dir.filePath(name + QStringLiteral(".1")));
}

// The safety copy shares the file's data (a second name for it); where the
// folder cannot hold one, it is a copy.
kz::recordfile::WriteResult keepSafetyCopy(const QString &file, const QString &copy)
{
    // A second name is enough because the restore replaces the target by a rename and does not
    // write into it: the old data lives on under the safety name.
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(copy).constData()) == 0)
        return {};
    return kz::recordfile::copyToNewFile(file, copy);
}

const QString kJournalName = QStringLiteral(".kolvanderig-wiederherstellung");
// A journal that does not start with this line is not acted on at the next start.
const QByteArray kJournalHead = QByteArrayLiteral("Kolvanderig-Zentrix Wiederherstellung\n");

QString withSlash(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Staged copies in the program folder and its picture folders.
void removeStagedCopies(const QString &data)
{
    // The folder passed in must end with a slash, since file names and sub-folders are appended to
    // it directly.
    for (const QString &folder : {data, data + kDocumentsFolderName + u'/', data + kBackgroundsFolderName + u'/'})
        for (const QString &name :
             QDir(folder).entryList({u'*' + kStagedSuffix}, QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(folder + name);
    for (const QString &name : QDir(data).entryList({kJournalName + u'*'}, QDir::Files | QDir::Hidden))
        QFile::remove(data + name);
}

} // namespace

// Whatever is not named like a picture folder counts as the program folder, so a dated backup
// folder does too.
RestoreFolderKind restoreFolderKind(const QString &folder)
{
    const QString name = lastComponent(folder);
    if (name.compare(kDocumentsFolderName, Qt::CaseInsensitive) == 0)
        return RestoreFolderKind::Documents;
    if (name.compare(kBackgroundsFolderName, Qt::CaseInsensitive) == 0)
        return RestoreFolderKind::Backgrounds;
    return RestoreFolderKind::Program;
}

const QStringList &fixedDataFileNames()
{
    static const QStringList names = {
        QStringLiteral("Kolvanderig.Kfg"),
        QStringLiteral("Version.ver"),
        QStringLiteral("Datenbild.dtb"),
        QStringLiteral("Daten.cfg"),
        QStringLiteral("Drucker.drk"),
        QStringLiteral("Termin.trm"),
        QStringLiteral("Allgemeine Kosten.kst"),
        QStringLiteral("Energierechner.enr"),
        QStringLiteral("allg_menue.alm"),
        QStringLiteral("Allgemein_druck.ald"),
        QStringLiteral("farben.frb"),
        QStringLiteral("farb.txt"),
        QStringLiteral("Styledat.txt"),
        QStringLiteral("Styledat1.txt"),
        QStringLiteral("Styledat2.txt"),
        QStringLiteral("option.cfg"),
        QStringLiteral("Farb_Schrift.cfg"),
    };
    return names;
}

const QStringList &dataFileExtensions()
{
    // The list is built once, at the first call: two extensions for each entry of the medium
    // table, then the fixed ones.
    static const QStringList extensions = [] {
        QStringList list;
        for (const auto &medium : kz::datafiles::mediumTable())
            list << medium.bookExtension << medium.supplierExtension;
        // Book settings, the gas conversion's copy, the old-format copy, the
        // captions, display settings and print layouts of a medium.
        list << QStringLiteral(".Stm") << QStringLiteral(".old") << QStringLiteral(".alt") << QStringLiteral(".Efk")
             << QStringLiteral(".Ese") << QStringLiteral(".dsp") << QStringLiteral(".Ksd");
        return list;
    }();
    return extensions;
}

// Refuses names that could not be plain entries of a folder, then applies the rule of the folder's
// kind. Callers append an accepted name to a folder path, so neither ".." nor a separator may
// pass. The test for an empty name must stay first, because front() and back() need a character.
// Picture extensions match in any case, program files only in their exact spelling.
bool isRestorableFile(const QString &fileName, RestoreFolderKind kind)
{
    // A name as the program writes it: no separators, no control characters,
    // no blank or dot at either end.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName.startsWith(u'.') ||
        fileName.front().isSpace() || fileName.back().isSpace() ||
        std::any_of(fileName.begin(), fileName.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return false;
    switch (kind) {
    case RestoreFolderKind::Documents:
        return hasSuffix(fileName, QStringLiteral(".jpg")) || hasSuffix(fileName, QStringLiteral(".bmp"));
    case RestoreFolderKind::Backgrounds:
        return hasSuffix(fileName, QStringLiteral(".bmp"));
    case RestoreFolderKind::Program:
        break;
    }
    // Exactly the program's own names: another case or blanks make another file.
    if (fixedDataFileNames().contains(fileName))
        return true;
    for (const QString &extension : dataFileExtensions()) {
        // The length test keeps the base from being empty before back() reads it. "Haus.Stm"
        // leaves "Haus" and passes; "Haus .Stm" and "Haus..Stm" are refused here for the blank or
        // dot before the extension.
        if (fileName.size() <= extension.size() || !fileName.endsWith(extension))
            continue;
        const QString base = fileName.chopped(extension.size());
        if (!base.back().isSpace() && !base.endsWith(u'.'))
            return true;
    }
    return false;
}

QStringList restorableFiles(const QString &folder)
{
    const RestoreFolderKind kind = restoreFolderKind(folder);
    QStringList names;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // QDir::Files also lists links that point to files, so they are left out by hand; restoreFiles
    // would stop the whole set at one.
    for (const QFileInfo &entry : entries)
        if (!entry.isSymLink() && isRestorableFile(entry.fileName(), kind))
            names << entry.fileName();
    return names;
}

// A chosen "/sicherung/dokumente" with the program folder "/daten" gives "/daten/Dokumente/", in
// the program's own spelling.
QString restoreTargetFor(const QString &chosenFolder, const QString &dataFolder)
{
    QString data = QDir::fromNativeSeparators(dataFolder);
    if (!data.endsWith(u'/'))
        data += u'/';
    switch (restoreFolderKind(chosenFolder)) {
    case RestoreFolderKind::Documents:
        return data + kDocumentsFolderName + u'/';
    case RestoreFolderKind::Backgrounds:
        return data + kBackgroundsFolderName + u'/';
    case RestoreFolderKind::Program:
        break;
    }
    return data;
}

// The name depends only on the day, so several restores on one day share a folder and its ring of
// copies.
QString safetyFolder(const QString &dataFolder, const QDate &date)
{
    QString data = QDir::fromNativeSeparators(dataFolder);
    if (!data.endsWith(u'/'))
        data += u'/';
    return data + QStringLiteral("Wiederherstellung_") + backupDateText(date) + u'/';
}

// All names are checked before the first copy, so one bad name stops the restore before any file
// is staged. A failure before the renames leaves the targets as they were; a failed rename starts
// the rollback below.
RestoreResult restoreFiles(const QString &sourceFolder, const QStringList &names, const QString &targetFolder,
                           const QString &dataFolder, const QDate &date,
                           const std::function<void(const QString &, const QString &)> &before)
{
    RestoreResult result;
    result.ok = false;
    const QString data = canonicalPath(dataFolder);
    const QString target = canonicalPath(targetFolder);
    if (!liesIn(target, data)) {
        result.message = failed(QStringLiteral("Das Zielverzeichnis liegt nicht im Programmverzeichnis:"), target);
        return result;
    }
    if (!QDir().mkpath(target) || !QFileInfo(target).isDir()) {
        result.message = failed(QStringLiteral("Das Zielverzeichnis kann nicht angelegt werden:"), target,
                                causeOf(QFileInfo::exists(target) ? EEXIST : errno, target));
        return result;
    }
    // The kind comes from the source folder's name, not from the target. The two agree when the
    // target was obtained from restoreTargetFor with the same source.
    const RestoreFolderKind kind = restoreFolderKind(sourceFolder);
    // For "/daten" and "/daten/Dokumente" this is "Dokumente/", for the program folder itself it
    // is empty. The safety folder, the journal and the result all use this relative form.
    const QString subFolder = target == data ? QString() : target.mid(data.size() + 1) + u'/';
    const QString safety = safetyFolder(data, date) + subFolder;
    const QString source = withSlash(sourceFolder);

    struct Item
    {
        QString name, from, to, staged;
        // Noted before anything changes; it decides whether a safety copy is made and whether a
        // rollback restores the old file or deletes the new one.
        bool existed = false;
        bool renamed = false;
    };
    QList<Item> items;
    QSet<QString> chosen;
    for (const QString &name : names) {
        Item item{name, source + name, target + u'/' + name, target + u'/' + name + kStagedSuffix};
        const QFileInfo fromInfo(item.from);
        if (!isRestorableFile(name, kind)) {
            result.message = failed(QStringLiteral("Diese Datei ist keine Datendatei des Programms:"), item.from);
            return result;
        }
        // isFile() follows links, so a link to a regular file needs its own test.
        if (!fromInfo.isFile() || fromInfo.isSymLink()) {
            result.message = failed(QStringLiteral("Diese Datei ist keine gewöhnliche Datei:"), item.from);
            return result;
        }
        const QFileInfo toInfo(item.to);
        if (toInfo.exists() && (!toInfo.isFile() || toInfo.isSymLink())) {
            result.message =
                failed(QStringLiteral("An der Stelle dieser Datei steht keine gewöhnliche Datei:"), item.to);
            return result;
        }
        item.existed = toInfo.exists();
        // A name given twice is handled once. A second item would find its staged file already
        // renamed away, and that failure would roll back the whole set.
        if (!chosen.contains(name)) {
            chosen.insert(name);
            items << item;
        }
    }
    // Used for each failure once staging has begun; removing a staged file that does not exist yet
    // does no harm.
    const auto dropStaged = [&items] {
        for (const Item &item : items)
            QFile::remove(item.staged);
    };

    // Every file is copied beside its target first; nothing is replaced yet.
    for (const Item &item : items) {
        if (before)
            before(item.from, item.to);
        // Clears a staged copy left by an earlier run, so the new copy starts on a free name.
        QFile::remove(item.staged);
        if (const auto copied = kz::recordfile::copyToNewFile(item.from, item.staged); !copied) {
            dropStaged();
            result.message = failed(QStringLiteral("Diese Datei konnte nicht wiederhergestellt werden:"), item.from,
                                    causeOf(copied));
            return result;
        }
    }
    // A set made up of new files only needs no safety folder, so none is created.
    const bool replacesAny = std::any_of(items.cbegin(), items.cend(), [](const Item &i) { return i.existed; });
    if (replacesAny && !QDir().mkpath(safety)) {
        dropStaged();
        result.message = failed(QStringLiteral("Der Ordner der Sicherheitskopien kann nicht angelegt werden:"), safety,
                                causeOf(errno, safety));
        return result;
    }
    const QHash<QString, QStringList> beyondRing =
        replacesAny ? copiesBeyondRing(safety) : QHash<QString, QStringList>();
    for (const Item &item : items) {
        if (!item.existed)
            continue;
        makeRoomForSafetyCopy(safety, item.name, beyondRing.value(item.name));
        if (const auto kept = keepSafetyCopy(item.to, safety + item.name); !kept) {
            dropStaged();
            result.message = failed(QStringLiteral("Die Sicherheitskopie dieser Datei konnte nicht angelegt werden:"),
                                    item.to, causeOf(kept));
            return result;
        }
    }
    // One wait for the disk for all copies; then the journal says the set is
    // complete, so a run cut during the renames is finished at the next start.
    QByteArray journal = kJournalHead;
    // Lines are relative to the program folder, such as "Dokumente/Seite.jpg". A line break can
    // serve as separator because isRestorableFile refuses control characters.
    for (const Item &item : items)
        journal += (subFolder + item.name).toUtf8() + '\n';
    const QString journalPath = data + u'/' + kJournalName;
    // Must come before the journal is written. Otherwise a power cut could leave a journal whose
    // staged files are incomplete, and the next start would rename those into place.
    if (!kz::recordfile::syncFileSystemOf(target)) {
        dropStaged();
        result.message =
            failed(QStringLiteral("Die Dateien konnten nicht gespeichert werden:"), target, causeOf(errno, target));
        return result;
    }
    // Once this is written, a run that is cut off gets completed at the next start; before it, the
    // staged copies would be thrown away.
    if (const auto written = kz::recordfile::writeBytes(journalPath, journal); !written) {
        dropStaged();
        result.message =
            failed(QStringLiteral("Die Wiederherstellung kann nicht vermerkt werden:"), journalPath, causeOf(written));
        return result;
    }
    for (Item &item : items) {
        if (g_beforeRename)
            g_beforeRename();
        if (renameFile(item.staged, item.to)) {
            item.renamed = true;
            continue;
        }
        // Read before the rollback, whose own system calls may change errno.
        const QString cause = causeOf(errno, item.to);
        // The files renamed so far get their earlier contents back.
        for (const Item &done : items) {
            if (!done.renamed)
                continue;
            // A file that was new is deleted. For a replaced one the safety copy is linked to the
            // staged name, free since its rename, and moved over the target, so the safety copy
            // keeps its own name too.
            if (!done.existed)
                QFile::remove(done.to);
            else if (::link(QFile::encodeName(safety + done.name).constData(),
                            QFile::encodeName(done.staged).constData()) == 0)
                renameFile(done.staged, done.to);
        }
        dropStaged();
        QFile::remove(journalPath);
        kz::recordfile::syncFolder(target);
        result.message = failed(QStringLiteral("Diese Datei konnte nicht ersetzt werden:"), item.to, cause);
        return result;
    }
    // The renames must be on disk before the journal goes. If a power cut lost them after the
    // journal was removed, the next start would delete the staged files instead of finishing the
    // set.
    kz::recordfile::syncFolder(target);
    QFile::remove(journalPath);
    result.ok = true;
    // Counts the distinct names, so a name listed twice adds one.
    result.copied = int(items.size());
    for (const Item &item : items)
        result.restored << subFolder + item.name;
    return result;
}

// Passing an empty function switches the hook off again.
void setBeforeRenameHook(std::function<void()> hook)
{
    g_beforeRename = std::move(hook);
}

// Replays the journal by repeating the renames, then clears what is left. With no journal present
// only the clearing takes place.
QStringList finishInterruptedRestore(const QString &dataFolder)
{
    QStringList finished;
    const QString data = withSlash(canonicalPath(dataFolder));
    const auto journal = kz::recordfile::readBytes(data + kJournalName);
    if (journal && journal->startsWith(kJournalHead)) {
        // The journal ends with a line break, so the last part is empty; isRestorableFile refuses
        // it like any other unfit name.
        for (const QByteArray &line : journal->mid(kJournalHead.size()).split('\n')) {
            const QString relative = QString::fromUtf8(line);
            // "Dokumente/Seite.jpg" splits into "Dokumente/" and "Seite.jpg". Without a slash the
            // index is -1, which leaves the folder empty and the whole line as the name.
            const qsizetype slash = relative.lastIndexOf(u'/');
            const QString folder = relative.left(slash + 1);
            const QString name = relative.mid(slash + 1);
            const RestoreFolderKind kind = folder.isEmpty() ? RestoreFolderKind::Program : restoreFolderKind(folder);
            // Accepts only what restoreFiles could have written for these folders: a program file
            // without a folder, or a picture one level down in a picture folder.
            // "Andere/Termin.trm" is skipped because its folder counts as the program kind without
            // being empty.
            if (folder.count(u'/') > 1 || !isRestorableFile(name, kind) ||
                (!folder.isEmpty() && kind == RestoreFolderKind::Program))
                continue;
            // Files renamed before the cut have no staged copy left, so their rename fails and
            // they are missing from the returned list.
            if (renameFile(data + relative + kStagedSuffix, data + relative))
                finished << relative;
        }
        // Puts the renames on disk before removeStagedCopies deletes the journal, for the same
        // reason as in restoreFiles.
        for (const QString &folder : {data, data + kDocumentsFolderName, data + kBackgroundsFolderName})
            kz::recordfile::syncFolder(folder);
    }
    // Without a journal the set was not complete: its copies go, nothing was replaced.
    // The journal goes last, once nothing it names is left to rename.
    removeStagedCopies(data);
    return finished;
}

} // namespace kz::household
