// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// The scanned documents of "Dokumente/": their names, the list, turning a
// picture and storing it. Every name a user types is checked so that the
// file lies in the documents folder; every write goes through the checked write of the record files.
namespace kz::household {

inline constexpr int kDocumentNameMax = 30;
// Quality of the JPEG a new scan is stored as.
inline constexpr int kScanJpegQuality = 20;

// DataFolder + "Dokumente/".
QString documentsFolderOf(const QString &dataFolder);

// Empty when the typed name may name a document, else the German reason:
// empty after trimming, a separator, a control character, a leading dot or
// "..", or longer (with ".jpg") than a file name may be.
QString documentNameError(const QString &name);
// The most pixels a document's picture may declare before it is loaded;
// a good scan of a page stays far below it.
inline constexpr qint64 kMaxDocumentPixels = 60'000'000;
// A stored document's picture, or the German reason it is not shown.
struct DocumentPicture
{
    QImage picture;
    QString error;
};
DocumentPicture readDocumentPicture(const QByteArray &bytes);

// The file in the folder; empty when the name would leave it.
QString documentPath(const QString &folder, const QString &fileName);

enum class DocumentKind { Jpeg, Bitmap, Other };
// By the extension, in any case.
DocumentKind documentKind(const QString &fileName);
// The name without a ".jpg" or ".bmp" of any case.
QString documentBaseName(const QString &fileName);
// The file-name part of fbmp with its last three characters replaced by "jpg".
QString setJPGFileName(const QString &fbmp);

// The "*.jpg" files, then the "*.bmp" files (any case), each name once and
// only names that compare greater than a blank.
QStringList listDocuments(const QString &folder);
// "1 Dokument", "0 Dokumente", "2 Dokumente".
QString documentCountCaption(int count);
// The name a file of the folder really has when `fileName` matches it in
// any letter case; empty when there is none.
QString existingFileIgnoringCase(const QString &folder, const QString &fileName);

// Turned by 90 degrees clockwise in 32 bits per pixel: the result is H wide
// and W high, its pixel (row r, column c) the source's (row H - 1 - c, column r).
QImage rotate90(const QImage &source);
void Drehen90Grad(QImage &bitmap);

struct DocumentWriteResult
{
    bool ok = true;
    QString path;    // the file written
    QString message; // German text for the user when !ok
    explicit operator bool() const { return ok; }
};

// A new scan as "<baseName>.jpg" at quality 20; a file of that name in
// another letter case is the one replaced.
DocumentWriteResult storeScan(const QImage &picture, const QString &folder, const QString &baseName);
// A chosen document back into the file it was loaded from: an unchanged
// JPEG with the bytes it was loaded from, a turned one encoded again with the
// encoder's defaults, a bitmap as a bitmap.
DocumentWriteResult storeDocument(const QImage &picture, const QString &path, const QByteArray &loadedBytes,
                                  bool turned);

} // namespace kz::household
