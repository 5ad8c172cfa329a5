// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/file_helpers.h"
#include "platform/record_file.h"
#include "printing/windows/printing_state.h"
#include "support/temp_folder.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (const QString &t : texts)
        *out << " \"" << t.toStdString() << '"';
    *out << " }";
}

namespace kz::test {

// The four little-endian bytes of `v`, for fixtures written byte by byte.
inline QByteArray le32(std::int32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((std::uint32_t(v) >> (8 * i)) & 0xff);
    return b;
}

// What poppler's tools read from a PDF file.
inline QString popplerOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pdfPageCount(const QString &path)
{
    for (const QString &line : popplerOutput(QStringLiteral("pdfinfo"), {path}).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// "612 x 792 pts (letter)" and the like.
inline QString pdfPageSize(const QString &path)
{
    for (const QString &line : popplerOutput(QStringLiteral("pdfinfo"), {path}).split(u'\n'))
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.mid(10).trimmed();
    return {};
}

// One word of `pdftotext -bbox` and the page it lies on, in points.
struct PdfWord
{
    QString text;
    QRectF box;
    QSizeF page;
};

inline QList<PdfWord> pdfWords(const QString &path)
{
    const QString html =
        popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression pageTag(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    QSizeF page;
    for (const QString &line : html.split(u'\n')) {
        if (const auto m = pageTag.match(line); m.hasMatch())
            page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        if (const auto m = wordTag.match(line); m.hasMatch())
            words.append({m.captured(5),
                          QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                          page});
    }
    return words;
}

// The box of every pixel not white on the PDF's first page rendered at
// `dpi` (72: one pixel a point).
inline QRect pdfPaintedBounds(const QString &path, int dpi)
{
    const QString stem = path + QStringLiteral(".render");
    popplerOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                               QStringLiteral("1"), QStringLiteral("-singlefile"),
                                               QStringLiteral("-png"), path, stem});
    const QImage image(stem + QStringLiteral(".png"));
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline QString pdfText(const QString &path)
{
    return popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// A data folder of its own and fresh printing globals for each test.
class PrintingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kz::datafiles::resetFileHelpers();
        kz::datafiles::fileHelpers().DataFolder = dir.path();
        kz::printing::resetPrintingState();
        kz::printing::clearPrintingHooks();
    }
    void TearDown() override
    {
        kz::recordfile::setWriteFaultHook(nullptr);
        kz::printing::clearPrintingHooks();
        kz::printing::resetPrintingState();
        kz::datafiles::resetFileHelpers();
    }

    // The supplier data of the book "Haus", as its bytes stand.
    void writeSupplierData(const QByteArray &bytes) const
    {
        dir.write(QStringLiteral("Haus") + kz::datafiles::fileHelpers().SupplierDataExtension, bytes);
    }

    TempFolder dir;
};

} // namespace kz::test
