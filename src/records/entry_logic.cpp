// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/entry_logic.h"

#include "calculation/period_engine.h"
#include "platform/field_text.h"
#include "platform/german_format.h"
#include "platform/record_file.h"

#include <cmath>
#include <limits>

using kz::datafiles::DisplaySection;
using kz::datafiles::Medium;

namespace kz::records {

using kz::datafiles::BookPickLists;

// Turns the texts of a record window into book records and back, and writes them to the book file.
// A new entry goes through the build, the questions about unusual values and the insert. A change
// starts from a copy of the stored record, takes over edited texts only, and is written after the
// bytes in the file have been compared with those loaded before. Refusals travel back as a message
// in the result. The window configuration names its fields by member pointers, so one set of
// functions serves the different media.
const QString kMissingCaptionsMessage = QStringLiteral("        Bei Ihnen fehlen wahrscheinlich einige "
                                                       "Eingabefeldbezeichnungen.          \n"
                                                       "  Wählen Sie im Menüpunkt >Sonstiges< "
                                                       "\"Eingabefeldbezeichnung Kolvanderig\"     \n"
                                                       "  ergänzen Sie fehlende Eingabefelder oder klicken Sie auf "
                                                       "Grundeinstellung.    \n"
                                                       "                           Lesen Sie bei Bedarf die "
                                                       "entsprechende Hilfe.        \n");
const QString kNoSupplierDataMessage =
    QStringLiteral("  Für dieses Kolvanderigbuch sind keine Stammdaten vorhanden.  \n"
                   "  Bitte geben Sie im Menüpunkt >Stammdaten Energie<   \n"
                   "  die Daten Ihres Energieversorgers ein und speichern Sie sie.  \n");
const QString kGasFactorZeroMessage =
    QStringLiteral("  Bitte geben Sie im Menüpunkt >Stammdaten Energie<        \n"
                   "  die Daten für die Zustandszahl und den Brennwert oder.\n"
                   "  den Umrechnungsfaktor ein. Diese Daten müssen mit   \n"
                   "  gespeichert werden, um Ihre Daten berechnen zu können.       \n");
const QString kMonthAndReadingMessage = QStringLiteral(" Zum speichern der Daten muss mindestens ein Monat   \n"
                                                       "       und der Zählerstand eingegeben werden. \n");
const QString kGasValuesMessage = QStringLiteral("     Zum speichern der Gas Daten muss im Menüpunkt       \n"
                                                 " <SONSTGES> -Stammdaten Energie- der Umrechnungsfaktor   \n"
                                                 "      laut Ihres Energieunternehmens eingegeben werden. \n");
const QString kMonthAndAmountMessage = QStringLiteral(" Zum speichern der Daten muss mindestens ein Monat   \n"
                                                      "   und die verbrauchte Menge eingegeben werden. \n");
const QString kMonthAndYieldMessage = QStringLiteral(" Zum speichern der Daten muss mindestens ein Monat   \n"
                                                     "       und der Ertrag eingegeben werden. \n");
const QString kChooseMonthMessage = QStringLiteral("  Es muss ein Monat ausgewählt werden. \n");
const QString kSaveChangesQuestion = QStringLiteral("Änderungen speichern?");
const QString kDeleteQuestion = QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ??");
const QString kWaterValuesMessage =
    QStringLiteral("       Zum speichern der Wasser Daten müssen im Menüpunkt       \n"
                   " <SONSTGES> -Stammdaten Energie- die Kosten für Frischwasser  \n"
                   " und Schmutzwasser Ihres Energieunternehmens eingegeben werden. \n");
const QString kWaterPricesMessage = QStringLiteral("  Bitte geben Sie im Menüpunkt >Stammdaten Energie<   \n"
                                                   "  die Gebührensätze für Frischwasser und Abwasser ein.\n"
                                                   "  Diese Daten müssen mit gespeichert werden,um Ihre   \n"
                                                   "               Daten berechnen zu können.             \n");
const QString kInitialReadingHint = QStringLiteral("Hier nur bei dem ersten Datensatz oder bei einem "
                                                   "Zählerwechsel einschalten.");

namespace {

const QString kInvalidYearMessage = QStringLiteral("  Bitte geben Sie ein gültiges Jahr (1 bis 9999) ein.  \n");
const QString kRecordGoneMessage = QStringLiteral("Der Datensatz wurde nicht gespeichert: das Kolvanderigbuch "
                                                  "hat sich inzwischen verändert.\n"
                                                  "Bitte öffnen Sie den Datensatz erneut.");

using datafiles::BookRecord;

// Compares in 64 bits, before any cast to the 32-bit type: 2147483648 is refused here instead of
// turning into another number.
bool inRange(qint64 v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

QString unstorableText(const QString &text)
{
    return QStringLiteral("Der Text \"%1\" enthält Zeichen, die nicht "
                          "gespeichert werden können.")
        .arg(text);
}

RecordBuild refused(const QString &message)
{
    RecordBuild b;
    b.message = message;
    return b;
}

// The year of a typed text, or the refusal.
std::optional<std::int32_t> yearOf(const QString &text, QString &error)
{
    // An empty year is read as "0", so it ends in the message about the years 1 to 9999 and not in
    // the one about a bad integer.
    const auto year = convertWhole(text.trimmed().isEmpty() ? QStringLiteral("0") : text, &error);
    if (year && (*year < 1 || *year > 9999)) {
        error = kInvalidYearMessage;
        return std::nullopt;
    }
    return year;
}

// On failure the reason is left in b.message and the caller has to return b at once. The record
// may be partly filled by then, but ok is still unset.
bool textsFit(RecordBuild &b, BookRecord &r, const QString &provider, const QString &note)
{
    if (!r.setSupplier(provider)) {
        b.message = unstorableText(provider);
        return false;
    }
    if (!r.setComment(note)) {
        b.message = unstorableText(note);
        return false;
    }
    return true;
}

// A number field's value by its kind.
std::optional<double> fieldValue(const NumberField &f, const QString &text, QString *error)
{
    // Only the whole-number conversion needs the caption, because its refusal of a fraction names
    // the field.
    return f.whole ? convertWholeField(text, QString::fromUtf8(f.designCaption), error) : convertNumber(text, error);
}

bool isDateText(const QString &text)
{
    // The date must exist as well as fit the pattern: "31.02.2024" is refused.
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy")).isValid();
}

QString invalidDateMessage(const QString &text)
{
    return QStringLiteral("  \"%1\" ist kein gültiges Datum.  \n"
                          "  Bitte geben Sie das Datum als TT.MM.JJJJ ein.  \n")
        .arg(text.trimmed());
}

// Rows without a matching entry in the list count as empty. An empty date passes, since a date row
// may be left blank; any other date text has to parse.
bool freeTextsFit(RecordBuild &b, BookRecord &r, const RecordWindowConfig &config, const RecordTexts &texts)
{
    for (std::size_t i = 0; i < config.textRows.size(); ++i) {
        QString text = texts.texts.value(qsizetype(i));
        if (config.textRows[i].date) {
            text = text.trimmed();
            if (!text.isEmpty() && !isDateText(text)) {
                b.message = invalidDateMessage(text);
                return false;
            }
        }
        // The setter runs only for a text that differs from the one the record holds, so a row
        // left as it is cannot fail as unstorable.
        if (text != (r.*config.textRows[i].get)() && !(r.*config.textRows[i].set)(text)) {
            b.message = unstorableText(text);
            return false;
        }
    }
    return true;
}

} // namespace

QString unknownMonthMessage(const QString &text)
{
    return QStringLiteral("  \"%1\" ist kein Monatsname.  \n"
                          "  Bitte wählen Sie einen Monat von Januar bis "
                          "Dezember aus der Monatsliste.  \n")
        .arg(text.trimmed());
}

QString wrongBookMessage(const QString &bookFileName)
{
    return QStringLiteral("  Das aktive Kolvanderigbuch \"%1\" gehört nicht zu "
                          "diesem Eingabefenster.  \n"
                          "  Es wurde nichts gespeichert.  \n")
        .arg(bookFileName);
}

// ---- conversions ------------------------------------------------------------

namespace {

// Digits before the comma (or the exponent) of a number text.
int wholeDigitCount(const QString &text)
{
    // Only digits add to the count, so grouping points do not: "1.234,5" gives 4. The exponent
    // mark ends the count as the comma does, so "1e5" gives 1. Leading zeros are counted.
    int digits = 0;
    for (const QChar ch : text) {
        if (ch == de::kDecimalSeparator || ch == u'e' || ch == u'E')
            break;
        if (ch.isDigit())
            ++digits;
    }
    return digits;
}

} // namespace

std::optional<double> convertNumber(const QString &text, QString *error)
{
    auto value = de::parseNumber(text);
    // The two limits catch different texts. The digit count stops overlong input whatever its
    // value, even a row of zeros; the size limit stops exponent forms such as "1e12", which has a
    // single digit before the e.
    if (value && (wholeDigitCount(text) > kMaxWholeDigits || std::fabs(*value) >= 1e12))
        value.reset();
    if (!value && error)
        *error = QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(text);
    return value;
}

std::optional<std::int32_t> convertWhole(const QString &text, QString *error)
{
    std::optional<qint64> value;
    // A text of nothing but spaces is not parsed. The value stays unset, so the text is refused
    // below and never read as 0.
    if (!QString(text).remove(u' ').isEmpty()) {
        value = de::parseInteger(text);
        if (!value) {
            // A whole number may also come in decimal form: "12,0" becomes 12, while "12,5" fails
            // the trunc test. The 1e15 limit keeps the cast to qint64 within its range; the 32-bit
            // limits are applied afterwards by inRange.
            const auto number = de::parseNumber(text);
            if (number && std::trunc(*number) == *number && std::abs(*number) < 1e15)
                value = qint64(*number);
        }
    }
    if (!value || !inRange(*value)) {
        if (error)
            *error = QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text);
        return std::nullopt;
    }
    return std::int32_t(*value);
}

// Unlike convertWhole, this takes a blank text as 0. A text that is no number keeps the message of
// convertNumber; only a real number with a fraction, such as "3,5", gets the message that names
// the field. The result stays a double, because the field setters take one.
std::optional<double> convertWholeField(const QString &text, const QString &caption, QString *error)
{
    if (QString(text).remove(u' ').isEmpty())
        return 0.0;
    const auto value = convertNumber(text, error);
    if (!value)
        return std::nullopt;
    if (std::trunc(*value) != *value) {
        if (error)
            *error = QStringLiteral("  \"%1\" ist keine ganze Zahl.  \n"
                                    "  Im Feld \"%2\" sind nur ganze Zahlen möglich.  \n")
                         .arg(text.trimmed(), caption);
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> convertInitialReading(const QString &text, QString *error)
{
    // "-1" marks a record without an initial reading. It is matched as text, so the mark does not
    // depend on how the number parser treats a sign.
    if (text == u"-1")
        return -1;
    return convertWhole(text, error);
}

// Returns the name as the month list spells it, not as it was typed: " märz " gives "März".
// Abbreviations such as "Jan" do not match, because the whole name is compared.
std::optional<QString> monthNameFromText(const QString &text)
{
    const QString typed = text.trimmed();
    for (const QString &name : de::monthNames())
        if (typed.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    return std::nullopt;
}

// ---- entry ------------------------------------------------------------------

RecordBuild buildEntryRecord(const RecordWindowConfig &config, const RecordTexts &texts, const QString &bookExtension,
                             const SupplierDataRecord &supplier)
{
    // The required fields are checked before anything is converted, so an incomplete entry gets
    // the message of its window kind and not one about a bad number. An extension without a medium
    // counts as a foreign book. Each of the three branches below refuses a foreign book, which is
    // why medium can be used without a null check further down.
    const auto *medium = datafiles::mediumForExtension(bookExtension);
    const bool ownBook = medium && medium->family == config.family;
    bool requiredEmpty = false;
    // One empty required field is enough to refuse. A numbers list shorter than the fields counts
    // as empty for the rest, so the index must be tested before the list is read.
    for (std::size_t i = 0; i < config.fields.size(); ++i)
        if (config.fields[i].required)
            requiredEmpty =
                requiredEmpty || i >= std::size_t(texts.numbers.size()) || texts.numbers[i].trimmed().isEmpty();
    const bool noMonth = texts.month.trimmed().isEmpty();
    if (config.required == RequiredFields::GasValues) {
        if (!ownBook || requiredEmpty)
            return refused(kGasValuesMessage);
        if (noMonth)
            return refused(kChooseMonthMessage);
        // An empty reading would be stored as 0 and spoil two months' consumption.
        for (std::size_t i = 0; i < config.fields.size(); ++i)
            if (config.fields[i].meter && texts.numbers.value(qsizetype(i)).trimmed().isEmpty())
                return refused(kMonthAndReadingMessage);
    } else if (config.required == RequiredFields::WaterValues) {
        // The fee is looked up by its getter and checked whether or not the configuration marks it
        // as required. Its message sends the user to the supplier data, so it has to come before
        // the one about month and reading.
        const int fee = fieldIndex(config, &BookRecord::wasteWaterFee);
        if (!ownBook || fee < 0 || texts.numbers.value(fee).trimmed().isEmpty())
            return refused(kWaterValuesMessage);
        if (noMonth || requiredEmpty)
            return refused(kMonthAndReadingMessage);
    } else {
        if (!ownBook)
            return refused(wrongBookMessage(datafiles::fileHelpers().ActiveBookName + bookExtension));
        if (noMonth || requiredEmpty)
            return refused(config.required == RequiredFields::MonthAndYield    ? kMonthAndYieldMessage
                           : config.required == RequiredFields::MonthAndAmount ? kMonthAndAmountMessage
                                                                               : kMonthAndReadingMessage);
    }
    const auto month = monthNameFromText(texts.month);
    if (!month)
        return refused(unknownMonthMessage(texts.month));

    RecordBuild b;
    BookRecord &r = b.record; // every field the window does not fill stays zero or empty
    // The conversions write their refusal straight into b.message. Each early return below
    // therefore hands back a build with its reason and with ok unset; the message is cleared only
    // once everything has passed.
    const auto initial = convertInitialReading(texts.initial, &b.message);
    if (!initial)
        return b;
    const auto year = yearOf(texts.year, b.message);
    if (!year)
        return b;
    for (std::size_t i = 0; i < config.fields.size(); ++i) {
        const auto value = fieldValue(config.fields[i], texts.numbers.value(qsizetype(i)), &b.message);
        if (!value)
            return b;
        (r.*config.fields[i].set)(*value);
    }
    // Windows with start texts store what was typed, and the conversion serves only as a check.
    // The first text has already been checked above. Further start texts that are absent from the
    // list count as "-1", which means none.
    if (config.initialTextSet) {
        (r.*config.initialTextSet)(texts.initial);
        for (std::size_t i = 0; i < config.moreInitials.size(); ++i) {
            const QString text = texts.moreInitials.value(qsizetype(i), QStringLiteral("-1"));
            if (!convertInitialReading(text, &b.message))
                return b;
            (r.*config.moreInitials[i].set)(text);
        }
    } else {
        r.setInitialReading(*initial);
    }
    r.setYear(*year);
    r.setMonthName(*month);
    // The text rows are stored before the purchase date is cleared below. In the other order a
    // date row could write the date back. The number fields have to be set by now too, because
    // buysSomething judges the filled record.
    if (!textsFit(b, r, texts.provider, texts.note) || !freeTextsFit(b, r, config, texts))
        return b;
    // The date field starts at today; a month that buys nothing has no purchase date.
    if (config.family == MediumFamily::OilPellet && !calculation::buysSomething(r))
        r.setPurchaseDate(QString());
    if (config.dataVersion)
        r.setEnteredByVersion(config.dataVersion);
    // Runs after the field loop, so the supplier's factor replaces a conversion factor that a
    // field may have set.
    if (config.factorFromSupplier)
        r.setConversionFactor(supplier.conversionFactorOrFeedIn());
    b.medium = medium->medium;
    r.setMedium(b.medium);
    b.ok = true;
    b.message.clear();
    return b;
}

// A missing book or a read error gives no proposal at all. An existing book without records
// proposes the month of today; otherwise the next month and year come from the statistics of the
// read.
std::optional<MonthProposal> proposeMonth(const datafiles::BookReadResult &read, const QDate &today)
{
    if (!read.bookExists || !read.error.isEmpty())
        return std::nullopt;
    const auto &st = read.statistics;
    if (st.BookRecordCount == 0)
        return MonthProposal{de::monthName(today.month()), today.year()};
    return MonthProposal{de::monthName(st.NextMonth), st.NextYear};
}

QStringList unusualEntryQuestions(const BookRecord &record, const QList<BookRecord> &book)
{
    // Only the months of the record's own medium count: a book may hold
    // months of another medium picked in the book box.
    QStringList questions;
    const int month = record.monthNumber();
    const QString medium = record.medium();
    for (const BookRecord &r : book) {
        // The test against 0 keeps two records without a month number from counting as the same
        // month.
        if (r.medium() == medium && r.year() == record.year() && r.monthNumber() == month && month != 0) {
            questions << QStringLiteral("Für %1 %2 ist schon ein Datensatz vorhanden. Trotzdem speichern?")
                             .arg(record.monthName())
                             .arg(record.year());
            // One question is enough, however many records the month already has.
            break;
        }
    }
    // An initial reading belongs to the first record or to a changed meter. The count starts anew
    // there, so a reading below the previous one is no reason to ask.
    if (record.initialReading() != -1)
        return questions;
    // Walks back from the place the record would take to the nearest record of the same medium and
    // compares with that one alone. A month entered late is thus measured against its predecessor
    // and not against the end of the book. With 1500 before, a reading of 1480 raises the question
    // and 1500 does not.
    for (int i = monthOrderPosition(book, record) - 1; i >= 0; --i) {
        if (book[i].medium() != medium)
            continue;
        const double before = calculation::effectiveReading(book[i]);
        const double now = calculation::effectiveReading(record);
        if (now < before)
            questions << QStringLiteral("Der Zählerstand %1 ist kleiner als der vorige Zählerstand %2.\n"
                                        "Trotzdem speichern?")
                             .arg(de::formatNumber(now, 2), de::formatNumber(before, 2));
        break;
    }
    return questions;
}

EntrySave saveEntry(const RecordWindowConfig &config, const RecordTexts &texts, const SupplierDataRecord &supplier,
                    const QDate &today, const std::function<bool(const QString &question)> &confirm)
{
    auto &fh = datafiles::fileHelpers();
    EntrySave s;
    s.build = buildEntryRecord(config, texts, fh.ActiveBookExtension, supplier);
    if (!s.build.ok)
        return s;
    // Without a confirm callback the questions are skipped and the entry is saved.
    if (config.askBeforeUnusual && confirm) {
        const auto bytes = recordfile::readBytes(datafiles::activeBookPath());
        // A book that cannot be read counts as empty here, so it raises no questions.
        const QList<BookRecord> book = datafiles::bookRecordsOf(bytes.value_or(QByteArray()));
        for (const QString &question : unusualEntryQuestions(s.build.record, book)) {
            // The first refused question ends the save. Nothing has been written and the active
            // medium is unchanged at this point.
            if (!confirm(question)) {
                s.declined = true;
                return s;
            }
        }
    }
    // This is shared state of the file helpers. It is set before the insert and the reread, so
    // that both run with the medium of the new record.
    fh.ActiveMedium = s.build.medium;
    s.insert = datafiles::FindInsertPosition(s.build.record);
    // The reread has to follow the insert: the proposed month is taken from its statistics, which
    // must include the new record.
    s.reread = datafiles::ReadBookAndFillPickLists();
    s.proposal = proposeMonth(s.reread, today);
    return s;
}

// ---- water ------------------------------------------------------------------

WaterAmounts waterAmounts(double reading, std::optional<double> initialReading,
                          const std::optional<BookRecord> &previous, double fee, double areaPrice, double area,
                          int consumptionDecimals)
{
    WaterAmounts a;
    const double before = previous ? calculation::effectiveReading(*previous) : 0.0;
    // An initial reading above 0 takes precedence; 0 and negative values count as none. Without
    // one, a previous reading above 0 is the base. With neither, no consumption is calculated: a
    // first reading of 120 says nothing about what was used.
    if (initialReading && *initialReading > 0)
        a.consumption = calculation::meterConsumption(reading, initialReading, before);
    else if (before > 0)
        a.consumption = calculation::meterConsumption(reading, std::nullopt, before);
    // The consumption field shows nothing below 0; what it shows is what counts.
    a.consumption = std::max(0.0, de::roundHalfAway(a.consumption, consumptionDecimals));
    // The charges are based on the rounded consumption, so they agree with the number on show:
    // with 2 decimals, 12.346 is charged as 12.35. A negative fee counts as 0, while area price
    // and area are handed on as they are.
    const auto charges = calculation::waterCharges(a.consumption, std::max(0.0, fee), areaPrice, area);
    a.wasteWaterSum = charges.wasteWaterSum;
    a.areaCharge = charges.areaCharge;
    a.total = charges.total;
    return a;
}

QList<DerivedValue> deriveWaterAmounts(const RecordWindowConfig &config, const RecordTexts &texts,
                                       const std::optional<BookRecord> &previous, const QList<int> &decimals)
{
    // A field the window does not have, or a text that is no number, counts as 0. Amounts can
    // therefore be derived while the user is still typing.
    const auto value = [&](double (BookRecord::*get)() const) {
        const int i = fieldIndex(config, get);
        return i < 0 ? 0.0 : convertNumber(texts.numbers.value(i)).value_or(0.0);
    };
    const int consumption = fieldIndex(config, &BookRecord::waterConsumption);
    std::optional<double> initial;
    // A text that is no number leaves the initial reading unset, just as "-1" does.
    if (texts.initial.trimmed() != u"-1")
        initial = convertNumber(texts.initial);
    // The consumption is rounded to the places of its own field, or to 2 when the list has no
    // entry for it.
    const WaterAmounts a =
        waterAmounts(value(&BookRecord::reading), initial, previous, value(&BookRecord::wasteWaterFee),
                     value(&BookRecord::areaPrice), value(&BookRecord::area), decimals.value(consumption, 2));
    // A field missing from the window is returned with an index below 0, so whoever fills in the
    // values has to check the index first.
    return {{consumption, a.consumption},
            {fieldIndex(config, &BookRecord::wasteWaterSum), a.wasteWaterSum},
            {fieldIndex(config, &BookRecord::areaCharge), a.areaCharge},
            {fieldIndex(config, &BookRecord::wasteWaterTotal), a.total}};
}

// ---- change -----------------------------------------------------------------

QString shownNumberText(double value, int handedDecimals, int decimals)
{
    // The value is rounded twice, first to the handed places and then to the field's own, and the
    // order shows in the result. With 3 handed places and 2 shown ones, 2.3449 becomes "2,345" and
    // then 2,35; rounding once would give 2,34. A negative handedDecimals skips the first
    // rounding.
    const QString handed = handedDecimals < 0 ? de::formatShortest(value)
                                              : de::format(QStringLiteral("%8.%1n").arg(handedDecimals), {value});
    const double read = widgets::fieldtext::readNumber(handed).value_or(0.0);
    return widgets::fieldtext::plainNumber(de::roundHalfAway(read, decimals), decimals, true);
}

namespace {

// A legacy reading above 0 wins over the normal reading. Saving a change clears it, and from then
// on the normal reading is used.
double meterValueOf(const BookRecord &record)
{
    return record.legacyReading() > 0 ? double(record.legacyReading()) : record.reading();
}

} // namespace

// The result can serve as the shown texts of applyChanges, where a difference in the text marks a
// field as edited. Both sets of texts have to use the same decimals, or untouched fields would
// look edited and be stored with their rounded value.
RecordTexts textsOfRecord(const RecordWindowConfig &config, const BookRecord &record, const QList<int> &decimals)
{
    RecordTexts t;
    t.medium = record.medium();
    t.month = record.monthName();
    t.year = QString::number(record.year());
    t.initial = QString::number(record.initialReading());
    // A start text left empty means none.
    const auto startText = [](const QString &text) { return text.isEmpty() ? QStringLiteral("-1") : text; };
    if (config.initialTextGet)
        t.initial = startText((record.*config.initialTextGet)());
    for (const InitialText &more : config.moreInitials)
        t.moreInitials << startText((record.*more.get)());
    for (const TextRow &row : config.textRows) {
        const QString text = (record.*row.get)();
        t.texts << (row.date && !isDateText(text) ? QString() : text);
    }
    t.provider = record.supplier();
    t.note = record.comment();
    for (std::size_t i = 0; i < config.fields.size(); ++i) {
        const NumberField &f = config.fields[i];
        const double value = f.meter ? meterValueOf(record) : (record.*f.get)();
        // A decimals list shorter than the fields falls back to the places the field was designed
        // with.
        const int places = i < std::size_t(decimals.size()) ? decimals[i] : f.designDecimals;
        t.numbers << shownNumberText(value, f.handedDecimals, places);
    }
    return t;
}

RecordBuild applyChanges(const RecordWindowConfig &config, const BookRecord &stored, const RecordTexts &shown,
                         const RecordTexts &now)
{
    if (now.month.trimmed().isEmpty())
        return refused(kChooseMonthMessage);
    const auto month = monthNameFromText(now.month);
    if (!month)
        return refused(unknownMonthMessage(now.month));

    RecordBuild b;
    BookRecord &r = b.record;
    r = stored;
    if (config.initialTextSet) {
        // A start text shown as "-1" for an empty one is stored as "-1".
        const auto take = [&](const QString &text, QString (BookRecord::*get)() const,
                              bool (BookRecord::*set)(const QString &)) {
            if (!convertInitialReading(text, &b.message))
                return false;
            if (text != (r.*get)())
                (r.*set)(text);
            return true;
        };
        if (!take(now.initial, config.initialTextGet, config.initialTextSet))
            return b;
        for (std::size_t i = 0; i < config.moreInitials.size(); ++i)
            if (!take(now.moreInitials.value(qsizetype(i), QStringLiteral("-1")), config.moreInitials[i].get,
                      config.moreInitials[i].set))
                return b;
    } else if (now.initial != shown.initial) {
        const auto initial = convertInitialReading(now.initial, &b.message);
        if (!initial)
            return b;
        // A text may differ while its value does not, so the value is compared as well before the
        // record is touched.
        if (*initial != r.initialReading())
            r.setInitialReading(*initial);
    }
    if (now.year != shown.year) {
        const auto year = yearOf(now.year, b.message);
        if (!year)
            return b;
        // This flag makes writeChangedRecord look for a new place in the book. Retyping the same
        // year in another form leaves it unset.
        b.moves = *year != r.year();
        if (b.moves)
            r.setYear(*year);
    }
    // A month left as shown keeps its stored spelling ("märz" stays).
    if (now.month != shown.month && *month != r.monthName()) {
        r.setMonthName(*month);
        b.moves = true;
    }
    for (std::size_t i = 0; i < config.fields.size(); ++i) {
        const NumberField &f = config.fields[i];
        const bool changed = i < std::size_t(now.numbers.size()) && i < std::size_t(shown.numbers.size()) &&
                             now.numbers[i] != shown.numbers[i];
        // The number on show came from the legacy reading. An untouched field therefore moves it
        // into the normal reading before it is cleared below: a legacy reading of 4711 beside a
        // reading of 0 ends as a reading of 4711.
        if (f.meter && !changed && r.legacyReading() > 0)
            r.setReading(double(r.legacyReading()));
        if (!changed)
            continue;
        const auto value = fieldValue(f, now.numbers[i], &b.message);
        if (!value)
            return b;
        if (*value != (r.*f.get)())
            (r.*f.set)(*value);
    }
    for (std::size_t i = 0; i < config.textRows.size(); ++i) {
        const TextRow &row = config.textRows[i];
        const QString text = row.date ? now.texts.value(qsizetype(i)).trimmed() : now.texts.value(qsizetype(i));
        if (row.date && !text.isEmpty() && !isDateText(text)) {
            b.message = invalidDateMessage(text);
            return b;
        }
        // A stored date that is no date was shown empty and is stored so.
        const bool changed = row.date ? text != (r.*row.get)() : text != shown.texts.value(qsizetype(i));
        if (changed && text != (r.*row.get)() && !(r.*row.set)(text)) {
            b.message = unstorableText(text);
            return b;
        }
    }
    // Has to come after the field loop, which still needs the legacy value. If it stayed above 0,
    // it would go on hiding an edited reading in meterValueOf.
    if (r.legacyReading() > 0)
        r.setLegacyReading(0);
    // The setter stands last in the condition, so it runs only for a supplier that was really
    // changed. An untouched one cannot block the save.
    if (now.provider != shown.provider && now.provider != r.supplier() && !r.setSupplier(now.provider)) {
        b.message = unstorableText(now.provider);
        return b;
    }
    if (now.note != shown.note && now.note != r.comment() && !r.setComment(now.note)) {
        b.message = unstorableText(now.note);
        return b;
    }
    // The medium stays that of the stored record; unlike a new entry, a change does not take it
    // from the active book.
    b.medium = r.medium();
    b.ok = true;
    b.message.clear();
    return b;
}

std::optional<BookRecord> loadRecord(const QString &path, int index)
{
    const auto bytes = recordfile::readOne(path, BookRecord::kSize, index);
    if (!bytes)
        return std::nullopt;
    return BookRecord::fromBytes(*bytes);
}

int countRecords(const QString &path)
{
    return int(recordfile::count(path, BookRecord::kSize));
}

namespace {

BookWrite failed(const QString &error)
{
    BookWrite w;
    w.error = error;
    return w;
}

QString notReadable(const QString &path)
{
    return datafiles::unreadableBookMessage(path);
}

} // namespace

// Nothing is written until the refusal check and the comparison with the loaded bytes have passed.
// If records were inserted or removed since loading, the index may name a different record, and
// the comparison keeps that one from being overwritten.
BookWrite writeChangedRecord(const QString &path, int index, const BookRecord &loaded, const RecordBuild &changed)
{
    if (const QString refusal = datafiles::bookWriteRefusal(path); !refusal.isEmpty())
        return failed(refusal);
    const auto raw = recordfile::readBytes(path);
    if (!raw)
        return failed(notReadable(path));
    // The division drops an incomplete record at the end of the file, so no index can reach it.
    const qsizetype whole = raw->size() / BookRecord::kSize;
    if (index < 0 || index >= whole ||
        raw->mid(qsizetype(index) * BookRecord::kSize, BookRecord::kSize) != loaded.bytes())
        return failed(kRecordGoneMessage);

    BookWrite w;
    // With month and year unchanged the place in the book still holds, so a single record is
    // overwritten and the rest of the file is left alone.
    if (!changed.moves) {
        const auto written = recordfile::overwrite(path, BookRecord::kSize, index, changed.record.bytes());
        if (!written)
            return failed(written.error);
        w.ok = true;
        w.index = index;
        return w;
    }
    // The old version is left out before the new place is sought, so the position counts without
    // it. In a book of January, March, April and May, changing May to February leaves three
    // others; the record goes in at index 1 and the following ones move back.
    QList<BookRecord> others;
    for (qsizetype i = 0; i < whole; ++i)
        if (i != index)
            others << BookRecord::fromBytes(raw->mid(i * BookRecord::kSize, BookRecord::kSize));
    w.index = monthOrderPosition(others, changed.record);
    others.insert(w.index, changed.record);
    QList<QByteArray> records;
    for (const BookRecord &r : std::as_const(others))
        records << r.bytes();
    // Bytes behind the last whole record stay where they were.
    records << raw->mid(whole * BookRecord::kSize);
    const auto written = recordfile::writeAll(path, records);
    if (!written)
        return failed(written.error);
    w.ok = true;
    return w;
}

// Compares the stored bytes with the loaded ones first, so that only the record the user opened
// can be removed, even if the book has changed in the meantime.
BookWrite deleteRecord(const QString &path, int index, const BookRecord &loaded)
{
    if (const QString refusal = datafiles::bookWriteRefusal(path); !refusal.isEmpty())
        return failed(refusal);
    const auto stored = recordfile::readOne(path, BookRecord::kSize, index);
    if (!stored)
        return failed(notReadable(path));
    if (*stored != loaded.bytes())
        return failed(QStringLiteral("Der Datensatz wurde nicht gelöscht: das "
                                     "Kolvanderigbuch hat sich inzwischen "
                                     "verändert.\nBitte öffnen Sie den Datensatz erneut."));
    const auto written = recordfile::remove(path, BookRecord::kSize, index);
    if (!written)
        return failed(written.error);
    BookWrite w;
    w.ok = true;
    // This is the place the deleted record had. If a record followed it, that one now has this
    // index.
    w.index = index;
    return w;
}

BrowserState browserState(int number, int count)
{
    // Numbers count from 1, and a lower one is treated as the first. Of five records, number 5
    // takes the end case, number 1 the start case, and 2 to 4 switch everything on.
    number = std::max(number, 1);
    if (number >= count)
        return {true, true, false, false};
    if (number == 1)
        return {false, false, true, true};
    return {true, true, true, true};
}

int browse(BrowseStep step, int number, int count)
{
    // The upper bound is at least 1, because std::clamp needs a lower bound that does not exceed
    // the upper one. In an empty book each step therefore ends at number 1.
    const int last = std::max(count, 1);
    switch (step) {
    case BrowseStep::First:
        return 1;
    case BrowseStep::Previous:
        return std::clamp(number - 1, 1, last);
    case BrowseStep::Next:
        return std::clamp(number + 1, 1, last);
    case BrowseStep::Last:
        return last;
    }
    // Reached only with a step that no case above handles; it falls back to the first record.
    return 1;
}

} // namespace kz::records
