// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/windows/chart_commands.h"

#include "charts/windows/chart_windows.h"
#include "charts/windows/compare_window.h"
#include "datafiles/file_helpers.h"
#include "platform/command_registry.h"
#include "platform/main_window_link.h"
#include "platform/stored_colour.h"

#include <QColor>

namespace kz::charts {

namespace {

// The chart options on the colours of the colour record; the main window
// reads the book again afterwards, since the options may have changed it.
void Diagrammaufrufen1Click(MainWindowLink &main)
{
    // Both references point into the shared file helper state. The texts and colours are copied
    // from there into the environment before the dialog opens, so the chart works with the values
    // of this click.
    const kz::datafiles::TFarbRec &c = kz::datafiles::fileHelpers().FarbRec;
    const kz::datafiles::OptionsRecord &o = kz::datafiles::fileHelpers().Options;
    // The record keeps each colour as an integer, and storedToRgb turns it into the form QColor
    // takes; a stored number must not reach the chart without this step.
    const auto colour = [](std::int32_t stored) { return QColor(kz::colours::storedToRgb(stored)); };
    ChartEnvironment environment;
    environment.currencyText = o.currencyText();
    environment.recordingMode = o.phRecordingMode();
    // renderChart runs the gradient from top to bottom, so the panel colour ends up at the upper
    // edge and the chart colour at the lower one.
    environment.colours.gradientStart = colour(c.panelColor());
    environment.colours.gradientEnd = colour(c.chartColor());
    environment.colours.back = colour(c.chartBackColor());
    environment.colours.leftWall = colour(c.chartLeftWallColor());
    environment.colours.bottomWall = colour(c.chartBottomWallColor());
    environment.colours.positive = colour(c.chartPositiveBarColor());
    environment.colours.negative = colour(c.chartNegativeBarColor());
    environment.colours.font = colour(c.chartTitleFontColor());
    openChartOptions(environment);
    main.Dateieneinlesen();
}

} // namespace

// Each entry pairs a command name and its click name with the handler to run. Handlers that need
// the main window take it as their argument.
void registerChartCommands(kz::CommandRegistry &registry)
{
    // This entry and the next open the same comparison and differ only in the flag passed.
    registry.add({"AlleDateienvergleichen1",
                  "AlleDateienvergleichen1Click",
                  [](MainWindowLink &) { openYearMonthComparison(false); },
                  {}});
    registry.add({"GesamtberechnungnachJahrundMonatenfrAbwasser1",
                  "GesamtberechnungnachJahrundMonatenfrAbwasser1Click",
                  [](MainWindowLink &) { openYearMonthComparison(true); },
                  {}});
    registry.add({"Diagrammaufrufen1", "Diagrammaufrufen1Click", Diagrammaufrufen1Click, {}});
    registry.add({"Diagrammauswahl1",
                  "Diagrammauswahl1Click",
                  [](MainWindowLink &main) {
                      openChartFormChoice();
                      main.Dateieneinlesen();
                  },
                  {}});
}

} // namespace kz::charts
