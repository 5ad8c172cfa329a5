// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/layout_defaults.h"

#include "captions/caption_record.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/medium_table.h"

namespace kz::printing {

using kz::datafiles::FieldFamily;

// Stands in for a caption wherever a slot number is -1, both in the default tables here and in the
// cost editor's choice list.
const QString kPeriodLabel = QStringLiteral("Zeitraum");

namespace {

// Index r - 1 holds row r in all three arrays: row 1 shows slot 14 with heading and data offset 3,
// row 9 shows slot 10 at 150 and 150.
const LayoutDefaults kEnergyDefaults{{14, 15, 16, 17, 18, 19, 20, 21, 10, 11, 0},
                                     {3, 81, 56, 70, 65, 66, 66, 76, 150, 0, 0},
                                     {3, 77, 90, 56, 60, 60, 73, 64, 150, 0, 0}};
const LayoutDefaults kOilPelletDefaults{{15, 14, 16, 17, 19, 20, 21, 22, 18, 11, 0},
                                        {3, 59, 61, 79, 69, 83, 80, 72, 148, 100, 0},
                                        {3, 54, 127, 53, 90, 76, 84, 84, 8, 100, 0}};
const LayoutDefaults kPhotovoltaicDefaults{{2, 3, 13, 14, 15, 16, 17, 18, 19, 20, 0},
                                           {3, 47, 92, 81, 70, 89, 61, 138, 55, 55, 0},
                                           {3, 43, 146, 90, 55, 90, 53, 127, 55, 49, 0}};
// Indexed by water mode minus 1. The second and third entries give offsets to rows whose slot is
// 0, such as 191 and 110 for row 7 of mode 2; they survive only when offsets are reset alone and
// the row already has a label.
const LayoutDefaults kWaterDefaults[] = {
    {{15, 14, 16, 29, 18, 19, 20, 21, 22, 0, 0},
     {3, 54, 75, 41, 104, 52, 71, 90, 133, 0, 0},
     {3, 45, 116, 61, 69, 68, 80, 29, 107, 0, 0}},
    {{23, 24, 25, 26, 27, 28, 0, 0, 0, 0, 0},
     {3, 88, 87, 79, 69, 83, 191, 0, 0, 0, 0},
     {48, 92, 84, 90, 69, 90, 110, 0, 0, 0, 0}},
    {{23, 24, 25, 26, 27, 28, 0, 0, 0, 0, 0},
     {9, 65, 79, 55, 83, 99, 13, 92, 0, 0, 0},
     {7, 59, 116, 75, 93, 76, 31, 93, 0, 0, 0}},
};
const LayoutDefaults kCostDefaults{{-1, 9, 10, 11, 14, 15, 16, 12, 13, 0, 0},
                                   {2, 80, 100, 124, 130, 83, 130, 70, 60, 0, 0},
                                   {5, 55, 90, 147, 124, 69, 100, 70, 60, 0, 0}};

// Inverts waterLayoutWord by trying modes 1 to 3. The result 0 means no water layout, so callers
// also use it as a condition.
int waterModeOfWord(const QString &word)
{
    for (int mode = 1; mode <= 3; ++mode)
        if (waterLayoutWord(mode) == word)
            return mode;
    return 0;
}

} // namespace

const LayoutDefaults *bookLayoutDefaults(const QString &word)
{
    // Water words are settled first because the three modes have separate tables, which the
    // caption family alone could not tell apart.
    if (const int mode = waterModeOfWord(word))
        return &kWaterDefaults[mode - 1];
    if (layoutWord(word).isEmpty())
        return nullptr;
    // A medium without a caption family counts as energy, as does a family without a case of its
    // own.
    switch (kz::datafiles::traitOf(word, &kz::datafiles::MediumTraits::captionFamily).value_or(FieldFamily::Energy)) {
    case FieldFamily::OilPellet:
        return &kOilPelletDefaults;
    case FieldFamily::Photovoltaics:
        return &kPhotovoltaicDefaults;
    default:
        return &kEnergyDefaults;
    }
}

const LayoutDefaults &costLayoutDefaults()
{
    return kCostDefaults;
}

// `rows` must not exceed 11, the length of the arrays. A slot beyond the end of `captions` yields
// an empty label, and the row is then treated as one without a field.
void applyLayoutDefaults(PrintLayoutRecord &layout, const LayoutDefaults &defaults, int rows,
                         const QList<QString> &captions, bool fields, bool offsets)
{
    for (int r = 1; r <= rows; ++r) {
        const auto i = std::size_t(r - 1);
        if (fields) {
            const int slot = defaults.fieldSlots[i];
            layout.setFieldLabel(r, slot < 0 ? kPeriodLabel : slot == 0 ? QString() : captions.value(slot));
        }
        if (offsets) {
            layout.setHeaderOffset(r, defaults.header[i]);
            layout.setDataOffset(r, defaults.data[i]);
        }
        // A row without a field stands at no distance.
        if (layout.fieldLabel(r).isEmpty()) {
            // The test reads the label now in the layout, not the default slot, so blank rows go
            // to 0 even when offsets were not asked for. In water mode 3 a full reset first gives
            // row 7 the offsets 13 and 31, then clears them here.
            layout.setHeaderOffset(r, 0);
            layout.setDataOffset(r, 0);
        }
    }
    for (int r = 1; r <= 10; ++r)
        layout.setRowNumber(r, QString::number(r));
}

QList<QString> bookLayoutCaptions(const QString &word)
{
    // The three water modes share one caption file.
    const QString medium = waterModeOfWord(word) ? QStringLiteral("Wasser") : word;
    const auto record = kz::captions::readCaptionsOfMedium(medium).record;
    QList<QString> captions;
    // Appending from slot 0 upwards makes the list index equal the slot number, which
    // applyLayoutDefaults relies on.
    for (int s = 0; s < record.kSlots; ++s)
        captions.append(record.caption(s));
    return captions;
}

QList<QString> costLayoutCaptions()
{
    kz::datafiles::GeneralCostCaptionRecord record;
    kz::datafiles::ReadGeneralCostCaptionFile(record);
    QList<QString> captions;
    for (int s = 0; s < record.kSlots; ++s)
        captions.append(record.caption(s));
    return captions;
}

} // namespace kz::printing
