// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/chart_model.h"

#include <QFont>

class QChart;

// Draws a chart model with Qt Charts: two bar sets side by side or two lines
// with square markers, each point in its own colour, the title, the axis
// title and the foot inside the chart so a grab of the view holds them all.
namespace kz::charts {

void renderChart(QChart &chart, const ChartModel &model);

// "Times New Roman" at `points`, sized in pixels of 1/96 inch: a chart
// recorded for paper keeps its text size on a printer of any resolution.
QFont chartFont(int points, bool bold = false);

} // namespace kz::charts
