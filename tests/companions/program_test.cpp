// SPDX-License-Identifier: GPL-3.0-or-later
// The companion programs copied into a folder of their own end at once,
// with exit code 0, when nothing is due, having written their settings.
#include "companion_test_support.h"

#include <QFile>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::test::putInt;
using kz::test::putText;

// Copies the program into the folder and runs it there; its exit code.
int runIn(const kz::test::TempFolder &folder, const QString &built, const QString &name)
{
    const QString program = folder.file(name);
    if (!QFile::copy(built, program))
        return -100;
    QProcess p;
    p.setWorkingDirectory(u"/"_s);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    p.setProcessEnvironment(env);
    p.start(program, {});
    if (!p.waitForFinished(120000)) {
        p.kill();
        return -101;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -102;
}

TEST(CompanionPrograms, TheReminderEndsAtOnceOnADayNotDue)
{
    kz::test::TempFolder folder;
    QByteArray never(240, '\0'); // due day "0" with the month-end flag 0: never due
    putText(never, 0, "Ablesen");
    putText(never, 221, "0");
    putInt(never, 228, 1);
    folder.write(u"Daten.cfg"_s, never);
    folder.installHelp(); // a missing help is told in a message box, due or not
    EXPECT_EQ(runIn(folder, QStringLiteral(KZ_TERM_PATH), u"Kolvanderig_Term"_s), 0);
    EXPECT_EQ(folder.read(u"Daten.cfg"_s), never);
    EXPECT_EQ(folder.read(u"Farb_Schrift.cfg"_s).size(), 100);
}

TEST(CompanionPrograms, ThePopUpEndsAtOnceWithoutAppointments)
{
    kz::test::TempFolder folder;
    EXPECT_EQ(runIn(folder, QStringLiteral(KZ_ALLG_PATH), u"Kolvanderig_Allg"_s), 0);
    EXPECT_EQ(folder.read(u"option.cfg"_s).size(), 656);
}

} // namespace
