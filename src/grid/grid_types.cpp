// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/grid_types.h"

#include "platform/plain_text.h"
#include "platform/stored_colour.h"

#include <QFontMetrics>
#include <cmath>
#include <optional>

namespace kz::grid {

namespace {

// Reads colours from stored texts, and breaks and measures texts for a given font. colorFromText
// looks a text up in kColorNames before it tries to read a number. measureText gets its lines from
// layoutText, and both take widths from the TextMetrics passed in; fontTextMetrics fills one from
// Qt's font measuring, but a caller can supply other functions.
struct NamedColor
{
    const char *name;
    TColor value;
};

// The colour names stored texts may carry.
constexpr NamedColor kColorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuBar", clMenuBar},
};

} // namespace

// Gives nullopt for an empty text, an unknown name and a number that does not fit 32 bits.
std::optional<TColor> colorFromText(const QString &text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    for (const NamedColor &named : kColorNames)
        if (s.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.value;

    bool ok = false;
    // 64 bits wide, because $FF00000F is 4278190095 and exceeds a signed 32-bit number. The cast
    // to quint32 below gives the decimal text -16777201 the same bits.
    qint64 value = 0;
    if (s.startsWith(u'$'))
        value = s.mid(1).toLongLong(&ok, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = s.mid(2).toLongLong(&ok, 16);
    else
        value = s.toLongLong(&ok, 10);
    // Hexadecimal texts spell the 32 bits unsigned ($FF00000F), decimal ones signed.
    if (!ok || value < -2147483648LL || value > 0xFFFFFFFFLL)
        return std::nullopt;
    return TColor(quint32(value));
}

TColor rgbToColor(QRgb rgb)
{
    return kz::colours::rgbToStored(rgb);
}

TextMetrics fontTextMetrics()
{
    TextMetrics metrics;
    metrics.Width = [](const QFont &font, const QString &line) { return QFontMetrics(font).horizontalAdvance(line); };
    metrics.LineHeight = [](const QFont &font) { return QFontMetrics(font).height(); };
    metrics.WidthInFont = [](const QFont &font) -> std::function<int(const QString &)> {
        // The QFontMetrics is built once and kept in the returned function, instead of anew for
        // each line as in Width. plain is only an address, so the object plainTextOf returns must
        // outlive that function. Where plain gives no width, fm measures the line.
        return [fm = QFontMetrics(font), plain = &kz::text::plainTextOf(font)](const QString &line) {
            // Rounded as QFontMetrics rounds the advance of the shaped text.
            if (const std::optional<qreal> width = plain->width(line))
                return int(std::floor(*width + 0.5));
            return fm.horizontalAdvance(line);
        };
    };
    return metrics;
}

std::function<int(const QString &line)> widthInFont(const TextMetrics &metrics, const QFont &font)
{
    if (metrics.WidthInFont)
        return metrics.WidthInFont(font);
    // Holds its own copies of Width and the font, so the function stays usable after metrics is
    // gone.
    return [width = metrics.Width, font](const QString &line) { return width(font, line); };
}

QStringList layoutText(const TextMetrics &metrics, const QFont &font, const QString &text, int flags, int width)
{
    QString s = text;
    // CR LF must go first, or it would count as two line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    const bool wordBreak = flags & kWordBreak;
    // kWordBreak overrides kSingleLine: a text with both flags is wrapped.
    if (!wordBreak && (flags & kSingleLine))
        return {s.replace(u'\n', u' ')};

    QStringList paragraphs = s.split(u'\n');
    if (!wordBreak)
        return paragraphs;

    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        // An empty paragraph still splits into one empty word, so first() is valid and the empty
        // line is kept.
        const QStringList words = paragraph.split(u' ');
        QString line = words.first();
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString candidate = line + u' ' + words[i];
            // Only joined words are tested, so a word wider than width stays whole on its own
            // line. At 10 pixels a character and width 50, "ab cd ef" gives "ab cd", which just
            // fits, and then "ef", since all three words need 80.
            if (metrics.Width(font, candidate) <= width) {
                line = candidate;
            } else {
                lines.append(line);
                line = words[i];
            }
        }
        lines.append(line);
    }
    return lines;
}

// width only steers the wrapping: a single long word can make extent.width larger. An empty text
// still counts as one line, and two lines at a line height of 15 give a height of 30.
TextExtent measureText(const TextMetrics &metrics, const QFont &font, const QString &text, int flags, int width)
{
    TextExtent extent;
    const QStringList lines = layoutText(metrics, font, text, flags, width);
    for (const QString &line : lines)
        extent.width = std::max(extent.width, metrics.Width(font, line));
    extent.height = int(lines.size()) * metrics.LineHeight(font);
    return extent;
}

} // namespace kz::grid
