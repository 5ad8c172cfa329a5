// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/windows/supplier_window.h"

#include "captions/captions_state.h"
#include "captions/display_settings.h"
#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/windows/book_window_parts.h"
#include "grid/windows/widget_colour.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/widgets/currency_edit.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/field_navigation.h"
#include "platform/widgets/text_guard.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using kz::datafiles::DisplaySection;

namespace kz::records {

using kz::datafiles::SupplierDataRecord;
using kz::widgets::TCurrencyEdit;
using kz::widgets::TRzDateTimeEdit;

namespace {

constexpr int kHelpContext = 955;
constexpr int kButtonWidth = 100;
// Bar and button heights belong together: placeButtons centres the buttons with (46 - 30) / 2 = 8
// pixels above them.
constexpr int kButtonHeight = 30;
constexpr int kButtonBarHeight = 46;
// "Stammdaten für " takes 15 of these characters, which leaves 15 for the name of the medium
// before the window title is cut.
constexpr int kCaptionMax = 30;

// One row ties a field of the window to its caption and to the getter and setter of the record, so
// that load and storeFields walk the same table and cannot disagree about the order.
struct TextField
{
    // Number of the caption, counted from 1; it is also the index into Label and part of the
    // label's object name.
    int slot;
    // For the text fields, the number of characters the edit accepts.
    int capacity;
    QString (SupplierDataRecord::*get)() const;
    bool (SupplierDataRecord::*set)(const QString &);
};

// Edit1 to Edit13 in window order.
const std::array<TextField, 13> kTexts = {{
    {1, 60, &SupplierDataRecord::supplierName, &SupplierDataRecord::setSupplierName},
    {2, 60, &SupplierDataRecord::street, &SupplierDataRecord::setStreet},
    {3, 60, &SupplierDataRecord::postCodeTown, &SupplierDataRecord::setPostCodeTown},
    {4, 60, &SupplierDataRecord::phoneFax, &SupplierDataRecord::setPhoneFax},
    {5, 60, &SupplierDataRecord::mobilePhone, &SupplierDataRecord::setMobilePhone},
    {6, 60, &SupplierDataRecord::email, &SupplierDataRecord::setEmail},
    {7, 120, &SupplierDataRecord::webAddress, &SupplierDataRecord::setWebAddress},
    {8, 60, &SupplierDataRecord::tariff, &SupplierDataRecord::setTariff},
    {9, 60, &SupplierDataRecord::contractNumber, &SupplierDataRecord::setContractNumber},
    {10, 60, &SupplierDataRecord::customerNumber, &SupplierDataRecord::setCustomerNumber},
    {23, 60, &SupplierDataRecord::billingDispatch, &SupplierDataRecord::setBillingDispatch},
    {24, 60, &SupplierDataRecord::other1, &SupplierDataRecord::setOther1},
    {25, 40, &SupplierDataRecord::other2, &SupplierDataRecord::setOther2},
}};

// RzDateTimeEdit1 to RzDateTimeEdit6.
const std::array<TextField, 6> kDates = {{
    {16, 10, &SupplierDataRecord::deliveryStart, &SupplierDataRecord::setDeliveryStart},
    {17, 10, &SupplierDataRecord::contractEnd, &SupplierDataRecord::setContractEnd},
    {18, 10, &SupplierDataRecord::bonusPeriod, &SupplierDataRecord::setBonusPeriod},
    {19, 10, &SupplierDataRecord::priceGuaranteeUntil, &SupplierDataRecord::setPriceGuaranteeUntil},
    {20, 10, &SupplierDataRecord::noticeDate, &SupplierDataRecord::setNoticeDate},
    {21, 60, &SupplierDataRecord::noticePeriod, &SupplierDataRecord::setNoticePeriod},
}};

// Caption slots of CurrencyEdit1 to CurrencyEdit6.
constexpr std::array<int, 6> kAmountSlots = {11, 12, 13, 14, 15, 22};

// The same pairing for numbers; the caption slot is kept apart in kAmountSlots because it does not
// depend on the medium.
struct AmountField
{
    double (SupplierDataRecord::*get)() const;
    void (SupplierDataRecord::*set)(double);
};

// Each of these constants is one number of the record, and its place in the window depends on the
// medium. kAt112, for example, is the sixth amount of electricity and gas but the third of water
// and photovoltaics.
constexpr AmountField kAt104{&SupplierDataRecord::unitPrice, &SupplierDataRecord::setUnitPrice};
constexpr AmountField kAt112{&SupplierDataRecord::conversionFactorOrFeedIn,
                             &SupplierDataRecord::setConversionFactorOrFeedIn};
constexpr AmountField kAt128{&SupplierDataRecord::instalment, &SupplierDataRecord::setInstalment};
constexpr AmountField kAt136{&SupplierDataRecord::baseFee, &SupplierDataRecord::setBaseFee};
constexpr AmountField kAt144{&SupplierDataRecord::electricitySlot14, &SupplierDataRecord::setElectricitySlot14};
constexpr AmountField kAt1080{&SupplierDataRecord::calorificValue, &SupplierDataRecord::setCalorificValue};
// The fourth amount of gas, water and photovoltaics, but the fifth of electricity and heating.
constexpr AmountField kAt1088{&SupplierDataRecord::stateNumber, &SupplierDataRecord::setStateNumber};

// What the unit label behind an amount shows.
enum class AmountUnit { Currency, SquareMetre, None };

// Per medium: where the six amounts are kept (none: shown empty, not stored),
// which decimal-place rows format them (0: the field keeps its format) and
// the unit behind each.
struct AmountLayout
{
    QList<kz::datafiles::Medium> media;
    // If false, the entries of fields are null member pointers and must not be called; load and
    // storeFields check this first.
    bool storesAmounts;
    std::array<AmountField, 6> fields;
    DisplaySection section;
    // Row numbers count within the section above, so the same number in two layouts can mean
    // different settings.
    std::array<int, 6> rows;
    // Currency is the default, so a layout lists its units only if one of them differs.
    std::array<AmountUnit, 6> units = {AmountUnit::Currency, AmountUnit::Currency, AmountUnit::Currency,
                                       AmountUnit::Currency, AmountUnit::Currency, AmountUnit::Currency};
};

const QList<AmountLayout> &amountLayouts()
{
    using kz::datafiles::Medium;
    constexpr auto kMoney = AmountUnit::Currency;
    // Built at the first call and not changed afterwards, so the pointers that amountLayoutOf
    // hands out stay valid.
    static const QList<AmountLayout> layouts = {
        {{Medium::Electricity, Medium::Heating},
         true,
         {kAt104, kAt136, kAt128, kAt144, kAt1088, kAt112},
         DisplaySection::ElectricityHeating,
         {2, 3, 4, 6, 6, 6}},
        {{Medium::Gas},
         true,
         {kAt104, kAt136, kAt128, kAt1088, kAt1080, kAt112},
         DisplaySection::Gas,
         {2, 3, 4, 7, 8, 9},
         // Zustandszahl, Brennwert and their product are no money.
         {kMoney, kMoney, kMoney, AmountUnit::None, AmountUnit::None, AmountUnit::None}},
        {{Medium::Water},
         true,
         {kAt104, kAt1080, kAt112, kAt1088, kAt128, kAt136},
         DisplaySection::Water,
         {3, 8, 10, 11, 4, 5},
         {kMoney, kMoney, kMoney, AmountUnit::SquareMetre, kMoney, kMoney}},
        {{Medium::Photovoltaics},
         true,
         {kAt104, kAt136, kAt112, kAt1088, kAt128, kAt1080},
         DisplaySection::Photovoltaics,
         {5, 2, 3, 2, 4, 6}},
        {{Medium::HeatingOil, Medium::Pellet}, false, {}, DisplaySection::OilPellet, {2, 3, 4, 5, 6, 0}},
    };
    return layouts;
}

// Null for an unknown name and for a medium without a layout, such as waste water; callers have to
// check before using the result.
const AmountLayout *amountLayoutOf(const QString &medium)
{
    const auto *m = kz::datafiles::mediumForName(medium);
    for (const AmountLayout &l : amountLayouts())
        if (m && l.media.contains(m->id))
            return &l;
    return nullptr;
}

// The book extensions whose supplier-data extension the save sets; heating
// and waste-water books keep theirs.
bool savesSupplierExtension(const QString &bookExtension)
{
    using kz::datafiles::Medium;
    // An extension without a medium gives false, so after a true result the medium can be looked
    // up again without a null check.
    const auto *m = kz::datafiles::mediumForExtension(bookExtension);
    return m && m->id != Medium::Heating && m->id != Medium::WasteWater;
}

QLabel *label(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// One set of hooks shared by all these windows. It is returned by reference, so other code can
// install its functions directly in it.
SupplierWindowHooks &supplierWindowHooks()
{
    static SupplierWindowHooks hooks;
    return hooks;
}

// Puts empty functions back; the next load then disables the buttons for captions and decimal
// places.
void resetSupplierWindowHooks()
{
    supplierWindowHooks() = SupplierWindowHooks();
}

// Only the widgets are made here. Captions, values and formats depend on the active book and come
// with load.
TForm18::TForm18(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form18"));
    build();
}

void TForm18::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(GroupBox1);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    // Fields are handed to the navigation in window order: texts, then amounts, then dates.
    auto *navigation = new kz::widgets::FieldNavigation(this);

    int row = 0;
    // Labels go by slot and edits by position, and the two part ways after the tenth row: Edit11
    // belongs to Label23.
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        const int slot = kTexts[i].slot;
        Label[std::size_t(slot)] = label(GroupBox1, QStringLiteral("Label%1").arg(slot));
        auto *edit = new QLineEdit(GroupBox1);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setMaxLength(kTexts[i].capacity);
        kz::widgets::TextFieldGuard::install(edit);
        Edit[i] = edit;
        grid->addWidget(Label[std::size_t(slot)], row, 0);
        // The edit spans columns 1 to 5, the width that amounts, units and dates share further
        // down.
        grid->addWidget(edit, row, 1, 1, 5);
        navigation->add(edit, kz::widgets::FieldNavigation::Arrows);
        ++row;
    }

