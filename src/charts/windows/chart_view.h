// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/chart_model.h"

class QChart;

// Draws a chart model with Qt Charts: two bar sets side by side or two lines
// with square markers, each point in its own colour, the title, the axis
// title and the foot inside the chart so a grab of the view holds them all.
namespace kz::charts {

void renderChart(QChart &chart, const ChartModel &model);

} // namespace kz::charts
