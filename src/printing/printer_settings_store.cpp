// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/printer_settings_store.h"

#include "platform/german_format.h"

#include <limits>
#include <optional>

namespace kz::printing {

using kz::datafiles::PrinterSettingsBlock;

namespace {

// Turns the typed texts of the settings window into one block of the printer record and writes the
// record out. All values go into a copy of the block first, the numbers before the font name, and
// the first refused value ends the call with its own status. Only a complete copy is put back and
// written. The setter table, the label list and the typed numbers share one index, so their orders
// must stay the same.
constexpr int kFontNameLength = 30;

using Setter = void (PrinterSettingsBlock::*)(std::int32_t);
// Entry i stores the number typed in field i: index 2 is setLinesPerPage, labelled "Anzahl
// Zeilen".
const Setter kSetters[kPrinterNumberFields] = {
    &PrinterSettingsBlock::setFontSize,    &PrinterSettingsBlock::setLineWidth,  &PrinterSettingsBlock::setLinesPerPage,
    &PrinterSettingsBlock::setLineSpacing, &PrinterSettingsBlock::setLeftMargin,
};

const QString kNotWhole = QStringLiteral("\n  Bitte geben Sie bei >%1< eine ganze Zahl ein.  \n"
                                         "  Es wurde nichts gespeichert.  \n");
const QString kFontRefused = QStringLiteral("\n  Der Name der Schriftart enthält Zeichen, die nicht gespeichert "
                                            "werden können.  \n  Es wurde nichts gespeichert.  \n");

// Blank text, text that is no integer and a number outside 32 bits all come back as no value, so
// the caller needs one test. 2147483647 is still accepted, 2147483648 is not.
std::optional<std::int32_t> wholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto value = kz::de::parseInteger(trimmed);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(*value);
}

} // namespace

const QStringList &printerNumberFieldLabels()
{
    static const QStringList labels = {QStringLiteral("Zeichengröße"), QStringLiteral("Linienstärke"),
                                       QStringLiteral("Anzahl Zeilen"), QStringLiteral("Zeilenabstand"),
                                       QStringLiteral("Linker Rand")};
    return labels;
}

PrinterStoreResult storePrinterBlock(kz::datafiles::PrinterSettingsRecord &record, int index,
                                     const PrinterBlockTexts &texts)
{
    using S = PrinterStoreResult::Status;
    if (index < 0 || index >= kz::datafiles::PrinterSettingsRecord::kBlocks)
        return {S::NoBlock, -1, {}};
    PrinterSettingsBlock block = record.block(index);
    for (int i = 0; i < kPrinterNumberFields; ++i) {
        const auto value = wholeNumber(texts.numbers[std::size_t(i)]);
        // With "12" and then "x" typed, the loop stops at i = 1 and the message names
        // "Linienstärke"; the 12 has reached only the copy.
        if (!value)
            return {S::NotWhole, i, kNotWhole.arg(printerNumberFieldLabels()[i])};
        (block.*kSetters[i])(*value);
    }
    // The name is cut to 30 characters before it is checked, so a character beyond the cut cannot
    // cause a refusal.
    if (!block.setFontName(texts.fontName.left(kFontNameLength)))
        return {S::FontRefused, -1, kFontRefused};
    record.setBlock(index, block);
    const auto written = kz::datafiles::WritePrinterSettings(record);
    if (!written)
        return {S::WriteFailed, -1, written.error};
    return {};
}

} // namespace kz::printing