    // Amounts on the left with their currency, dates on the right.
    const int firstAmountRow = ++row;
    // The 13 texts fill rows 0 to 12 and the increment before this loop gives 14, so row 13 stays
    // empty and the amounts take rows 14 to 19.
    for (std::size_t i = 0; i < CurrencyEdit.size(); ++i) {
        const int slot = kAmountSlots[i];
        Label[std::size_t(slot)] = label(GroupBox1, QStringLiteral("Label%1").arg(slot));
        auto *amount = new TCurrencyEdit(GroupBox1);
        amount->setObjectName(QStringLiteral("CurrencyEdit%1").arg(i + 1));
        CurrencyEdit[i] = amount;
        // 29 is left out because that number is the object name of the hint below the fields.
        static constexpr std::array<int, 6> kUnitLabels = {26, 27, 28, 30, 31, 32};
        UnitLabel[i] = label(GroupBox1, QStringLiteral("Label%1").arg(kUnitLabels[i]));
        grid->addWidget(Label[std::size_t(slot)], firstAmountRow + int(i), 0);
        grid->addWidget(amount, firstAmountRow + int(i), 1);
        grid->addWidget(UnitLabel[i], firstAmountRow + int(i), 2);
        navigation->add(amount, kz::widgets::FieldNavigation::Arrows);
    }
    // The signals stay connected for every medium; the handler itself checks for gas. The product
    // goes to the sixth amount, which is not connected, so writing it does not call the handler
    // again.
    connect(CurrencyEdit[3], &TCurrencyEdit::Change, this, &TForm18::CurrencyEdit4Change);
    // The product follows whichever of the two factors is typed last.
    connect(CurrencyEdit[4], &TCurrencyEdit::Change, this, &TForm18::CurrencyEdit4Change);
    // The six dates stand beside the six amounts, in the same rows but in columns 4 and 5.
    for (std::size_t i = 0; i < kDates.size(); ++i) {
        const int slot = kDates[i].slot;
        Label[std::size_t(slot)] = label(GroupBox1, QStringLiteral("Label%1").arg(slot));
        auto *date = new TRzDateTimeEdit(GroupBox1);
        date->setObjectName(QStringLiteral("RzDateTimeEdit%1").arg(i + 1));
        RzDateTimeEdit[i] = date;
        grid->addWidget(Label[std::size_t(slot)], firstAmountRow + int(i), 4);
        grid->addWidget(date, firstAmountRow + int(i), 5);
        navigation->add(date, kz::widgets::FieldNavigation::Arrows);
    }
    // Column 3 holds no widget and only keeps amounts and dates apart.
    grid->setColumnMinimumWidth(3, 24);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
    // The hint takes row 20, right after the amounts; the stretch on row 21 collects spare height
    // so the fields stay together at the top.
    HintLabel = label(GroupBox1, QStringLiteral("Label29"));
    HintLabel->setText(QStringLiteral("Energiepreise bitte als Bruttopreise eingeben."));
    grid->addWidget(HintLabel, firstAmountRow + 6, 0, 1, 6);
    grid->setRowStretch(firstAmountRow + 7, 1);
    layout->addWidget(GroupBox1, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The buttons are placed by hand and not by a layout, so the bar needs a fixed height.
    Panel1->setFixedHeight(kButtonBarHeight);
    // Sets the size but no position; that follows from the window's width in placeButtons.
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Panel1);
        b->setObjectName(QLatin1String(name));
        b->resize(kButtonWidth, kButtonHeight);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Speichern >>"));
    Button2 = button("Button2", QStringLiteral("Beenden"));
    Button3 = button("Button3", QStringLiteral("Hilfe"));
    Button4 = button("Button4", QStringLiteral("Ändern"));
    Button5 = button("Button5", QStringLiteral("Dezimalstellen"));
    connect(Button1, &QPushButton::clicked, this, &TForm18::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm18::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm18::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm18::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm18::Button5Click);
    layout->addWidget(Panel1);
    // Placed last because the resize event moves all five buttons, which therefore have to exist
    // by then.
    resize(760, 600);
}

// Everything is loaded again at each opening, so the window follows a change of the active book,
// its captions or its hooks.
int TForm18::openWindow()
{
    load();
    return kz::datafiles::showBookWindow(*this, DialogMode::Modal);
}

void TForm18::load()
{
    const auto &fh = kz::datafiles::fileHelpers();
    const QString medium = fh.ActiveMedium;
    const kz::grid::WindowLook look = kz::grid::windowLook();

    // A book without supplier data starts from an empty record, never from another book's.
    m_record = SupplierDataRecord();
    kz::datafiles::ReadSupplierData(m_record);
    kz::datafiles::SupplierCaptionRecord captions;
    kz::datafiles::ReadSupplierCaptionFile(captions);
    // The tables for texts, amounts and dates together cover the slots 1 to 25. Unit labels and
    // the hint have higher numbers and are not captioned from the file.
    for (int slot = 1; slot <= 25; ++slot)
        if (QLabel *l = Label[std::size_t(slot)])
            l->setText(captions.caption(slot));
    // Gas books keep Zustandszahl and Brennwert in the fields before the
    // conversion factor, which is their product.
    const bool gas = kz::datafiles::isMedium(medium, kz::datafiles::Medium::Gas);
    // One of the two fields carries the formula and the other is cleared, because the same window
    // can be loaded for gas and then for another medium.
    CurrencyEdit[3]->setToolTip(gas ? QString() : QStringLiteral("Umrechnungfaktor = Brennwert*Zustandszahl"));
    CurrencyEdit[5]->setToolTip(gas ? QStringLiteral("Umrechnungsfaktor = Brennwert * Zustandszahl") : QString());

    setWindowTitle((QStringLiteral("Stammdaten für ") + medium).left(kCaptionMax));
    kz::grid::WindowParts parts;
    parts.window = {Panel1};
    parts.panels = {GroupBox1};
    parts.classicSystemColours = true;
    kz::grid::applyWindowLook(look, parts);

    for (std::size_t i = 0; i < kTexts.size(); ++i)
        Edit[i]->setText((m_record.*kTexts[i].get)());
    // The field is emptied first so that no date of an earlier book stays if the stored text is
    // refused. A refused text is kept in m_hiddenDates, where storeFields finds it again.
    for (std::size_t i = 0; i < kDates.size(); ++i) {
        const QString stored = (m_record.*kDates[i].get)();
        RzDateTimeEdit[i]->setText(QString());
        m_hiddenDates[i] = RzDateTimeEdit[i]->setText(stored) ? QString() : stored;
    }
    // Without a layout, the unit labels show the currency and the amounts stay empty and disabled.
    const AmountLayout *amounts = amountLayoutOf(medium);
    for (std::size_t i = 0; i < UnitLabel.size(); ++i) {
        const AmountUnit unit = amounts ? amounts->units[i] : AmountUnit::Currency;
        UnitLabel[i]->setText(unit == AmountUnit::Currency      ? look.currencyText.trimmed()
                              : unit == AmountUnit::SquareMetre ? QStringLiteral("m²")
                                                                : QString());
    }

    // Formats first, so the stored values keep the decimals they are shown with.
    for (TCurrencyEdit *amount : CurrencyEdit)
        amount->setText(QString());
    applyFormats();
    // Also guards the calls below: heating oil and pellet have a layout, but without getters to
    // call.
    const bool storesAmounts = amounts && amounts->storesAmounts;
    if (storesAmounts) {
        // For gas, filling the fourth and fifth amounts can run CurrencyEdit4Change. The sixth is
        // filled after them, so the stored factor is what ends up showing, not the product.
        for (std::size_t i = 0; i < CurrencyEdit.size(); ++i)
            CurrencyEdit[i]->setText(kz::de::formatShortest((m_record.*amounts->fields[i].get)()));
    }
    // An amount the book does not keep cannot be typed, so nothing typed is
    // lost; its caption and unit grey with it.
    for (std::size_t i = 0; i < CurrencyEdit.size(); ++i) {
        CurrencyEdit[i]->setEnabled(storesAmounts);
        UnitLabel[i]->setEnabled(storesAmounts);
        Label[std::size_t(kAmountSlots[i])]->setEnabled(storesAmounts);
    }

    // A button without a function behind it is greyed, and its click handler returns at once as
    // well.
    const SupplierWindowHooks &hooks = supplierWindowHooks();
    Button4->setEnabled(bool(hooks.openCaptionEditor));
    Button5->setEnabled(bool(hooks.openDecimalPlaces));
}

// Called while loading and again after the decimal places were open; it changes how the amounts
// are shown and does not load them from the record.
void TForm18::applyFormats()
{
    const AmountLayout *amounts = amountLayoutOf(kz::datafiles::fileHelpers().ActiveMedium);
    if (!amounts)
        return;
    // Fills the shared settings for this medium, so it has to run before they are used below.
    kz::captions::readDisplaySettings(kz::datafiles::fileHelpers().ActiveMedium);
    const kz::captions::DisplaySettingsRecord &settings = kz::captions::captionsState().DisplaySettings;
    for (std::size_t i = 0; i < CurrencyEdit.size(); ++i) {
        // The fourth amount of gas, for example, takes row 7 of the gas section. The sixth of
        // heating oil and pellet has row 0 and is skipped.
        const int row = amounts->rows[i];
        if (row == 0)
            continue;
        // Places and format are independent of each other; whichever is missing leaves that
        // property of the field as it was.
        if (const auto places = settings.decimals(amounts->section, row))
            CurrencyEdit[i]->setDecimalPlaces(*places);
        if (const QString format = settings.displayFormatOf(amounts->section, row); !format.isEmpty())
            CurrencyEdit[i]->setDisplayFormat(format);
    }
}

// Writes into the record that load has read, so values without a field in this window are saved
// back as they were.
void TForm18::storeFields()
{
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        (m_record.*kTexts[i].set)(Edit[i]->text());
    // For media that do not keep amounts, the disabled fields are ignored and the numbers in the
    // record stay untouched.
    if (const AmountLayout *amounts = amountLayoutOf(kz::datafiles::fileHelpers().ActiveMedium);
        amounts && amounts->storesAmounts) {
        // An emptied amount is stored as 0, not as its earlier value.
        for (std::size_t i = 0; i < CurrencyEdit.size(); ++i)
            (m_record.*amounts->fields[i].set)(CurrencyEdit[i]->Text().isEmpty() ? 0.0 : CurrencyEdit[i]->Value());
    }
    for (std::size_t i = 0; i < kDates.size(); ++i) {
        // A stored text the field refused shows as empty but is written back unchanged, so saving
        // does not lose it. Anything typed into the field replaces it.
        const QString typed = RzDateTimeEdit[i]->Text();
        (m_record.*kDates[i].set)(typed.isEmpty() && !m_hiddenDates[i].isEmpty() ? m_hiddenDates[i] : typed);
    }
}

void TForm18::Button1Click()
{
    auto &fh = kz::datafiles::fileHelpers();
    // The extension is set before the data are written. The check also guarantees that the lookup
    // in the next line finds a medium.
    if (savesSupplierExtension(fh.ActiveBookExtension))
        fh.SupplierDataExtension = kz::datafiles::mediumForExtension(fh.ActiveBookExtension)->supplierExtension;
    storeFields();
    // If writing fails, the window stays open with its input, and neither the hook nor the main
    // window is told.
    if (const auto written = kz::datafiles::WriteSupplierData(m_record); !written) {
        kz::ui::error(QStringLiteral(" Die Stammdaten wurden nicht gespeichert.  \n") + written.error, {}, this);
        return;
    }
    // Runs only after a successful write, with the record as it was handed to the file.
    if (const auto &hook = supplierWindowHooks().supplierDataWritten)
        hook(m_record);
    // There may be no main window, in which case this step is left out.
    if (MainWindowLink *main = kz::mainWindow())
        main->opt_speichern();
    // The window is closed with success first, and the main window is refreshed after that.
    accept();
    kz::datafiles::refreshMainWindow();
}

// After the decimal-places hook has returned true, closing here skips the refresh of the main
// window once; clearing the flag at the end brings it back for the next time.
void TForm18::Button2Click()
{
    const bool refresh = !m_nested;
    reject();
    if (refresh)
        kz::datafiles::refreshMainWindow();
    m_nested = false;
}

void TForm18::Button3Click()
{
    kz::datafiles::showBookHelp(kHelpContext, this);
}

void TForm18::Button4Click()
{
    // The function is copied, so it stays callable even if the hooks are reset while it runs.
    const auto hook = supplierWindowHooks().openCaptionEditor;
    if (!hook)
        return;
    hook();
    // Closes without saving; changed captions appear when the window is next opened and load reads
    // them.
    reject();
}

void TForm18::Button5Click()
{
    const auto hook = supplierWindowHooks().openDecimalPlaces;
    if (!hook)
        return;
    // The flag is up while the other window runs and then takes the hook's answer, which
    // Button2Click goes by.
    m_nested = true;
    m_nested = hook();
    // The decimal places may have changed, so the formats are read again; the record is not
    // reloaded, and typed values are not replaced by stored ones.
    applyFormats();
}

void TForm18::CurrencyEdit4Change()
{
    // Only gas keeps a product there; the sixth amount of the other media is
    // a value of its own.
    if (!kz::datafiles::isMedium(kz::datafiles::fileHelpers().ActiveMedium, kz::datafiles::Medium::Gas))
        return;
    // An empty field leaves the last factor in place, so the product does not change while a
    // factor is being erased and typed anew.
    if (!CurrencyEdit[3]->Text().isEmpty())
        m_factor1 = CurrencyEdit[3]->Value();
    if (!CurrencyEdit[4]->Text().isEmpty())
        m_factor2 = CurrencyEdit[4]->Value();
    // Both factors must be above 0, otherwise the sixth amount keeps its content. Factors of 0.5
    // and 10.5 write 5.25.
    if (m_factor1 > 0 && m_factor2 > 0)
        CurrencyEdit[5]->setText(kz::de::formatShortest(m_factor1 * m_factor2));
}

// Runs the placement at each change of size, since the buttons follow the middle of the window.
void TForm18::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeButtons();
}

// The five buttons around the middle of the bar.
void TForm18::placeButtons()
{
    // At a width of 760 the middle is 380 and the buttons start at 115, 220, 325, 430 and 535:
    // steps of 105, which is the button width and a gap of 5. Below a width of 530 the first one
    // would start left of the bar.
    const int m = width() / 2;
    const int w = kButtonWidth;
    const int top = (kButtonBarHeight - kButtonHeight) / 2;
    Button1->move(m - (int(2.5 * w) + 15), top);
    Button2->move(m - (int(1.5 * w) + 10), top);
    Button3->move(m - (int(0.5 * w) + 5), top);
    Button4->move(m + int(0.5 * w), top);
    Button5->move(m + int(1.5 * w) + 5, top);
}

} // namespace kz::records
