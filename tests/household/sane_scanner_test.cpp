// SPDX-License-Identifier: GPL-3.0-or-later
// The libsane backend against SANE's own "test" backend, configured in a
// private folder so no real scanner is looked for.
#include "household/document_logic.h"
#include "household/scanner_backend.h"
#include "household_test_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <cstdlib>

using namespace kz::household;

namespace {

const QString kSystemTestConf = QStringLiteral("/etc/sane.d/test.conf");
const char *const kChildVariable = "KZ_SANE_TEST_CHILD";

// Under the sanitizers, SANE's test backend can leave the dynamic linker's
// lock held when it cancels its reader thread, and the next load or unload
// of a library then waits for ever. Each test therefore scans in a child run
// of this program, which ends right after the test without unloading SANE.
class EndChildAfterTest : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(info.result()->Failed() ? 1 : 0);
    }
};

bool inChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

// Runs the current test in a child; its failures are this test's.
void runInChild()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child ends without its destructors: this run keeps its folder.
    const kz::test::TempFolder config;
    environment.insert(QString::fromLatin1(kChildVariable), config.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
    const bool ended = child.waitForFinished(120000);
    if (!ended)
        child.kill();
    EXPECT_TRUE(ended) << "the scan did not end";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

class SaneScannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(kSystemTestConf).isFile())
            GTEST_SKIP() << "SANE's test backend is not installed";
        if (!inChild())
            return;
        static bool listening = false;
        if (!listening) {
            ::testing::UnitTest::GetInstance()->listeners().Append(new EndChildAfterTest);
            listening = true;
        }
        kz::test::writeFile(config().file("dll.conf"), "test\n");
        writeTestConf({});
        m_previous = qgetenv("SANE_CONFIG_DIR");
        qputenv("SANE_CONFIG_DIR", config().path().toLocal8Bit());
    }
    // The child's configuration folder, made by the parent run; the backend
    // reads "test.conf" again at every start.
    struct ConfigFolder
    {
        QString file(const char *name) const { return qEnvironmentVariable(kChildVariable) + QLatin1String(name); }
        QString path() const { return qEnvironmentVariable(kChildVariable); }
    };
    static ConfigFolder config() { return {}; }
    // The system's defaults with some settings replaced ("depth" -> "16").
    static void writeTestConf(const QList<QPair<QByteArray, QByteArray>> &settings)
    {
        QList<QByteArray> lines = kz::test::readFile(kSystemTestConf).split('\n');
        for (QByteArray &line : lines)
            for (const auto &[key, value] : settings)
                if (line.startsWith(key + ' '))
                    line = key + ' ' + value;
        kz::test::writeFile(config().file("test.conf"), lines.join('\n'));
    }
    void TearDown() override
    {
        if (m_previous.isEmpty())
            qunsetenv("SANE_CONFIG_DIR");
        else
            qputenv("SANE_CONFIG_DIR", m_previous);
    }
    kz::test::TempFolder documents;
    QByteArray m_previous;
};

TEST_F(SaneScannerTest, FindsTheTestDevicesAndScansTheirDefaultGrayPage)
{
    if (!inChild())
        return runInChild();
    ScannerBackend *backend = createSaneBackend().release();
    ASSERT_TRUE(backend->available());
    const QList<ScannerDevice> devices = backend->devices();
    QStringList names;
    for (const ScannerDevice &device : devices) {
        names << device.name;
        EXPECT_EQ(device.productName(), QStringLiteral("Noname frontend-tester"));
    }
    EXPECT_EQ(names, (QStringList{"test:0", "test:1"}));

    QString error;
    ASSERT_TRUE(backend->open(QStringLiteral("test:0"), &error)) << error.toStdString();
    const ScannerSettings settings = backend->settings();
    EXPECT_TRUE(settings.modes.contains(QStringLiteral("Gray")));
    EXPECT_EQ(settings.mode, QStringLiteral("Gray"));
    EXPECT_EQ(settings.resolution, 50);

    int told = 0;
    const ScanOutcome outcome = backend->scanPage([&told](qint64, qint64) { ++told; });
    ASSERT_EQ(outcome.status, ScanOutcome::Status::Done) << outcome.error.toStdString();
    EXPECT_EQ(outcome.picture.size(), QSize(157, 196));
    EXPECT_EQ(outcome.picture.format(), QImage::Format_Grayscale8);
    EXPECT_GT(told, 0);

    const DocumentWriteResult stored = storeScan(outcome.picture, documents.path(), QStringLiteral("Testseite"));
    ASSERT_TRUE(stored) << stored.message.toStdString();
    const QByteArray bytes = kz::test::readFile(documents.file("Testseite.jpg"));
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(QImage::fromData(bytes).size(), QSize(157, 196));
    backend->close();
}

