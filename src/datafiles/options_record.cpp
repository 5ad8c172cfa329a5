// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/options_record.h"

#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/settings_files.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"

#include <algorithm>

namespace kz::datafiles {

namespace rf = kz::recordfile;

namespace {

constexpr int kActiveMediumGlobalCapacity = 15;
constexpr int kMenuCaptionMax = 68;
const QString kDefaultCurrency = QStringLiteral("  €");

// The active book must be a file directly in the data folder; a stored name
// that climbs out of it (or is none) counts as a missing book.
bool activeBookExists()
{
    const auto &fh = fileHelpers();
    if (fh.ActiveBookName.isEmpty())
        return false;
    return rf::exists(activeBookPath());
}

// Returns the input-caption menu text derived on the way.
QString deriveFromRecord()
{
    auto &fh = fileHelpers();
    OptionsRecord &o = fh.Options;
    fh.ActiveBookName = o.activeBookName();
    fh.ActiveBookExtension = o.activeBookExtension().left(4);
    // A stored medium the medium table does not know names no file: it counts as none.
    const QString medium = o.activeMedium().left(kActiveMediumGlobalCapacity);
    fh.ActiveMedium = mediumForName(medium) ? medium : QString();
    if (o.tableRowHeight() == 0)
        o.setTableRowHeight(22);
    // Every book extension of the medium table names its supplier-data file,
    // heating and waste-water books included; anything else leaves it as it was.
    if (const auto *bookMedium = mediumForExtension(fh.ActiveBookExtension))
        fh.SupplierDataExtension = bookMedium->supplierExtension;
    if (o.currencyText().isEmpty())
        o.setCurrencyText(kDefaultCurrency);
    return (QStringLiteral("Eingabefeldbeschreibung für ") + o.activeMedium()).left(kMenuCaptionMax);
}

} // namespace

std::optional<QDate> OptionsRecord::lastRunDate() const
{
    const QString text = lastRunDateText().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return kz::de::parseDate(text);
}

void OptionsRecord::setLastRunDate(const QDate &date)
{
    setLastRunDateText(date.isValid() ? kz::de::formatDate(date) : QString());
}

bool OptionsRecord::setHashBlock(const QByteArray &block)
{
    if (block.size() != kHashBlockSize)
        return false;
    QByteArray all = bytes();
    all.replace(kHashBlockOffset, kHashBlockSize, block);
    assign(all);
    return true;
}

QStringList OptionsRecord::appointmentCaptions() const
{
    const QString stored[] = {appointmentLabelWho(), appointmentLabelWhere(), appointmentLabelTitle()};
    const QString defaults[] = {QStringLiteral("Name"), QStringLiteral("Termin"), QStringLiteral("Hinweis")};
    QStringList captions;
    for (int i = 0; i < 3; ++i)
        captions << (stored[i].isEmpty() ? defaults[i] : stored[i]);
    return captions;
}

QString optionsFilePath()
{
    return dataPath(kOptionsFileName);
}

namespace {

const QByteArray &optionsToStore()
{
    OptionsRecord &options = fileHelpers().Options;
    const QString documents = (fileHelpers().DataFolder + QStringLiteral("Dokumente/")).trimmed().left(120);
    // A folder the code page cannot hold is not stored at all rather than
    // leaving another folder's name behind.
    if (!options.setDocumentsFolder(documents))
        options.setDocumentsFolder(QString());
    return options.bytes();
}

} // namespace

rf::WriteResult opt_speichern()
{
    return rf::writeBytes(optionsFilePath(), optionsToStore());
}

rf::WriteResult saveOptionsUnlessSame()
{
    return rf::writeBytesUnlessSame(optionsFilePath(), optionsToStore());
}

OptionsReadOutcome opt_lesen()
{
    OptionsRecord &options = fileHelpers().Options;
    OptionsReadOutcome out;
    const QString path = optionsFilePath();
    if (!rf::exists(path)) {
        out.created = true;
        out.write = opt_speichern();
        return out;
    }

    // A short or unreadable file keeps what could be read and skips the
    // derivations; the active-book check below runs all the same.
    const auto stored = rf::readBytes(path, rf::kMaxSmallFileBytes);
    if (stored) {
        options.assign(*stored);
        if (stored->size() >= OptionsRecord::kSize) {
            out.read = true;
            out.inputCaptionMenuText = deriveFromRecord();
        }
    }
    // A damaged record, once kept beside it, is replaced by what is in memory.
    const bool damaged = (stored && !out.read) || rf::tooLarge(path, rf::kMaxSmallFileBytes);
    if (damaged && keepDamagedSettings(path))
        out.write = opt_speichern();

    if (!activeBookExists()) {
        out.noActiveBook = true;
        options.setActiveBookName(QString());
        fileHelpers().ActiveBookName.clear();
        out.write = opt_speichern();
        kz::ui::information(kNoActiveBookMessage);
    }
    return out;
}

QString storedFileNamePart(const QString &stored)
{
    const qsizetype cut = std::max(stored.lastIndexOf(u'/'), stored.lastIndexOf(u'\\'));
    QString name = stored.mid(cut + 1);
    if (name == u"." || name == u"..")
        return {};
    return name;
}

QString startPicturePath(const OptionsRecord &options, const QString &dataFolder)
{
    const QString name = storedFileNamePart(options.startPictureFile());
    if (name.isEmpty())
        return {};
    QString folder = options.startPictureFolder();
    if (folder.isEmpty())
        folder = dataFolder;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + name;
}

} // namespace kz::datafiles
