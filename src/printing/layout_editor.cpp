// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/layout_editor.h"

#include "captions/caption_record.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/medium_table.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "printing/layout_defaults.h"

#include <limits>

namespace kz::printing {

using kz::datafiles::FieldFamily;

namespace {

// The slots each editor's lists offer, in order.
const QList<int> kEnergyList{13, 14, 15, 16, 17, 18, 19, 20, 21, 10, 11, 12};
const QList<int> kOilPelletList{13, 15, 14, 16, 17, 19, 20, 21, 22, 18, 11, 10, 12};
const QList<int> kPhotovoltaicList{1, 2, 3, 13, 14, 15, 16, 17, 18, 19, 20};
const QList<int> kWaterList{13, 15, 14, 16, 17, 19, 20, 21, 22, 18, 11, 29, 23, 24, 25, 26, 27, 28};
// -1 is no caption slot; buildChoices turns it into the fixed period label.
const QList<int> kCostList{-1, 9, 10, 11, 14, 15, 16, 12, 13};

// Fixed text that comes from no caption slot; buildChoices adds it for book and water editors.
const QString kInitialReadingLabel = QStringLiteral("Anfangszählerstand");

// One link shared by all editor models, created on first use. Its functions may be empty, so they
// are tested before each call.
WaterOptionsLink &link()
{
    static WaterOptionsLink l;
    return l;
}

FieldFamily familyOf(const QString &medium)
{
    return kz::datafiles::traitOf(medium, &kz::datafiles::MediumTraits::captionFamily).value_or(FieldFamily::Energy);
}

} // namespace

void setWaterOptionsLink(WaterOptionsLink l)
{
    link() = std::move(l);
}

const WaterOptionsLink &waterOptionsLink()
{
    return link();
}

// Yields 1 to 3 in every case: without a link, or with a stored value such as 0 or 4, the mode is
// 1.
std::int32_t storedWaterLayoutMode()
{
    const std::int32_t mode = link().layoutMode ? link().layoutMode() : 1;
    return mode >= 1 && mode <= 3 ? mode : 1;
}

QString waterEditorCaption(std::int32_t mode)
{
    switch (mode) {
    case 2:
        return QStringLiteral("Abwasser konfigurieren");
    case 3:
        return QStringLiteral("Wasser/Abwasser konfigurieren");
    default:
        return QStringLiteral("Wasser konfigurieren");
    }
}

// Reads no file: the choices stay empty until load() runs. `tell` is called without a test and
// must keep a callable target, while `redraw` may stay empty.
LayoutEditorModel::LayoutEditorModel(LayoutEditorKind kind, const QString &medium, bool live)
    : tell([](const QString &text) { kz::ui::warning(text); }), m_kind(kind), m_medium(medium), m_live(live)
{
}

int LayoutEditorModel::rows() const
{
    return m_kind == LayoutEditorKind::GeneralCosts ? kCostLayoutRows : kBookLayoutRows;
}

// The cost limits are those of std::int32_t, the type the offsets are stored in, so the casts in
// setOffset cannot lose digits.
int LayoutEditorModel::minOffset() const
{
    return m_kind == LayoutEditorKind::GeneralCosts ? std::numeric_limits<std::int32_t>::min() : -200;
}

int LayoutEditorModel::maxOffset() const
{
    return m_kind == LayoutEditorKind::GeneralCosts ? std::numeric_limits<std::int32_t>::max() : 500;
}

// The rows live in the shared layout state, not in the model. Book and water editors work on the
// same BookLayout, so loading one replaces what the other shows.
PrintLayoutRecord &LayoutEditorModel::layout()
{
    return m_kind == LayoutEditorKind::GeneralCosts ? layoutState().CostLayout : layoutState().BookLayout;
}

const PrintLayoutRecord &LayoutEditorModel::layout() const
{
    return m_kind == LayoutEditorKind::GeneralCosts ? layoutState().CostLayout : layoutState().BookLayout;
}

// Picks the layout file that is read and written. For water it depends on m_waterMode, which must
// therefore be set before any file call.
QString LayoutEditorModel::word() const
{
    if (m_kind == LayoutEditorKind::Water)
        return waterLayoutWord(m_waterMode);
    return layoutWord(m_medium);
}

// Rereads the captions and fills both m_captions, which reset() takes its labels from, and
// m_choices. It runs on load, reset and mode switch, so changed captions show up then.
void LayoutEditorModel::buildChoices()
{
    m_captions.clear();
    const QList<int> *offered = &kCostList;
    if (m_kind == LayoutEditorKind::GeneralCosts) {
        kz::datafiles::GeneralCostCaptionRecord captions;
        kz::datafiles::ReadGeneralCostCaptionFile(captions);
        for (int s = 0; s < captions.kSlots; ++s)
            m_captions.append(captions.caption(s));
    } else {
        const QString captionMedium = m_kind == LayoutEditorKind::Water ? QStringLiteral("Wasser") : m_medium;
        const auto record = kz::captions::readCaptionsOfMedium(captionMedium).record;
        for (int s = 0; s < record.kSlots; ++s)
            m_captions.append(record.caption(s));
        switch (familyOf(captionMedium)) {
        case FieldFamily::Water:
            offered = &kWaterList;
            break;
        case FieldFamily::OilPellet:
            offered = &kOilPelletList;
            break;
        case FieldFamily::Photovoltaics:
            offered = &kPhotovoltaicList;
            break;
        default:
            offered = &kEnergyList;
        }
    }
    m_choices.clear();
    // Each text once, so a list never offers the same field twice.
    for (int s : *offered) {
        // value() gives an empty text for a slot the record lacks, and empty captions are not
        // offered.
        const QString text = s < 0 ? kPeriodLabel : m_captions.value(s);
        if (!text.isEmpty() && !m_choices.contains(text))
            m_choices.append(text);
    }
    if (m_kind != LayoutEditorKind::GeneralCosts)
        m_choices.append(kInitialReadingLabel);
    // Picking the empty entry clears a row's field.
    m_choices.append(QString());
}

// The mode comes first because word() needs it, then the choices, then the file. The choices are
// therefore ready even when the layout file cannot be read.
bool LayoutEditorModel::load()
{
    if (m_kind == LayoutEditorKind::Water) {
        m_wasteWaterModes = link().wasteWaterOn && link().wasteWaterOn();
        m_waterMode = m_wasteWaterModes ? storedWaterLayoutMode() : 1;
        // Compares with the raw stored value, so a mode that cannot be shown is replaced in the
        // options too: a stored 3 with waste water off becomes 1.
        if (link().layoutMode && link().layoutMode() != m_waterMode && link().setLayoutMode)
            link().setLayoutMode(m_waterMode);
    }
    buildChoices();
    const LayoutFileResult r = m_kind == LayoutEditorKind::GeneralCosts ? readCostLayout() : readBookLayout(word());
    if (!r.ok())
        tell(r.message);
    return r.ok();
}

LayoutFileResult LayoutEditorModel::writeFile()
{
    return m_kind == LayoutEditorKind::GeneralCosts ? saveCostLayout() : saveBookLayout(word());
}

// Failures are told here, so callers need only act on the result and must not tell them again.
bool LayoutEditorModel::writeAndTell()
{
    const LayoutFileResult r = writeFile();
    if (!r.ok())
        tell(r.message);
    return r.ok();
}

// Counts every request, including those made while no redraw function is set.
void LayoutEditorModel::doRedraw()
{
    ++m_redraws;
    if (redraw)
        redraw();
}

// A pick or an offset taken: from the preview the file and the printout
// follow at once; from the menu only the cost editor's picks write.
void LayoutEditorModel::changed(bool writes)
{
    if (m_live) {
        // After a failed write the printout is not redrawn.
        if (writeAndTell())
            doRedraw();
    } else if (writes) {
        writeAndTell();
    }
}

// A row outside the editor's range is ignored silently. A text the record refuses is told, and
// nothing is written or redrawn.
void LayoutEditorModel::pick(int row, const QString &text)
{
    if (row < 1 || row > rows())
        return;
    if (!layout().setFieldLabel(row, text)) {
        tell(QStringLiteral("Der Text \"%1\" enthält Zeichen, die nicht gespeichert werden können.").arg(text));
        return;
    }
    changed(m_kind == LayoutEditorKind::GeneralCosts);
}

bool LayoutEditorModel::setOffset(int row, bool heading, const QString &text)
{
    if (row < 1 || row > rows())
        return false;
    const auto value = kz::de::parseInteger(text.trimmed());
    // The tests run left to right, so the value is dereferenced only once it is known to exist.
    // For a book, 500 is taken and 501 refused.
    if (text.trimmed().isEmpty() || !value || *value < minOffset() || *value > maxOffset()) {
        tell(m_kind == LayoutEditorKind::GeneralCosts
                 ? QStringLiteral("Bitte geben Sie als Abstand eine ganze Zahl ein.")
                 : QStringLiteral("Bitte geben Sie als Abstand eine ganze Zahl von -200 bis 500 ein."));
        return false;
    }
    const std::int32_t current = heading ? headerOffset(row) : dataOffset(row);
    // Confirming an unchanged value counts as accepted but causes no write and no redraw.
    if (current == *value)
        return true;
    if (heading)
        layout().setHeaderOffset(row, std::int32_t(*value));
    else
        layout().setDataOffset(row, std::int32_t(*value));
    // From the menu the new offset stays in memory until a later write, such as save() or
    // finish().
    changed(false);
    return true;
}

void LayoutEditorModel::setOrientation(std::int32_t orientation)
{
    if (layout().orientation() == orientation)
        return;
    layout().setOrientation(orientation);
    // From the preview the sheet turns at once, as every other change shows.
    changed(false);
}

// Rebuilds the captions before applying the defaults, since the labels are taken from m_captions.
// With a switch off, that part keeps its values, except that rows without a field still lose their
// offsets.
QString LayoutEditorModel::reset(bool fields, bool offsets)
{
    if (m_kind != LayoutEditorKind::Water || m_waterMode >= 1)
        buildChoices();
    const LayoutDefaults *d = m_kind == LayoutEditorKind::GeneralCosts ? &costLayoutDefaults() : bookLayoutDefaults(word());
    PrintLayoutRecord &l = layout();
    // Without defaults for the word, the rows stay as they are.
    if (d)
        applyLayoutDefaults(l, *d, rows(), m_captions, fields, offsets);
    bool written = false;
    if (m_kind == LayoutEditorKind::GeneralCosts) {
        // The cost editor's reset reaches the file at once.
        written = writeAndTell();
        if (written && m_live)
            doRedraw();
    } else {
        // Keeps the shared label texts in step with the new fields; row r sits at index r - 1.
        for (int r = 1; r <= 10; ++r)
            layoutState().LayoutLabelTexts[std::size_t(r - 1)] = l.fieldLabel(r);
        if (m_live)
            written = writeAndTell();
    }
    return resetStatusText(fields, offsets, written);
}

// With both switches off `written` is ignored. Fields alone and not written gives "Felder gesetzt,
// Abstände unverändert" followed by the hint to save.
QString resetStatusText(bool fields, bool offsets, bool written)
{
    if (!fields && !offsets)
        return QStringLiteral("Grundeinstellung: nichts gesetzt. Schalten Sie \"Felder\" und/oder \"Abstände\" ein.");
    const QString what = fields && offsets ? QStringLiteral("Felder und Abstände gesetzt")
                         : fields          ? QStringLiteral("Felder gesetzt, Abstände unverändert")
                                           : QStringLiteral("Abstände gesetzt, Felder unverändert");
    return QStringLiteral("Grundeinstellung: ") + what +
           (written ? QStringLiteral(", gespeichert.") : QStringLiteral("; \"Speichern\" übernimmt sie."));
}

// Redraws whether or not the editor was opened from the preview, but only after a successful
// write.
bool LayoutEditorModel::save()
{
    if (!writeAndTell())
        return false;
    doRedraw();
    return true;
}

bool LayoutEditorModel::finish()
{
    return writeAndTell();
}

// Turning a switch off, or on for the mode already shown, keeps the mode and reads its file again.
// Edits not yet written are not saved first.
void LayoutEditorModel::switchWaterMode(std::int32_t mode, bool on)
{
    if (m_kind != LayoutEditorKind::Water || mode < 1 || mode > 3)
        return;
    if (mode > 1 && !m_wasteWaterModes)
        return;
    if (on && mode != m_waterMode) {
        // Set before the file is read, because word() derives the file from it. If storing the
        // option fails, the user is told and the editor still changes to the new mode.
        m_waterMode = mode;
        if (link().setLayoutMode && !link().setLayoutMode(mode))
            tell(QStringLiteral("Die Einstellung der Druckvorlage konnte nicht gespeichert werden."));
    }
    buildChoices();
    const LayoutFileResult r = readBookLayout(word());
    if (!r.ok())
        tell(r.message);
    // Runs even when the file could not be read.
    doRedraw();
}

} // namespace kz::printing
