// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/restore_logic.h"

#include "datafiles/medium_table.h"
#include "household/backup_logic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kz::household {

namespace {

const QString kDocumentsFolderName = QStringLiteral("Dokumente");
const QString kBackgroundsFolderName = QStringLiteral("Hintergrund");

QString lastComponent(const QString &folder)
{
    QString path = QDir::fromNativeSeparators(folder).trimmed();
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1).trimmed();
}

bool hasSuffix(const QString &name, const QString &suffix)
{
    return name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
}

QString failed(const QString &what, const QString &path)
{
    return QStringLiteral("  %1  \n  %2\n  Die Wiederherstellung wurde abgebrochen.  ")
        .arg(what, QDir::toNativeSeparators(path));
}

// Streams the file into its target through a temporary file and a rename.
bool copyThroughSave(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    while (!(chunk = source.read(1 << 20)).isEmpty())
        if (target.write(chunk) != chunk.size())
            return false;
    return source.error() == QFileDevice::NoError && target.commit();
}

// The first free name of the safety copy: "name", then "name.1", ...
QString freeSafetyName(const QString &folder, const QString &name)
{
    QString candidate = folder + name;
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = folder + name + u'.' + QString::number(n);
    return candidate;
}

} // namespace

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

bool isRestorableFile(const QString &fileName, RestoreFolderKind kind)
{
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName.startsWith(u'.'))
        return false;
    switch (kind) {
    case RestoreFolderKind::Documents:
        return hasSuffix(fileName, QStringLiteral(".jpg")) || hasSuffix(fileName, QStringLiteral(".bmp"));
    case RestoreFolderKind::Backgrounds:
        return hasSuffix(fileName, QStringLiteral(".bmp"));
    case RestoreFolderKind::Program:
        break;
    }
    for (const QString &fixed : fixedDataFileNames())
        if (fileName.compare(fixed, Qt::CaseInsensitive) == 0)
            return true;
    for (const QString &extension : dataFileExtensions())
        if (hasSuffix(fileName, extension))
            return true;
    return false;
}

QStringList restorableFiles(const QString &folder)
{
    const RestoreFolderKind kind = restoreFolderKind(folder);
    QStringList names;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries)
        if (!entry.isSymLink() && isRestorableFile(entry.fileName(), kind))
            names << entry.fileName();
    return names;
}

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

QString safetyFolder(const QString &dataFolder, const QDate &date)
{
    QString data = QDir::fromNativeSeparators(dataFolder);
    if (!data.endsWith(u'/'))
        data += u'/';
    return data + QStringLiteral("Wiederherstellung_") + backupDateText(date) + u'/';
}

RestoreResult restoreFiles(const QString &sourceFolder, const QStringList &names, const QString &targetFolder,
                           const QString &dataFolder, const QDate &date,
                           const std::function<void(const QString &, const QString &)> &before)
{
    RestoreResult result;
    const QString data = canonicalPath(dataFolder);
    const QString target = canonicalPath(targetFolder);
    if (!liesIn(target, data)) {
        result.ok = false;
        result.message = failed(QStringLiteral("Das Zielverzeichnis liegt nicht im Programmverzeichnis:"), target);
        return result;
    }
    if (!QDir().mkpath(target) || !QFileInfo(target).isDir()) {
        result.ok = false;
        result.message = failed(QStringLiteral("Das Zielverzeichnis kann nicht angelegt werden:"), target);
        return result;
    }
    const RestoreFolderKind kind = restoreFolderKind(sourceFolder);
    const QString subFolder = target == data ? QString() : target.mid(data.size() + 1) + u'/';
    const QString safety = safetyFolder(data, date) + subFolder;
    QString source = QDir::fromNativeSeparators(sourceFolder);
    if (!source.endsWith(u'/'))
        source += u'/';

    for (const QString &name : names) {
        const QString from = source + name;
        const QString to = target + u'/' + name;
        const QFileInfo fromInfo(from);
        if (!isRestorableFile(name, kind) || !fromInfo.isFile() || fromInfo.isSymLink()) {
            result.ok = false;
            result.message = failed(QStringLiteral("Diese Datei ist keine Datendatei des Programms:"), from);
            return result;
        }
        if (before)
            before(from, to);
        if (QFileInfo::exists(to)) {
            if (!QDir().mkpath(safety) || !QFile::copy(to, freeSafetyName(safety, name))) {
                result.ok = false;
                result.message =
                    failed(QStringLiteral("Die Sicherheitskopie dieser Datei konnte nicht angelegt werden:"), to);
                return result;
            }
        }
        if (!copyThroughSave(from, to)) {
            result.ok = false;
            result.message = failed(QStringLiteral("Diese Datei konnte nicht wiederhergestellt werden:"), from);
            return result;
        }
        ++result.copied;
    }
    return result;
}

} // namespace kz::household
