// SPDX-License-Identifier: GPL-3.0-or-later
#include "news_loader.h"

#include "platform/cp1252.h"
#include "platform/http_get.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringDecoder>

#ifndef KZ_NEWS_BASE_URL
// Fetches texts and a picture over HTTP from one base folder and returns results that hold either
// the content or an error text. Both loaders build their address with newsUrl and take the timeout
// and size limit from one shared settings object, which starts from this macro.
#define KZ_NEWS_BASE_URL ""
#endif

namespace kz::shell {
namespace {

// A picture larger than this is refused before it is decoded.
constexpr int kMaxPictureSide = 4096;

NewsSettings buildSettings()
{
    NewsSettings s;
    s.baseUrl = QUrl(QStringLiteral(KZ_NEWS_BASE_URL));
    return s;
}

} // namespace

NewsSettings &newsSettings()
{
    // Built at the first call; a change through the returned reference holds for later loads until
    // resetNewsSettings.
    static NewsSettings settings = buildSettings();
    return settings;
}

void resetNewsSettings()
{
    newsSettings() = buildSettings();
}

QString decodeNewsText(const QByteArray &body)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(body);
    // Stateless makes a character cut off at the end count as an error, so such a body falls
    // through to cp1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return cp1252::decode(bytes);
}

QUrl newsUrl(const QString &name)
{
    QUrl base = newsSettings().baseUrl;
    if (base.isEmpty())
        return {};
    // resolved() replaces whatever follows the last slash: from "/news" the file "a.txt" would
    // become "/a.txt", from "/news/" it becomes "/news/a.txt".
    if (!base.path().endsWith(u'/'))
        base.setPath(base.path() + u'/');
    return base.resolved(QUrl(name));
}

NewsText loadNewsText(const QString &name)
{
    const NewsSettings &s = newsSettings();
    const auto got = kz::http::get(newsUrl(name), s.timeoutMs, s.maxTextBytes);
    if (!got)
        return {false, {}, got.error};
    return {true, decodeNewsText(got.body), {}};
}

NewsPicture loadNewsPicture(const QString &name)
{
    const NewsSettings &s = newsSettings();
    const auto got = kz::http::get(newsUrl(name), s.timeoutMs, s.maxPictureBytes);
    if (!got)
        return {false, {}, got.error};
    const QString notJpeg = QStringLiteral("Das Bild \"%1\" ist kein lesbares JPEG-Bild.").arg(name);
    QBuffer buffer;
    buffer.setData(got.body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // 4096 x 4096 pixels of 4 bytes are exactly 64 MiB.
    reader.setAllocationLimit(64); // MiB
    if (!reader.canRead() || reader.format() != "jpeg")
        return {false, {}, notJpeg};
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return {false, {}, notJpeg};
    QImage picture = reader.read();
    if (picture.isNull())
        return {false, {}, notJpeg};
    return {true, picture, {}};
}

} // namespace kz::shell
