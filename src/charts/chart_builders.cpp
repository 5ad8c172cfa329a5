// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/family_charts.h"

#include "datafiles/medium_table.h"

namespace kz::charts {

// Picks the chart builder by medium family and range mode. Mode 4 takes the family's yearly
// builder, other modes the monthly one, and families without a case of their own share the metered
// builders. An extension that names no medium counts as electricity.
ChartModel buildChart(const QList<datafiles::BookRecord> &records, const ChartRequest &request)
{
    const datafiles::MediumTraits *medium = datafiles::mediumForExtension(request.bookExtension);
    const datafiles::MediumFamily family = medium ? medium->family : datafiles::MediumFamily::Electricity;
    const bool years = request.selectionMode == 4;
    switch (family) {
    case datafiles::MediumFamily::OilPellet:
        return years ? statistik_jahr1(records, request) : statistik_monat1(records, request);
    case datafiles::MediumFamily::Photovoltaics:
        return years ? statistik_jahr2(records, request) : statistik_monat2(records, request);
    default:
        return years ? statistik_jahr(records, request) : statistik_monat(records, request);
    }
}

} // namespace kz::charts
