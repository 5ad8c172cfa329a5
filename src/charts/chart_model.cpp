// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_model.h"

#include "platform/german_format.h"

#include <cmath>

namespace kz::charts {

// Formats a value in German with as many places as the format has characters after its point:
// "#,##0.##" gives two, so 1234.5 becomes "1.234,50" and then "1.234,5".
QString formatChartValue(double value, const QString &valueFormat)
{
    // The places after the point are optional ("#"): trailing zeros go.
    const int point = valueFormat.indexOf(QLatin1Char('.'));
    const int places = point < 0 ? 0 : int(valueFormat.size()) - point - 1;
    QString text = de::formatNumber(de::roundHalfAway(value, places), places);
    // Without places the zeros are significant: trimming would turn "100" into "1".
    if (places > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace kz::charts
