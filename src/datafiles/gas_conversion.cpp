// SPDX-License-Identifier: GPL-3.0-or-later
#include "gas_conversion.h"

#include "datafiles/book_files.h"
#include "datafiles/book_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

#include <QFile>
#include <optional>

namespace kz::datafiles {

// Rewrites price, instalment, base fee and conversion factor in a month range of the active gas
// book, using the book's supplier data. ConvertGasBook takes the range and the active book from
// the shared FileHelpersState, checks them, and lets convertGasRecords work on a copy in memory.
// Only then does it write, in a fixed order: the ".old" copy, the book, the supplier data. Each
// later step relies on the bytes saved before it to undo the earlier ones.
const QString kGasConvertedStatus = QStringLiteral("Der gewählte Zeitraum wurde konvertiert.");

namespace {

// The result is built afresh with ok left false, so a failure carries no withoutFactor list.
GasConversionResult failure(const QString &text)
{
    GasConversionResult r;
    r.error = text;
    return r;
}

// For failures that leave the book's bytes as they were; the reason follows on its own line.
QString notConverted(const QString &reason)
{
    return QStringLiteral("Die Gasdaten wurden nicht konvertiert; das Kolvanderigbuch bleibt unverändert.\n%1")
        .arg(reason);
}

// Puts a file back as it was before: its old bytes, or no file at all.
// The old copy is only a spare: a failure to put it back is not told.
void restore(const QString &path, const std::optional<QByteArray> &before)
{
    if (before)
        static_cast<void>(recordfile::writeBytes(path, *before));
    else
        QFile::remove(path);
}

} // namespace

QByteArray convertGasRecords(const QByteArray &book, const SupplierDataRecord &supplier,
                             const GasConversionRange &range, QStringList *withoutFactor)
{
    QByteArray out = book;
    // Steps through whole records; the condition ends the loop before a cut last record, whose
    // bytes stay in the copy.
    for (qsizetype at = 0; at + BookRecord::kSize <= out.size(); at += BookRecord::kSize) {
        BookRecord r = BookRecord::fromBytes(out.mid(at, BookRecord::kSize));
        const int month = r.monthNumber();
        // Both month limits are inclusive. The test for 0 matters to direct callers: the default
        // range starts at 1, but a range from 0 would otherwise take in records whose month number
        // is 0.
        if (r.year() == range.year && month >= range.fromMonth && month <= range.toMonth && month != 0) {
            r.setPrice(supplier.unitPrice());
            r.setInstalment(supplier.instalment());
            r.setBaseFee(supplier.baseFee());
            r.setConversionFactor(supplier.conversionFactorOrFeedIn());
            // The replacement has to be exactly kSize bytes long, or the offsets of the following
            // records would shift.
            out.replace(at, BookRecord::kSize, r.bytes());
        }
        // Runs for records outside the range too, and after the setters, so a record in the range
        // is judged by its new factor. If the supplier's factor is 0, the whole range is listed.
        if (withoutFactor && r.conversionFactor() == 0.0)
            withoutFactor->append(r.monthName() + QStringLiteral("     ") + QString::number(r.year()));
    }
    return out;
}

GasConversionResult ConvertGasBook()
{
    auto &s = fileHelpers();
    const GasConversionRange range{s.ConvertFromMonth, s.ConvertToMonth, s.ConvertYear};
    if (s.ActiveBookName.isEmpty())
        return failure(kNoActiveBookMessage);
    const MediumTraits *medium = mediumForExtension(s.ActiveBookExtension);
    if (!medium || medium->id != Medium::Gas)
        return failure(QStringLiteral("Das aktive Kolvanderigbuch ist kein Gas-Buch.\n"
                                      "Nur die Daten eines Gas-Buches können konvertiert werden."));
    // With from at least 1 and not above to, the lower limit of to needs no test of its own. A
    // range across the year's end, such as 11 to 2, is refused.
    if (range.fromMonth < 1 || range.toMonth > 12 || range.fromMonth > range.toMonth)
        return failure(QStringLiteral("Der Monat \"von\" muss vor oder gleich dem Monat \"bis\" liegen "
                                      "(1 bis 12).\nEs wurde nichts konvertiert."));

    const QString bookPath = activeBookPath();
    if (!recordfile::exists(bookPath))
        return failure(kNoActiveBookMessage);
    if (const QString refusal = bookWriteRefusal(bookPath); !refusal.isEmpty())
        return failure(notConverted(refusal));
    // These bytes serve three times: as input of the conversion, as content of the ".old" copy,
    // and to put the book back if the supplier data cannot be written.
    const auto original = recordfile::readBytes(bookPath);
    if (!original)
        return failure(notConverted(unreadableBookMessage(bookPath)));
    SupplierDataRecord supplier;
    // Read uncorrected: the supplier data is written back with nothing but
    // its status text changed.
    if (!ReadSupplierDataCopy(supplier))
        return failure(notConverted(QStringLiteral("Die Lieferantendaten des Buches konnten nicht gelesen werden. "
                                                   "Bitte speichern Sie zuerst die Lieferantendaten.")));

    GasConversionResult result;
    const QByteArray converted = convertGasRecords(*original, supplier, range, &result.withoutFactor);
    const QString oldPath = activeBookCompanion(QStringLiteral(".old"));
    // Must be read before the next write replaces the file, since it is what restore puts back.
    const auto oldBefore = recordfile::readBytes(oldPath);

    // The copy comes before the book is touched, so the original bytes are on disk by the time the
    // book is rewritten.
    if (const auto copied = recordfile::writeBytes(oldPath, *original); !copied) {
        restore(oldPath, oldBefore);
        return failure(notConverted(copied.error));
    }
    if (const auto written = recordfile::writeBytes(bookPath, converted); !written) {
        restore(oldPath, oldBefore);
        return failure(notConverted(written.error));
    }
    supplier.setStatusText(kGasConvertedStatus);
    if (const auto noted = WriteSupplierData(supplier); !noted) {
        // A book that cannot be put back is converted after all: the user is told so.
        if (const auto back = recordfile::writeBytes(bookPath, *original); !back)
            return failure(noted.error + u'\n' + back.error);
        // Reached only once the book has its original bytes again. In the branch above, the ".old"
        // copy is left alone, because it then holds the unconverted book.
        restore(oldPath, oldBefore);
        return failure(notConverted(noted.error));
    }
    result.ok = true;
    return result;
}

} // namespace kz::datafiles
