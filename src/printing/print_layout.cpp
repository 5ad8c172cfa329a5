// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/print_layout.h"

#include "captions/captions_state.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/settings_files.h"
#include "printing/layout_defaults.h"

#include <functional>

namespace kz::printing {

namespace rf = kz::recordfile;
using kz::datafiles::Medium;

// Reads, rewrites and creates the layout files, with both layouts held in one LayoutState that
// lives as long as the program. Each public routine picks a path, a record in that state and a
// file size, then goes through the shared read or write, which answer with a LayoutFileResult.
// Saving takes whatever the record holds at that moment, so the layout of the same word has to be
// read first: BookLayout is one record for all words, and a save under another word puts the last
// layout into that word's file.
LayoutState &layoutState()
{
    static LayoutState state;
    return state;
}

// Assigns in place, so references taken from layoutState() earlier stay valid and see the zeroed
// records and emptied label texts.
void resetLayoutState()
{
    layoutState() = LayoutState();
}

QString waterLayoutWord(std::int32_t waterLayoutMode)
{
    switch (waterLayoutMode) {
    case 1:
        return QStringLiteral("Wasser");
    case 2:
        return QStringLiteral("Abwasser");
    case 3:
        return QStringLiteral("Gemischt");
    default:
        return {};
    }
}

QString layoutWord(const QString &medium, std::int32_t waterLayoutMode)
{
    const auto *m = kz::datafiles::mediumForName(medium);
    // Waste water gets no word through its own medium. "Abwasser" comes only from the water medium
    // with mode 2; for the other media the mode is ignored.
    if (!m || m->id == Medium::WasteWater)
        return {};
    if (m->id == Medium::Water)
        return waterLayoutWord(waterLayoutMode);
    return m->medium;
}

QString bookLayoutPath(const QString &word)
{
    // Without this check an empty word would name a file ".Ksd" in the data folder. The empty path
    // is what read and write turn into a failure.
    if (word.isEmpty())
        return {};
    return kz::datafiles::fileHelpers().DataFolder + word + QStringLiteral(".Ksd");
}

QString costLayoutPath()
{
    return kz::datafiles::fileHelpers().DataFolder + QStringLiteral("Allgemein_druck.ald");
}

namespace {

QString unreadableText(const QString &path)
{
    // Only the part after the last slash is shown: "C:/Daten/Gas.Ksd" gives "Gas.Ksd".
    return QStringLiteral("Die Druckvorlage \"%1\" kann nicht gelesen werden.\nDie Datei bleibt unverändert.")
        .arg(path.section(u'/', -1));
}

LayoutFileResult failed(const QString &text)
{
    return {LayoutFileResult::Status::Failed, text};
}

LayoutFileResult write(const QString &path, const PrintLayoutRecord &record, int size,
                       LayoutFileResult::Status success)
{
    if (path.isEmpty())
        return failed(QStringLiteral("Für diese Energieart gibt es keine Druckvorlage."));
    // The cut to `size` makes one record type serve both files: for the cost layout the bytes from
    // 1180 on stay in memory only. The orientation, at bytes 1172 to 1175, still lies inside.
    const auto written = rf::writeBytes(path, record.bytes().left(size));
    if (!written)
        return failed(written.error);
    return {success, {}};
}

// Rows count from 1 as in the record's accessors. Rows 11 to 16 keep the number text they have.
void numberRows(PrintLayoutRecord &record)
{
    for (int r = 1; r <= 10; ++r)
        record.setRowNumber(r, QString::number(r));
}

// Reads `path` into `record`. A missing file is created with the reset
// layout `fresh` gives, so a first printout has its columns and headings.
LayoutFileResult read(const QString &path, PrintLayoutRecord &record, int size,
                      const std::function<PrintLayoutRecord()> &fresh)
{
    if (path.isEmpty())
        return failed(QStringLiteral("Für diese Energieart gibt es keine Druckvorlage."));
    if (!rf::exists(path)) {
        // Built beside `record` and copied over only after the write succeeded, so a failed
        // creation leaves the layout in memory as it was.
        const PrintLayoutRecord created = fresh();
        const LayoutFileResult result = write(path, created, size, LayoutFileResult::Status::Created);
        if (result.ok())
            record = created;
        return result;
    }
    const auto bytes = rf::readBytes(path, rf::kMaxSmallFileBytes);
    if (!bytes)
        return failed(rf::tooLarge(path, rf::kMaxSmallFileBytes) ? rf::tooLargeText(path, rf::kMaxSmallFileBytes)
                                                                 : unreadableText(path));
    // A short file becomes a whole record at once, once it is kept beside.
    if (bytes->size() < size && !kz::datafiles::keepDamagedSettings(path))
        return failed(unreadableText(path));
    PrintLayoutRecord stored;
    // Bytes beyond `size` are ignored, so a longer file still loads.
    stored.assign(bytes->left(size));
    record = stored;
    // `record` already holds the loaded layout here. If this rewrite fails the caller gets Failed,
    // yet the layout in memory is the one from the file.
    if (bytes->size() < size)
        return write(path, record, size, LayoutFileResult::Status::Read);
    return {};
}

// Runs before the file is touched, so the caption base follows the word even when reading or
// writing then fails. The cost layout routines leave it alone.
void setCaptionBase(const QString &word)
{
    kz::captions::captionsState().CaptionFileBase = word;
}

} // namespace

LayoutFileResult readBookLayout(const QString &word)
{
    setCaptionBase(word);
    // The lambda runs only for a missing file and before read returns, so holding `word` by
    // reference is enough.
    return read(bookLayoutPath(word), layoutState().BookLayout, PrintLayoutRecord::kSize, [&word] {
        PrintLayoutRecord fresh;
        // A word without defaults leaves the record blank, and the file is then created from that
        // blank record.
        if (const LayoutDefaults *d = bookLayoutDefaults(word))
            applyLayoutDefaults(fresh, *d, kBookLayoutRows, bookLayoutCaptions(word), true, true);
        return fresh;
    });
}

LayoutFileResult saveBookLayout(const QString &word)
{
    setCaptionBase(word);
    return write(bookLayoutPath(word), layoutState().BookLayout, PrintLayoutRecord::kSize,
                 LayoutFileResult::Status::Written);
}

LayoutFileResult createBookLayout(const QString &word)
{
    setCaptionBase(word);
    // The numbers go into the shared record itself and stay there even if the write fails.
    numberRows(layoutState().BookLayout);
    return write(bookLayoutPath(word), layoutState().BookLayout, PrintLayoutRecord::kSize,
                 LayoutFileResult::Status::Created);
}

LayoutFileResult readCostLayout()
{
    return read(costLayoutPath(), layoutState().CostLayout, kCostLayoutFileSize, [] {
        PrintLayoutRecord fresh;
        applyLayoutDefaults(fresh, costLayoutDefaults(), kCostLayoutRows, costLayoutCaptions(), true, true);
        return fresh;
    });
}

LayoutFileResult saveCostLayout()
{
    return write(costLayoutPath(), layoutState().CostLayout, kCostLayoutFileSize, LayoutFileResult::Status::Written);
}

// Does not look whether the file exists; unlike readCostLayout it writes the layout in memory, not
// the defaults.
LayoutFileResult createCostLayout()
{
    numberRows(layoutState().CostLayout);
    return write(costLayoutPath(), layoutState().CostLayout, kCostLayoutFileSize, LayoutFileResult::Status::Created);
}

} // namespace kz::printing
