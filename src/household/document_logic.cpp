// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/document_logic.h"

#include "datafiles/file_helpers.h"
#include "household/backup_logic.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace kz::household {

namespace {

// Checks document names, resolves them to paths inside a folder, and reads, turns and stores the
// pictures. storeScan gets its path from documentPath, while storeDocument uses the path it is
// given, so the name has to be checked before that call. Both then go through writeBytes, directly
// or by way of encodeAndWrite, and a failure comes back as a result built by writeFailed. Pictures
// are encoded in memory first, so one that cannot be converted leaves the existing file untouched.
DocumentWriteResult writeFailed(const QString &path, const QString &why)
{
    DocumentWriteResult r;
    r.ok = false;
    r.path = path;
    r.message = QStringLiteral("  Das Dokument konnte nicht gespeichert werden:  \n  %1\n  %2")
                    .arg(QDir::toNativeSeparators(path), why);
    return r;
}

DocumentWriteResult writeBytes(const QString &path, const QByteArray &bytes)
{
    if (const auto written = kz::recordfile::writeBytes(path, bytes); !written)
        return writeFailed(path, written.cause());
    DocumentWriteResult r;
    r.path = path;
    return r;
}

DocumentWriteResult encodeAndWrite(const QImage &picture, const QString &path, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(picture))
        return writeFailed(path, QStringLiteral("Das Bild konnte nicht umgewandelt werden."));
    return writeBytes(path, bytes);
}

} // namespace

QString documentsFolderOf(const QString &dataFolder)
{
    QString data = QDir::fromNativeSeparators(dataFolder);
    // An empty folder gets no slash, since "/Dokumente/" would point to the root of the file
    // system; the result is then the relative "Dokumente/".
    if (!data.isEmpty() && !data.endsWith(u'/'))
        data += u'/';
    return data + QStringLiteral("Dokumente/");
}

QString documentNameError(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("  Bitte geben Sie einen Namen für das Dokument ein.  ");
    // The untrimmed name is searched, because trimming strips tabs and line breaks at the ends:
    // "Brief" followed by a line break is refused here, though its trimmed form looks fine.
    bool control = false;
    for (const QChar ch : name)
        control = control || ch.category() == QChar::Other_Control;
    if (trimmed.contains(u'/') || trimmed.contains(u'\\') || control || trimmed.startsWith(u'.') ||
        trimmed.contains(QStringLiteral("..")))
        return QStringLiteral("  Der Dokumentname darf keinen Schrägstrich \"/\" oder \"\\\", kein Steuerzeichen,  \n"
                              "  keinen Punkt am Anfang und kein \"..\" enthalten.  \n"
                              "  Bitte wählen Sie einen anderen Namen.  ");
    // The file system takes names of at most 255 bytes, the ".jpg" a scan gets included.
    if (QFile::encodeName(documentBaseName(trimmed) + QStringLiteral(".jpg")).size() > 255)
        return QStringLiteral("  Der Dokumentname ist zu lang.  \n"
                              "  Bitte wählen Sie einen kürzeren Namen.  ");
    // An empty text means the name is accepted; documentPath relies on this.
    return {};
}

DocumentPicture readDocumentPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size a file declares is checked before a pixel is decoded.
    const QSize size = reader.size();
    // Widening to 64 bits comes before the multiplication, since 65536 x 65536 no longer fits into
    // an int. A picture whose size cannot be read beforehand skips this check and goes on to the
    // decoder.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxDocumentPixels)
        return {{},
                QStringLiteral("  Das Bild ist mit %1 x %2 Bildpunkten zu groß, um es anzuzeigen.  ")
                    .arg(kz::de::formatNumber(size.width(), 0), kz::de::formatNumber(size.height(), 0))};
    DocumentPicture out;
    out.picture = reader.read();
    if (out.picture.isNull())
        out.error = QStringLiteral("  Das Bild kann nicht gelesen werden.  ");
    return out;
}

QString documentPath(const QString &folder, const QString &fileName)
{
    if (!documentNameError(fileName).isEmpty())
        return {};
    // Folder and file are both resolved, so that links cannot make the comparison below
    // misleading: a link in the folder is judged by where it leads.
    const QString canonicalFolder = canonicalPath(folder);
    const QString file = canonicalPath(canonicalFolder + u'/' + fileName.trimmed());
    // The file must lie directly in the folder. For "/d/Dokumente/a.jpg" the rest after the folder
    // and its separator is "a.jpg"; a link that leads to "/d/Dokumente/alt/a.jpg" leaves
    // "alt/a.jpg" and is refused.
    if (file == canonicalFolder || !liesIn(file, canonicalFolder) ||
        file.mid(canonicalFolder.size() + 1).contains(u'/'))
        return {};
    return file;
}

