// SPDX-License-Identifier: GPL-3.0-or-later
// The run command's autostart step: two valid entries when asked, none otherwise.
#include "support/temp_folder.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the step for `programFolder` with HOME in `home`; its exit code.
int runAutostart(const QString &home, const QString &programFolder, bool asked, const QString &configHome = {})
{
    QProcess p;
    // The environment is inherited so that bash and its tools are found. HOME and both settings
    // are then replaced or removed, or the values of the user running the tests would steer the
    // script into a real configuration folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home);
    env.remove(u"XDG_CONFIG_HOME"_s);
    if (!configHome.isEmpty())
        env.insert(u"XDG_CONFIG_HOME"_s, configHome);
    env.remove(u"KZ_AUTOSTART"_s);
    if (asked)
        env.insert(u"KZ_AUTOSTART"_s, u"1"_s);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(u"bash"_s, {QStringLiteral(KZ_SOURCE_DIR "/scripts/autostart.sh"), programFolder});
    // A script that hangs, or a bash that does not start, ends as -1 and fails the callers' check
    // for 0.
    if (!p.waitForFinished(30000))
        return -1;
    return p.exitCode();
}

QStringList lines(const QByteArray &bytes)
{
    // Empty parts are dropped, and the checks then look for whole lines, so an entry with anything
    // added before or after it does not match.
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

TEST(Autostart, WithTheSettingTwoValidEntriesNameTheInstalledPrograms)
{
    kz::test::TempFolder home;
    // The folder name has a blank on purpose: the Exec line must put the program in quotes, while
    // Path takes the folder without them. The plain joining relies on home.path() ending in a
    // slash.
    const QString folder = home.path() + u"Kolvanderig Zentrix"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(runAutostart(home.path(), folder, true), 0);
    const QString autostart = home.path() + u".config/autostart/"_s;
    const std::pair<QString, QString> entries[] = {{u"kolvanderig-term.desktop"_s, u"Kolvanderig_Term"_s},
                                                   {u"kolvanderig-allg.desktop"_s, u"Kolvanderig_Allg"_s}};
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils is missing";
    for (const auto &[file, program] : entries) {
        QFile f(autostart + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QStringList content = lines(f.readAll());
        EXPECT_TRUE(content.contains(u"Type=Application"_s));
        EXPECT_TRUE(content.contains(u"Exec=\""_s + folder + u"/"_s + program + u"\""_s)) << file.toStdString();
        EXPECT_TRUE(content.contains(u"Path="_s + folder));
        EXPECT_EQ(QProcess::execute(validator, {autostart + file}), 0) << file.toStdString();
    }
    // The listing is sorted by name, so "allg" comes before "term" and the two entries are
    // expected in reverse. Hidden files are listed as well, so a leftover temporary file would be
    // noticed.
    EXPECT_EQ(QDir(autostart).entryList(QDir::Files | QDir::Hidden), (QStringList{entries[1].first, entries[0].first}));

    // A rerun rewrites them; XDG_CONFIG_HOME moves the folder.
    ASSERT_EQ(runAutostart(home.path(), folder, true), 0);
    EXPECT_EQ(QDir(autostart).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // With XDG_CONFIG_HOME set, "autostart" lies directly below that folder, without ".config" in
    // between.
    ASSERT_EQ(runAutostart(home.path(), folder, true, home.path() + u"konfig"_s), 0);
    EXPECT_EQ(QDir(home.path() + u"konfig/autostart"_s).entryList(QDir::Files).size(), 2);
}

TEST(Autostart, WithoutTheSettingNothingIsWritten)
{
    kz::test::TempFolder home;
    ASSERT_EQ(runAutostart(home.path(), home.path(), false), 0);
    // Even the empty configuration folder must not appear, and the step still has to end with 0 so
    // that the run command can go on.
    EXPECT_FALSE(QDir(home.path() + u".config"_s).exists());
}

} // namespace
