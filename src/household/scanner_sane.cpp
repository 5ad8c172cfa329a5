// SPDX-License-Identifier: GPL-3.0-or-later
// The scanner interface on libsane: devices, the "mode" and "resolution"
// options, and one page read frame by frame into a QImage.
#include "household/scanner_backend.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <vector>

namespace kz::household {

// Gives scanners and colour modes their display texts and drives one SANE device at a time behind
// ScannerBackend. SaneBackend starts the library when constructed and holds the open handle;
// settings(), setMode() and setResolution() find their option through option(). scanPage()
// collects the raw bytes of each frame and passes them to PageAssembler, which builds the picture,
// while a scan that breaks off leaves through finish(). open() has to succeed before settings or
// scans have any effect.
QString ScannerDevice::productName() const
{
    // Trimming drops the joining space when one part is empty: no vendor and "Flachbett" give
    // "Flachbett", not " Flachbett".
    return (vendor + u' ' + model).trimmed();
}

QStringList scannerListNames(const QList<ScannerDevice> &devices)
{
    QStringList names;
    for (const ScannerDevice &device : devices) {
        const QString product = device.productName();
        // The count includes the device itself, so a unique name yields 1 and anything above means
        // shared. Each device that shares a name gets its device name added, the first one too.
        const bool shared = std::count_if(devices.cbegin(), devices.cend(), [&](const ScannerDevice &d) {
                                return d.productName() == product;
                            }) > 1;
        names << (shared ? product + QStringLiteral(" (") + device.name + u')' : product);
    }
    return names;
}

QString scanModeCaption(const QString &mode)
{
    static const std::pair<const char *, const char *> kGerman[] = {
        {SANE_VALUE_SCAN_MODE_GRAY, "Graustufen"},
        {SANE_VALUE_SCAN_MODE_COLOR, "Farbe"},
        {SANE_VALUE_SCAN_MODE_LINEART, "Schwarzweiß"},
        {SANE_VALUE_SCAN_MODE_HALFTONE, "Raster"},
    };
    for (const auto &[value, german] : kGerman)
        if (mode.compare(QLatin1String(value), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(german);
    return mode;
}

namespace {

// Empty until setScannerFactory() is called; an empty function makes createScannerBackend() fall
// back to SANE.
ScannerFactory g_factory;

// The library's reasons in German; a status it adds later by its own text.
QString saneText(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_UNSUPPORTED:
        return QStringLiteral("Der Vorgang wird vom Scanner nicht unterstützt.");
    case SANE_STATUS_CANCELLED:
        return QStringLiteral("Der Vorgang wurde abgebrochen.");
    case SANE_STATUS_DEVICE_BUSY:
        return QStringLiteral("Der Scanner ist belegt.");
    case SANE_STATUS_INVAL:
        return QStringLiteral("Der Scanner hat einen Wert nicht angenommen.");
    case SANE_STATUS_JAMMED:
        return QStringLiteral("Das Papier hat sich im Einzug gestaut.");
    case SANE_STATUS_NO_DOCS:
        return QStringLiteral("Im Einzug liegt kein Dokument.");
    case SANE_STATUS_COVER_OPEN:
        return QStringLiteral("Die Abdeckung des Scanners ist offen.");
    case SANE_STATUS_IO_ERROR:
        return QStringLiteral("Die Verbindung zum Scanner ist gestört.");
    case SANE_STATUS_NO_MEM:
        return QStringLiteral("Es ist nicht genug Speicher frei.");
    case SANE_STATUS_ACCESS_DENIED:
        return QStringLiteral("Der Zugriff auf den Scanner wurde verweigert.");
    default:
        return QString::fromLocal8Bit(sane_strstatus(status));
    }
}

// Assembles the frames of one page: gray, RGB, or three single-colour frames.
class PageAssembler
{
public:
    // Takes one complete frame. The first one fixes size and pixel format for the whole page;
    // later ones write into the same image, which is how three single-colour frames meet on the
    // same pixels. The check up front also keeps the divisions below from dividing by zero.
    bool add(const SANE_Parameters &p, const QByteArray &data)
    {
        if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0)
            return false;
        if (m_width == 0) {
            m_width = p.pixels_per_line;
            // SANE reports -1 lines when the length is not known in advance. The height then
            // follows from the data: 1,000,000 bytes at 2,500 per line make 400 lines, and an
            // incomplete last line is dropped.
            m_height = p.lines > 0 ? p.lines : int(data.size() / p.bytes_per_line);
            m_rgb = p.format != SANE_FRAME_GRAY;
            m_image = QImage(m_width, m_height, m_rgb ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
            // Rows the data does not reach keep this fill, white on a gray page and black on a
            // colour page. Black also gives channels whose frame is still to come a defined 0.
            m_image.fill(m_rgb ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
        const int lines = std::min(m_height, int(data.size() / p.bytes_per_line));
        for (int y = 0; y < lines; ++y) {
            // Lines can be padded, so rows are stepped by bytes_per_line and not by the pixel
            // count.
            const auto *row = reinterpret_cast<const uchar *>(data.constData()) + qsizetype(y) * p.bytes_per_line;
            for (int x = 0; x < std::min(m_width, p.pixels_per_line); ++x)
                put(p, row, x, y);
        }
        return true;
    }
    QImage image() const { return m_image; }

private:
    static int sample(const SANE_Parameters &p, const uchar *row, int index)
    {
        switch (p.depth) {
        case 1:
            // 1 is black in SANE's line-art frames.
            return (row[index / 8] & (0x80 >> (index % 8))) ? 0 : 255;
        case 16: {
            const auto *w = reinterpret_cast<const quint16 *>(row);
            quint16 v;
            // memcpy does not require the row to be aligned for 16-bit access. The samples come in
            // the machine's byte order, so the shift keeps the high byte: 0xABCD becomes 0xAB.
            std::memcpy(&v, w + index, sizeof v);
            return v >> 8;
        }
        default:
            return row[index];
        }
    }

    // On a colour page a single-colour frame replaces its own channel and reads the other two back
    // from the pixel, so the three frames may arrive in any order.
    void put(const SANE_Parameters &p, const uchar *row, int x, int y)
    {
        if (!m_rgb) {
            m_image.scanLine(y)[x] = uchar(sample(p, row, x));
            return;
        }
        QRgb &pixel = reinterpret_cast<QRgb *>(m_image.scanLine(y))[x];
        switch (p.format) {
        case SANE_FRAME_RGB:
            pixel = qRgb(sample(p, row, 3 * x), sample(p, row, 3 * x + 1), sample(p, row, 3 * x + 2));
            break;
        case SANE_FRAME_RED:
            pixel = qRgb(sample(p, row, x), qGreen(pixel), qBlue(pixel));
            break;
        case SANE_FRAME_GREEN:
            pixel = qRgb(qRed(pixel), sample(p, row, x), qBlue(pixel));
            break;
        case SANE_FRAME_BLUE:
            pixel = qRgb(qRed(pixel), qGreen(pixel), sample(p, row, x));
            break;
        default: {
            const int v = sample(p, row, x);
            pixel = qRgb(v, v, v);
        }
        }
    }

    int m_width = 0;
    int m_height = 0;
    bool m_rgb = false;
    QImage m_image;
};

class SaneBackend : public ScannerBackend
{
public:
    SaneBackend()
    {
        SANE_Int version = 0;
        m_available = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    // The device is closed first because sane_exit() ends the session its handle belongs to.
    // sane_exit() runs only to match a successful sane_init().
    ~SaneBackend() override
    {
        close();
        if (m_available)
            sane_exit();
    }

    bool available() const override { return m_available; }

    // SANE_TRUE limits the search to devices attached to this machine. The null-terminated array
    // belongs to the library and lasts only until a later call, hence the copies into QString. A
    // failed search gives an empty list, just like no devices.
    QList<ScannerDevice> devices() override
    {
        QList<ScannerDevice> list;
        const SANE_Device **found = nullptr;
        if (!m_available || sane_get_devices(&found, SANE_TRUE) != SANE_STATUS_GOOD || !found)
            return list;
        for (int i = 0; found[i]; ++i)
            list.append({QString::fromLocal8Bit(found[i]->name), QString::fromLocal8Bit(found[i]->vendor),
                         QString::fromLocal8Bit(found[i]->model), QString::fromLocal8Bit(found[i]->type)});
        return list;
    }

    bool open(const QString &deviceName, QString *error) override
    {
        // The old device is closed even if the new one then fails to open, so after false no
        // device is open.
        close();
        if (!m_available) {
            if (error)
                *error = kSaneMissingText;
            return false;
        }
        const SANE_Status status = sane_open(deviceName.toLocal8Bit().constData(), &m_handle);
        if (status != SANE_STATUS_GOOD) {
            m_handle = nullptr;
            if (error)
                *error = QStringLiteral("  Der Scanner %1 konnte nicht geöffnet werden:  \n  %2")
                             .arg(deviceName, saneText(status));
            return false;
        }
        return true;
    }

    // Everything is read from the device at each call, since setting one SANE option can change
    // others. Without an open device, or for a missing option, the members keep their defaults.
    ScannerSettings settings() override
    {
        ScannerSettings s;
        if (!m_handle)
            return s;
        if (const int mode = option(SANE_NAME_SCAN_MODE); mode > 0) {
            const SANE_Option_Descriptor *d = sane_get_option_descriptor(m_handle, mode);
            if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
                for (const SANE_String_Const *m = d->constraint.string_list; *m; ++m)
                    s.modes << QString::fromLocal8Bit(*m);
            std::vector<char> value(std::size_t(std::max(d->size, 1)), '\0');
            if (sane_control_option(m_handle, mode, SANE_ACTION_GET_VALUE, value.data(), nullptr) == SANE_STATUS_GOOD)
                s.mode = QString::fromLocal8Bit(value.data());
        }
        if (const int res = option(SANE_NAME_SCAN_RESOLUTION); res > 0) {
            const SANE_Option_Descriptor *d = sane_get_option_descriptor(m_handle, res);
            // Fixed-point values carry 16 fraction bits: 19660800 / 65536 = 300 dpi, and the cast
            // cuts off any fraction. Entry 0 of a SANE word list is its length, so the loop below
            // starts at 1.
            const auto toDpi = [d](SANE_Word w) { return d->type == SANE_TYPE_FIXED ? int(SANE_UNFIX(w)) : int(w); };
            if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST)
                for (int i = 1; i <= d->constraint.word_list[0]; ++i)
                    s.resolutions << toDpi(d->constraint.word_list[i]);
            else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
                s.resolutionMin = toDpi(d->constraint.range->min);
                s.resolutionMax = toDpi(d->constraint.range->max);
            }
            SANE_Word value = 0;
            if (sane_control_option(m_handle, res, SANE_ACTION_GET_VALUE, &value, nullptr) == SANE_STATUS_GOOD)
                s.resolution = toDpi(value);
        }
        return s;
    }

    bool setMode(const QString &mode) override
    {
        const int index = option(SANE_NAME_SCAN_MODE);
        if (index <= 0)
            return false;
        // The option reads its whole declared size.
        const SANE_Option_Descriptor *d = sane_get_option_descriptor(m_handle, index);
        QByteArray value = mode.toLocal8Bit();
        // An equal length is refused too, because the terminating zero needs a byte: an option of
        // size 8 takes at most 7 bytes of text.
        if (value.size() >= d->size)
            return false;
        value.resize(d->size, '\0');
        return sane_control_option(m_handle, index, SANE_ACTION_SET_VALUE, value.data(), nullptr) ==
               SANE_STATUS_GOOD;
    }

    bool setResolution(int dpi) override
    {
        const int index = option(SANE_NAME_SCAN_RESOLUTION);
        if (index <= 0)
            return false;
        const SANE_Option_Descriptor *d = sane_get_option_descriptor(m_handle, index);
        SANE_Word value = d->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : SANE_Word(dpi);
        // The null argument declines SANE's info flags, so a value the driver rounds still returns
        // true; settings() reads back the one in force.
        return sane_control_option(m_handle, index, SANE_ACTION_SET_VALUE, &value, nullptr) == SANE_STATUS_GOOD;
    }

    ScanOutcome scanPage(const ScanProgressFn &progress) override
    {
        ScanOutcome outcome;
        if (!m_handle) {
            outcome.status = ScanOutcome::Status::Failed;
            outcome.error = QStringLiteral(" Bitte wählen Sie einen anderen Scanner aus.\n"
                                           "                                            ");
            return outcome;
        }
        // Cleared here so that a cancel() from before this scan does not end it.
        m_cancelled = false;
        PageAssembler page;
        for (;;) {
            SANE_Status status = sane_start(m_handle);
            if (status != SANE_STATUS_GOOD)
                return finish(outcome, status);
            SANE_Parameters p{};
            if ((status = sane_get_parameters(m_handle, &p)) != SANE_STATUS_GOOD)
                return finish(outcome, status);
            // The total covers one frame, so with three single-colour frames the progress starts
            // over at each. Widening before the multiplication keeps large pages from overflowing
            // int.
            const qint64 expected = p.lines > 0 ? qint64(p.lines) * p.bytes_per_line : 0;
            QByteArray frame;
            if (expected > 0)
                frame.reserve(expected);
            std::vector<SANE_Byte> buffer(64 * 1024);
            for (;;) {
                SANE_Int read = 0;
                status = sane_read(m_handle, buffer.data(), SANE_Int(buffer.size()), &read);
                if (read > 0)
                    frame.append(reinterpret_cast<const char *>(buffer.data()), read);
                // EOF is the regular end of a frame, not an error, so it is tested before the
                // general status check; last_frame decides whether another sane_start() follows.
                if (status == SANE_STATUS_EOF)
                    break;
                if (status != SANE_STATUS_GOOD)
                    return finish(outcome, status);
                if (progress)
                    progress(frame.size(), expected);
                // The progress callback may have called cancel(); the flag ends the scan without
                // another read.
                if (m_cancelled)
                    return finish(outcome, SANE_STATUS_CANCELLED);
            }
            if (!page.add(p, frame))
                return finish(outcome, SANE_STATUS_INVAL);
            if (p.last_frame)
                break;
        }
        // SANE expects sane_cancel() after a complete page as well; it returns the device to idle
        // for the next scan.
        sane_cancel(m_handle);
        outcome.picture = page.image();
        return outcome;
    }

    void cancel() override
    {
        m_cancelled = true;
        if (m_handle)
            sane_cancel(m_handle);
    }

    void close() override
    {
        if (m_handle) {
            sane_cancel(m_handle);
            sane_close(m_handle);
            m_handle = nullptr;
        }
    }

private:
    // Option 0 holds the number of options, so the search starts at 1 and callers treat anything
    // up to 0 as missing. An option that is inactive or cannot be set by software counts as
    // missing too. The -1 without a handle spares setMode() and setResolution() a check of their
    // own.
    int option(const char *name) const
    {
        if (!m_handle)
            return -1;
        for (int i = 1;; ++i) {
            const SANE_Option_Descriptor *d = sane_get_option_descriptor(m_handle, i);
            if (!d)
                return -1;
            if (d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_SETTABLE(d->cap) &&
                SANE_OPTION_IS_ACTIVE(d->cap))
                return i;
        }
    }

    // Releases the device before reporting. The flag is consulted besides the status because a
    // driver may answer an interrupted scan with some other error, which must still count as
    // cancelled and carry no error text.
    ScanOutcome &finish(ScanOutcome &outcome, SANE_Status status)
    {
        sane_cancel(m_handle);
        if (status == SANE_STATUS_CANCELLED || m_cancelled) {
            outcome.status = ScanOutcome::Status::Cancelled;
        } else {
            outcome.status = ScanOutcome::Status::Failed;
            outcome.error = QStringLiteral("  Der Scanner meldet einen Fehler:  \n  %1").arg(saneText(status));
        }
        return outcome;
    }

    bool m_available = false;
    SANE_Handle m_handle = nullptr;
    bool m_cancelled = false;
};

} // namespace

std::unique_ptr<ScannerBackend> createSaneBackend()
{
    return std::make_unique<SaneBackend>();
}

void setScannerFactory(ScannerFactory factory)
{
    g_factory = std::move(factory);
}

std::unique_ptr<ScannerBackend> createScannerBackend()
{
    return g_factory ? g_factory() : createSaneBackend();
}

} // namespace kz::household
