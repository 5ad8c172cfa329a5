// SPDX-License-Identifier: GPL-3.0-or-later
// The libsane backend against SANE's own "test" backend, configured in a
// private folder so no real scanner is looked for.
#include "household/document_logic.h"
#include "household/scanner_backend.h"
#include "household_test_support.h"

using namespace kz::household;

namespace {

const QString kSystemTestConf = QStringLiteral("/etc/sane.d/test.conf");

class SaneScannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(kSystemTestConf).isFile())
            GTEST_SKIP() << "SANE's test backend is not installed";
        kz::test::writeFile(config().file("dll.conf"), "test\n");
        writeTestConf({});
        m_previous = qgetenv("SANE_CONFIG_DIR");
        qputenv("SANE_CONFIG_DIR", config().path().toLocal8Bit());
    }
    // SANE keeps the configuration folder it found first for the whole
    // process, so every test of this program shares one; the backend reads
    // "test.conf" again at every start.
    static kz::test::TempFolder &config()
    {
        static kz::test::TempFolder folder;
        return folder;
    }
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
    auto backend = createSaneBackend();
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

TEST_F(SaneScannerTest, ColourModeGivesAnRgbPageAndCancelEndsTheScan)
{
    auto backend = createSaneBackend();
    ASSERT_TRUE(backend->open(QStringLiteral("test:1"), nullptr));
    ASSERT_TRUE(backend->setMode(QStringLiteral("Color")));
    ScanOutcome colour = backend->scanPage();
    ASSERT_EQ(colour.status, ScanOutcome::Status::Done) << colour.error.toStdString();
    EXPECT_EQ(colour.picture.size(), QSize(157, 196));
    EXPECT_EQ(colour.picture.format(), QImage::Format_RGB32);

    ScannerBackend *raw = backend.get();
    const ScanOutcome cancelled = backend->scanPage([raw](qint64, qint64) { raw->cancel(); });
    EXPECT_EQ(cancelled.status, ScanOutcome::Status::Cancelled);
}

TEST_F(SaneScannerTest, LineArtAndSixteenBitFramesBecomeTheirGrayValues)
{
    const struct
    {
        const char *mode;
        const char *depth;
        const char *picture;
        QRgb pixel;
    } cases[] = {
        {"Gray", "1", "\"Solid black\"", qRgb(0, 0, 0)},
        {"Gray", "1", "\"Solid white\"", qRgb(255, 255, 255)},
        {"Gray", "16", "\"Solid white\"", qRgb(255, 255, 255)},
        {"Color", "16", "\"Solid white\"", qRgb(255, 255, 255)},
        {"Color", "8", "\"Solid black\"", qRgb(0, 0, 0)},
    };
    for (const auto &c : cases) {
        writeTestConf({{"mode", c.mode}, {"depth", c.depth}, {"test-picture", c.picture}});
        auto backend = createSaneBackend();
        ASSERT_TRUE(backend->open(QStringLiteral("test:0"), nullptr));
        const ScanOutcome outcome = backend->scanPage();
        ASSERT_EQ(outcome.status, ScanOutcome::Status::Done) << c.mode << c.depth << outcome.error.toStdString();
        EXPECT_EQ(outcome.picture.size(), QSize(157, 196)) << c.mode << c.depth;
        EXPECT_EQ(outcome.picture.pixel(78, 98), c.pixel) << c.mode << " " << c.depth << " " << c.picture;
    }
}

} // namespace
