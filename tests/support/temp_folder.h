// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kz::test {

// An empty folder for one test, removed afterwards.
class TempFolder
{
public:
    TempFolder();
    // The folder with a trailing separator, as the program keeps its data folder.
    QString path() const;
    QString file(const QString &name) const { return path() + name; }
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;
    QStringList entries() const; // file names, sorted
    // The program's help pages in "Kolvanderig-Hilfe", as the install puts them.
    void installHelp() const;

private:
    QTemporaryDir m_dir;
};

// The source tree, and the folder of the help pages in it.
QString sourceFolder();
QString helpSourceFolder();

// Bytes from hex text with blanks allowed ("80 41 42").
QByteArray hex(const char *text);

} // namespace kz::test
