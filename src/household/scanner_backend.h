// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The scanners the document window scans with. The window talks to this
// interface only; the program uses the SANE implementation, tests a fake.
namespace kz::household {

struct ScannerDevice
{
    QString name;   // the device name to open ("test:0")
    QString vendor; // "Noname"
    QString model;  // "frontend-tester"
    QString type;
    // Vendor and model.
    QString productName() const;
};

// The scanner list, one line per device: vendor and model, and where two
// devices share them, the device name behind ("Noname Flachbett (test:1)").
QStringList scannerListNames(const QList<ScannerDevice> &devices);

// A colour mode of the device in German: "Gray" is shown as "Graustufen",
// "Color" as "Farbe"; a mode without a German name as it stands. The device
// is always told its own value.
QString scanModeCaption(const QString &mode);

// The device's own settings the scan dialog offers.
struct ScannerSettings
{
    QStringList modes; // empty when the device has no "mode"
    QString mode;
    // Offered resolutions in dpi: a list, or a range from min to max.
    QList<int> resolutions;
    int resolutionMin = 0;
    int resolutionMax = 0;
    int resolution = 0; // 0 when the device has no "resolution"
};

struct ScanOutcome
{
    enum class Status { Done, Cancelled, Failed };
    Status status = Status::Done;
    QImage picture;
    QString error; // German text for the user when Failed
};

// Told during a scan with the bytes read so far and the expected total
// (0 when unknown); the window keeps itself responsive here.
using ScanProgressFn = std::function<void(qint64 done, qint64 total)>;

class ScannerBackend
{
public:
    virtual ~ScannerBackend() = default;
    // False when the scanner library cannot be started.
    virtual bool available() const = 0;
    virtual QList<ScannerDevice> devices() = 0;
    // Opens a device (closing an open one); false with a German message.
    virtual bool open(const QString &deviceName, QString *error) = 0;
    virtual ScannerSettings settings() = 0;
    virtual bool setMode(const QString &mode) = 0;
    virtual bool setResolution(int dpi) = 0;
    // One page from the open device.
    virtual ScanOutcome scanPage(const ScanProgressFn &progress = {}) = 0;
    // Ends a running scan; safe to call from the progress callback.
    virtual void cancel() = 0;
    virtual void close() = 0;
};

// Told when the scanner library cannot be started.
inline const QString kSaneMissingText = QStringLiteral("Die Scanner-Schnittstelle SANE ist nicht installiert.");

// The SANE implementation; the library is left again when it is destroyed.
std::unique_ptr<ScannerBackend> createSaneBackend();

// What the document window creates its backend with; tests install a fake.
using ScannerFactory = std::function<std::unique_ptr<ScannerBackend>()>;
void setScannerFactory(ScannerFactory factory);
std::unique_ptr<ScannerBackend> createScannerBackend();

} // namespace kz::household