DocumentKind documentKind(const QString &fileName)
{
    if (fileName.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
        return DocumentKind::Jpeg;
    if (fileName.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        return DocumentKind::Bitmap;
    return DocumentKind::Other;
}

QString documentBaseName(const QString &fileName)
{
    // Both known endings have four characters, so "Brief.JPG" gives "Brief". With another ending,
    // as in "Brief.pdf", the name stays whole.
    return documentKind(fileName) == DocumentKind::Other ? fileName : fileName.left(fileName.size() - 4);
}

QString setJPGFileName(const QString &fbmp)
{
    const QString name = QFileInfo(fbmp).fileName();
    // The last three characters are replaced whatever they are and the dot stays: "scan.bmp"
    // becomes "scan.jpg". The name must therefore end in a dot and three letters.
    return name.left(name.size() - 3) + QStringLiteral("jpg");
}

QStringList listDocuments(const QString &folder)
{
    QStringList list;
    const QDir dir(folder);
    // One pass for each ending hands over all jpg names before the first bmp name, each group
    // sorted without regard to case. The masks ignore case too, so "A.JPG" is found.
    for (const char *mask : {"*.jpg", "*.bmp"}) {
        const QStringList names = dir.entryList({QString::fromLatin1(mask)},
                                                QDir::Files | QDir::Hidden | QDir::System,
                                                QDir::Name | QDir::IgnoreCase);
        for (const QString &name : names)
            kz::datafiles::addByThreshold(list, name);
    }
    return list;
}

QString documentCountCaption(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" Dokument") : QStringLiteral(" Dokumente"));
}

QString existingFileIgnoringCase(const QString &folder, const QString &fileName)
{
    // The folder is read name by name because a file system may tell "a.jpg" from "A.JPG". The
    // spelling on disk is returned, and the first match if several differ only in case.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

QImage rotate90(const QImage &source)
{
    // The casts to QRgb below need exactly 32 bits per pixel, which this conversion guarantees for
    // any source format.
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width();
    const int h = src.height();
    QImage result(h, w, QImage::Format_ARGB32);
    // A clockwise turn: row r of the result is column r of the source read from bottom to top. The
    // rows "abc" and "def" become "da", "eb" and "fc", which is why width and height are swapped.
    for (int r = 0; r < w; ++r) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(r));
        for (int c = 0; c < h; ++c)
            line[c] = reinterpret_cast<const QRgb *>(src.constScanLine(h - 1 - c))[r];
    }
    return result;
}

void Drehen90Grad(QImage &bitmap)
{
    bitmap = rotate90(bitmap);
}

DocumentWriteResult storeScan(const QImage &picture, const QString &folder, const QString &baseName)
{
    // An existing "name.JPG" is replaced, not joined by a second "name.jpg".
    const QString wanted = baseName.trimmed() + QStringLiteral(".jpg");
    const QString existing = existingFileIgnoringCase(folder, wanted);
    // The name found on disk goes in with its own spelling, so the write hits that file.
    const QString path = documentPath(folder, existing.isEmpty() ? wanted : existing);
    if (path.isEmpty())
        return writeFailed(folder + baseName, documentNameError(baseName));
    return encodeAndWrite(picture, path, "jpeg", kScanJpegQuality);
}

DocumentWriteResult storeDocument(const QImage &picture, const QString &path, const QByteArray &loadedBytes,
                                  bool turned)
{
    switch (documentKind(path)) {
    case DocumentKind::Jpeg:
        // An unturned JPEG is written back byte for byte, because encoding it again would lose
        // quality with every save. Turned pictures, and those without loaded bytes, have to be
        // encoded.
        if (!turned && !loadedBytes.isEmpty())
            return writeBytes(path, loadedBytes);
        // Quality -1 leaves the setting to the image writer's default.
        return encodeAndWrite(picture, path, "jpeg", -1);
    case DocumentKind::Bitmap:
        return encodeAndWrite(picture, path, "bmp", -1);
    case DocumentKind::Other:
        break;
    }
    // Reached only for other endings, before anything has been written.
    return writeFailed(path, QStringLiteral("Nur Dokumente mit der Endung .jpg oder .bmp werden gespeichert."));
}

} // namespace kz::household
