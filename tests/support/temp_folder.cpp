// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace kz::test {

// Gives a test its own folder on disk and small helpers to fill and inspect it. Names are joined
// to path(), so they are relative to that folder. Failed set-up and writes throw, which ends the
// test at the cause.
TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
}

QString TempFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

void TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    // WriteOnly empties an existing file first; a short write counts as failure too.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray TempFolder::read(const QString &name) const
{
    QFile f(file(name));
    // A file that can't be opened reads as empty; use exists() to tell the two apart.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TempFolder::exists(const QString &name) const
{
    return QFile::exists(file(name));
}

QStringList TempFolder::entries() const
{
    QStringList e = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return e;
}

void TempFolder::installHelp() const
{
    const QDir source(helpSourceFolder());
    if (!QDir(m_dir.path()).mkpath(QStringLiteral("Kolvanderig-Hilfe")))
        throw std::runtime_error("cannot make the help folder");
    // QFile::copy does not overwrite, so a second call on the same folder throws.
    for (const QString &name : source.entryList(QDir::Files))
        if (!QFile::copy(source.filePath(name), file(QStringLiteral("Kolvanderig-Hilfe/") + name)))
            throw std::runtime_error("cannot copy a help page");
}

QString sourceFolder()
{
    return QStringLiteral(KZ_SOURCE_DIR);
}

QString helpSourceFolder()
{
    return sourceFolder() + QStringLiteral("/help");
}

QByteArray hex(const char *text)
{
    // "80 41 42" becomes "804142", then the three bytes 0x80, 'A', 'B'.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace kz::test