TEST_F(SaneScannerTest, ColourModeGivesAnRgbPage)
{
    if (!inChild())
        return runInChild();
    ScannerBackend *backend = createSaneBackend().release();
    ASSERT_TRUE(backend->open(QStringLiteral("test:1"), nullptr));
    ASSERT_TRUE(backend->setMode(QStringLiteral("Color")));
    ScanOutcome colour = backend->scanPage();
    ASSERT_EQ(colour.status, ScanOutcome::Status::Done) << colour.error.toStdString();
    EXPECT_EQ(colour.picture.size(), QSize(157, 196));
    EXPECT_EQ(colour.picture.format(), QImage::Format_RGB32);

}

TEST_F(SaneScannerTest, CancelFromTheProgressEndsTheScan)
{
    if (!inChild())
        return runInChild();
    // The default gray page: its frame fits the backend's pipe, so the
    // backend's reader has ended when the cancel comes.
    ScannerBackend *backend = createSaneBackend().release();
    ASSERT_TRUE(backend->open(QStringLiteral("test:0"), nullptr));
    const ScanOutcome cancelled = backend->scanPage([backend](qint64, qint64) { backend->cancel(); });
    EXPECT_EQ(cancelled.status, ScanOutcome::Status::Cancelled);
    EXPECT_TRUE(cancelled.picture.isNull());
}

struct FrameCase
{
    const char *mode;
    const char *depth;
    const char *picture;
    QRgb pixel;
};

class SaneFrameTest : public SaneScannerTest, public ::testing::WithParamInterface<FrameCase>
{
};

// One case per child run: SANE reads the test backend's settings at its start.
TEST_P(SaneFrameTest, LineArtAndSixteenBitFramesBecomeTheirGrayValues)
{
    if (!inChild())
        return runInChild();
    const FrameCase &c = GetParam();
    writeTestConf({{"mode", c.mode}, {"depth", c.depth}, {"test-picture", c.picture}});
    ScannerBackend *backend = createSaneBackend().release();
    ASSERT_TRUE(backend->open(QStringLiteral("test:0"), nullptr));
    const ScanOutcome outcome = backend->scanPage();
    ASSERT_EQ(outcome.status, ScanOutcome::Status::Done) << outcome.error.toStdString();
    EXPECT_EQ(outcome.picture.size(), QSize(157, 196));
    EXPECT_EQ(outcome.picture.pixel(78, 98), c.pixel);
}

INSTANTIATE_TEST_SUITE_P(Frames, SaneFrameTest,
                         ::testing::Values(FrameCase{"Gray", "1", "\"Solid black\"", qRgb(0, 0, 0)},
                                           FrameCase{"Gray", "1", "\"Solid white\"", qRgb(255, 255, 255)},
                                           FrameCase{"Gray", "16", "\"Solid white\"", qRgb(255, 255, 255)},
                                           FrameCase{"Color", "16", "\"Solid white\"", qRgb(255, 255, 255)},
                                           FrameCase{"Color", "8", "\"Solid black\"", qRgb(0, 0, 0)}));

} // namespace
