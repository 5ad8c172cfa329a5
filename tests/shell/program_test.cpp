// SPDX-License-Identifier: GPL-3.0-or-later
// The program copied into a folder runs its start-up there and ends when asked.
#include "support/temp_folder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using kz::test::TempFolder;

// Copies the program into the folder and runs it there until its main
// window is up (the options file is written while it is made), then asks it
// to end as a session manager would; returns its exit code.
int runProgramIn(const TempFolder &folder)
{
    const QString program = folder.file(QStringLiteral("Kolvanderig"));
    if (!QFile::exists(program)) {
        if (!QFile::copy(QStringLiteral(KZ_PROGRAM_PATH), program))
            return -100;
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    }
    QProcess p;
    p.setWorkingDirectory(QStringLiteral("/"));
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, {});
    if (!p.waitForStarted(60000))
        return -102;
    QDeadlineTimer deadline(60000);
    while (!folder.exists(QStringLiteral("Kolvanderig.Kfg")) && !deadline.hasExpired() &&
           p.state() == QProcess::Running)
        QThread::msleep(50);
    if (!folder.exists(QStringLiteral("Kolvanderig.Kfg")))
        return -103;
    // Give the start-up a moment to reach its first message or the loop.
    p.waitForFinished(1000);
    p.terminate();
    if (!p.waitForFinished(60000))
        return -101;
    if (p.exitStatus() != QProcess::NormalExit)
        return -104;
    return p.exitCode();
}

void putText(QByteArray &rec, int offset, const QByteArray &latin1)
{
    rec[offset] = char(latin1.size());
    rec.replace(offset + 1, latin1.size(), latin1);
}

void putInt32(QByteArray &rec, int offset, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        rec[offset + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}

qint32 int32At(const QByteArray &rec, int offset)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(rec[offset + i]);
    return qint32(v);
}

QByteArray versionFile(qint32 version)
{
    QByteArray v(168, '\0');
    putInt32(v, 16, version);
    return v;
}

// An old-format book of 232-byte records: month, year and integer reading.
QByteArray oldBook(const QList<std::tuple<QByteArray, int, int>> &months)
{
    QByteArray book;
    for (const auto &[month, year, reading] : months) {
        QByteArray r(232, '\0');
        putText(r, 0, month);
        putText(r, 90, "Strom");
        putInt32(r, 208, year);
        putInt32(r, 212, reading);
        book += r;
    }
    return book;
}

} // namespace

TEST(Program, FirstStartInAnEmptyFolderWritesVersionAndGeometry)
{
    TempFolder folder;
    ASSERT_EQ(runProgramIn(folder), 0);
    const QByteArray version = folder.read(QStringLiteral("Version.ver"));
    ASSERT_EQ(version.size(), 168);
    EXPECT_EQ(version, versionFile(703));
    const QByteArray geometry = folder.read(QStringLiteral("Datenbild.dtb"));
    ASSERT_EQ(geometry.size(), 160);
    EXPECT_EQ(int32At(geometry, 0), 900);
    EXPECT_EQ(int32At(geometry, 156), -10);
}

TEST(Program, Version450ConvertsBothOldBooks)
{
    TempFolder folder;
    folder.write(QStringLiteral("Version.ver"), versionFile(450));
    folder.write(QStringLiteral("Haus.Seg"), oldBook({{"Januar", 2001, 1200}, {"Februar", 2001, 1350}}));
    folder.write(QStringLiteral("Garten.Weg"), oldBook({{"M\xe4rz", 2002, 77}}));
    ASSERT_EQ(runProgramIn(folder), 0);

    const QByteArray haus = folder.read(QStringLiteral("Haus.Seg"));
    ASSERT_EQ(haus.size(), 2 * 672);
    EXPECT_EQ(haus.mid(0, 7), QByteArray("\x06Januar"));
    EXPECT_EQ(int32At(haus, 548), 2001);
    EXPECT_EQ(int32At(haus, 552), 1200); // the old reading is the legacy reading of metered books
    EXPECT_EQ(haus.mid(672, 8), QByteArray("\x07"
                                           "Februar"));
    EXPECT_EQ(int32At(haus, 672 + 552), 1350);
    const QByteArray garten = folder.read(QStringLiteral("Garten.Weg"));
    ASSERT_EQ(garten.size(), 672);
    EXPECT_EQ(garten.mid(0, 5), QByteArray("\x04M\xe4rz"));
    EXPECT_EQ(int32At(garten, 552), 77);
    EXPECT_FALSE(folder.exists(QStringLiteral("Haus.alt")));
    EXPECT_FALSE(folder.exists(QStringLiteral("Garten.alt")));
    EXPECT_EQ(folder.read(QStringLiteral("Version.ver")), versionFile(703));
}

TEST(Program, CurrentBooksWithoutVersionFileStayByteIdentical)
{
    TempFolder folder;
    QByteArray book(2 * 672, '\0');
    putText(book, 0, "Januar");
    putInt32(book, 548, 2024);
    putText(book, 672, "Februar");
    putInt32(book, 672 + 548, 2024);
    book[672 + 640] = 0x11; // some reading bytes
    folder.write(QStringLiteral("Haus.Seg"), book);
    ASSERT_EQ(runProgramIn(folder), 0);
    EXPECT_EQ(folder.read(QStringLiteral("Haus.Seg")), book);
    EXPECT_EQ(folder.read(QStringLiteral("Version.ver")), versionFile(703));
}
