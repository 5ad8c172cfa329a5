// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/book_context.h"

#include "datafiles/file_helpers.h"

namespace kz::calculation {

// Lays the recording mode and the supplier values over the basic context of a medium; for the
// active book the supplier data are read anew at each call, and an unknown medium ends in a
// default context.
std::optional<BookContext> bookContext(const QString &medium, const datafiles::SupplierDataRecord &supplier,
                                       std::int32_t phRecordingMode, bool withWasteWater)
{
    std::optional<BookContext> context = contextForMedium(medium);
    if (!context)
        return context;
    context->recordingMode = recordingModeFromOption(phRecordingMode);
    // The water values share supplier fields with other media, hence the differing names on both
    // sides.
    context->defaultWasteWaterFee = supplier.calorificValue();
    context->defaultAreaPrice = supplier.conversionFactorOrFeedIn();
    context->defaultAreaSize = supplier.stateNumber();
    context->withWasteWater = withWasteWater;
    return context;
}

datafiles::SupplierDataRecord readActiveSupplierData()
{
    datafiles::SupplierDataRecord supplier;
    if (!datafiles::ReadSupplierData(supplier))
        supplier = {};
    // Applies to a record that was read as well, when its unit is still 0.
    if (supplier.heatingOilUnit() == 0)
        supplier.setHeatingOilUnit(1);
    return supplier;
}

BookContext activeBookContext(std::int32_t phRecordingMode, bool withWasteWater)
{
    return bookContext(datafiles::fileHelpers().ActiveMedium, readActiveSupplierData(), phRecordingMode, withWasteWater)
        .value_or(BookContext{});
}

} // namespace kz::calculation
