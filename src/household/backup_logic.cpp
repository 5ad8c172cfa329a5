// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/backup_logic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kz::household {

namespace {

std::function<bool(const QString &)> g_copyFault;

constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

BackupResult refused(const QString &message)
{
    BackupResult r;
    r.status = BackupResult::Status::Refused;
    r.message = message;
    return r;
}

bool writeMarker(const QString &folder)
{
    QSaveFile marker(folder + u'/' + kBackupMarker);
    if (!marker.open(QIODevice::WriteOnly))
        return false;
    marker.write("Kolvanderig-Zentrix Datensicherung\n");
    return marker.commit();
}

bool hasMarker(const QString &folder)
{
    const QFileInfo info(folder + u'/' + kBackupMarker);
    return info.isFile() && !info.isSymLink();
}

QString notABackupMessage(const QString &folder)
{
    return QStringLiteral("  Der Ordner\n  %1\n  ist keine Datensicherung dieses Programms und wird nicht überschrieben.  \n"
                          "  Bitte wählen Sie ein anderes Zielverzeichnis.  ")
        .arg(QDir::toNativeSeparators(folder));
}

bool copyTree(const QString &from, const QString &to, const CopyProgressFn &progress, CopyProgress &state,
              BackupResult &result, bool root)
{
    if (!QDir().mkpath(to)) {
        result.status = BackupResult::Status::Failed;
        result.failedFile = to;
        return false;
    }
    const QFileInfoList entries = QDir(from).entryInfoList(kAllEntries, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir()) {
            if (!copyTree(entry.filePath(), target, progress, state, result, false))
                return false;
            continue;
        }
        if (root && entry.fileName() == kBackupMarker)
            continue;
        state.current = entry.filePath();
        const bool fault = g_copyFault && g_copyFault(entry.filePath());
        if (fault || !QFile::copy(entry.filePath(), target)) {
            result.status = BackupResult::Status::Failed;
            result.failedFile = entry.filePath();
            return false;
        }
        ++state.filesDone;
        ++result.files;
        if (progress && !progress(state)) {
            result.status = BackupResult::Status::Cancelled;
            return false;
        }
    }
    return true;
}

} // namespace

QString backupDateText(const QDate &date)
{
    return QStringLiteral("%1_%2_%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString defaultBackupFolder()
{
    return QStringLiteral("~/Kolvanderig Backup/");
}

QString defaultAutoBackupFolder()
{
    return QStringLiteral("~/Kolvanderig-Zentrix_Backup");
}

QString expandHome(const QString &path)
{
    if (path == u'~')
        return QDir::homePath();
    if (path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

QString manualBackupTarget(const QString &fieldText, const QDate &date)
{
    return fieldText + backupDateText(date);
}

QString automaticBackupTarget(const QString &backupFolder, const QDate &date)
{
    return backupFolder + u'_' + backupDateText(date);
}

QString canonicalPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // Resolve the longest part that exists, then add the rest as typed.
    QString existing = clean;
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash < 0) {
            rest = existing + (rest.isEmpty() ? QString() : u'/' + rest);
            existing.clear();
            break;
        }
        const QString name = existing.mid(slash + 1);
        rest = rest.isEmpty() ? name : name + u'/' + rest;
        existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
    }
    QString resolved = existing.isEmpty() ? QString() : QFileInfo(existing).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = existing;
    if (rest.isEmpty())
        return withoutTrailingSeparator(resolved);
    return withoutTrailingSeparator(resolved.endsWith(u'/') ? resolved + rest : resolved + u'/' + rest);
}

bool liesIn(const QString &path, const QString &folder)
{
    if (path == folder)
        return true;
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix);
}

