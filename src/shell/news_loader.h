// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>

// The maker's news shown at the end of a run: two texts and a picture from
// one web folder. Its address is a build setting; empty means no news.
namespace kz::shell {

struct NewsSettings
{
    QUrl baseUrl; // folder of "Testtext.txt", "Testtext2.txt", "TestBild.jpg"
    int timeoutMs = 4000;
    qint64 maxTextBytes = 64 * 1024;
    qint64 maxPictureBytes = 2 * 1024 * 1024;
};

// The build's settings until a test changes them.
NewsSettings &newsSettings();
void resetNewsSettings();

// Percent escapes become bytes; the bytes are read as UTF-8 when they are
// valid UTF-8, else as Windows-1252 ("%E4" and "%C3%A4" both give "ä").
QString decodeNewsText(const QByteArray &body);

// The file `name` of the news folder; empty when no folder is set.
QUrl newsUrl(const QString &name);

struct NewsText
{
    bool ok = false;
    QString text;
    QString error;
    explicit operator bool() const { return ok; }
};
NewsText loadNewsText(const QString &name);

struct NewsPicture
{
    bool ok = false;
    QImage picture;
    QString error;
    explicit operator bool() const { return ok; }
};
// Only a JPEG picture of sensible size is taken.
NewsPicture loadNewsPicture(const QString &name);

} // namespace kz::shell