QString checkBackupTarget(const QString &folderText, const QString &target, const QString &dataFolder)
{
    if (folderText.trimmed().isEmpty())
        return QStringLiteral("  Bitte geben Sie ein Zielverzeichnis für die Datensicherung an.  ");
    const QString expanded = expandHome(QDir::fromNativeSeparators(target));
    if (!QDir::isAbsolutePath(expanded))
        return QStringLiteral("  Das Zielverzeichnis muss ein vollständiger Pfad sein:  \n  %1")
            .arg(QDir::toNativeSeparators(target));
    const QString canonicalTarget = canonicalPath(expanded);
    const QString data = canonicalPath(dataFolder);
    if (liesIn(canonicalTarget, data) || liesIn(data, canonicalTarget))
        return QStringLiteral("  Die Datensicherung kann nicht in das Programmverzeichnis,  \n"
                              "  einen Ordner darin oder einen Ordner darüber geschrieben werden:  \n  %1")
            .arg(QDir::toNativeSeparators(canonicalTarget));
    return {};
}

qint64 countFiles(const QString &folder)
{
    qint64 n = 0;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(kAllEntries)) {
        if (entry.isSymLink())
            continue;
        n += entry.isDir() ? countFiles(entry.filePath()) : 1;
    }
    return n;
}

BackupResult CopyDir(const QString &fromDir, const QString &toDir, const CopyProgressFn &progress)
{
    BackupResult result;
    CopyProgress state;
    state.filesTotal = countFiles(fromDir);
    copyTree(withoutTrailingSeparator(fromDir), withoutTrailingSeparator(toDir), progress, state, result, true);
    return result;
}

bool DeleteDir(const QString &path)
{
    QDir dir(path);
    return !dir.exists() || dir.removeRecursively();
}

BackupResult makeBackup(const QString &folderText, const QString &sourceFolder, const QString &target,
                        const QString &dataFolder, const CopyProgressFn &progress)
{
    if (const QString why = checkBackupTarget(folderText, target, dataFolder); !why.isEmpty())
        return refused(why);
    const QString final = canonicalPath(expandHome(target));
    const QString part = final + QStringLiteral(".part");
    const QString previous = final + QStringLiteral(".old");

    const QFileInfo finalInfo(final);
    if (finalInfo.exists() && (!finalInfo.isDir() || finalInfo.isSymLink() || !hasMarker(final)))
        return refused(notABackupMessage(final));
    for (const QString &leftOver : {part, previous}) {
        const QFileInfo info(leftOver);
        if (!info.exists())
            continue;
        if (!info.isDir() || info.isSymLink() || !hasMarker(leftOver) || !DeleteDir(leftOver))
            return refused(notABackupMessage(leftOver));
    }

    BackupResult result;
    if (!QDir().mkpath(part) || !writeMarker(part)) {
        result.status = BackupResult::Status::Failed;
        result.failedFile = part;
    } else {
        result = CopyDir(sourceFolder, part, progress);
    }
    if (result.status == BackupResult::Status::Done) {
        const bool hadEarlier = QFileInfo::exists(final);
        if (hadEarlier && !QDir().rename(final, previous)) {
            result.status = BackupResult::Status::Failed;
            result.failedFile = final;
        } else if (!QDir().rename(part, final)) {
            if (hadEarlier)
                QDir().rename(previous, final);
            result.status = BackupResult::Status::Failed;
            result.failedFile = final;
        } else if (hadEarlier) {
            DeleteDir(previous);
        }
    }
    switch (result.status) {
    case BackupResult::Status::Done:
        result.message = kBackupDoneMessage;
        break;
    case BackupResult::Status::Cancelled:
        DeleteDir(part);
        result.message = QStringLiteral("  Die Datensicherung wurde abgebrochen.  \n"
                                        "  Eine frühere Sicherung bleibt unverändert.  ");
        break;
    case BackupResult::Status::Failed:
        DeleteDir(part);
        result.message = QStringLiteral("  Die Datensicherung ist fehlgeschlagen.  \n"
                                        "  Die Datei\n  %1\n  konnte nicht kopiert werden.  \n"
                                        "  Eine frühere Sicherung bleibt unverändert.  ")
                             .arg(QDir::toNativeSeparators(result.failedFile));
        break;
    case BackupResult::Status::Refused:
        break;
    }
    return result;
}

void setCopyFaultHook(std::function<bool(const QString &)> hook)
{
    g_copyFault = std::move(hook);
}

int LastPos(const QString &subStr, const QString &s)
{
    if (subStr.isEmpty())
        return 0;
    return int(s.lastIndexOf(subStr)) + 1;
}

} // namespace kz::household
