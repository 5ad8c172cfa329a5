// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The text rules of the input fields, apart from the widgets: what may stand
// in a number or date field while the user types, how a typed number reads,
// the plain text of a value, and the spin bounds where 0 and 0 mean none.
namespace kz::widgets::fieldtext {

// Whether `text` may stand in a number field while typing: blanks anywhere, a
// minus before the first digit (when negatives are allowed), digits, and at
// most one decimal comma with no more than `decimals` digits behind it (no
// comma at all when `decimals` is 0).
bool numberTypingAllowed(const QString &text, int decimals, bool negativeAllowed = true);

// Value of a number text: blanks removed, then a German number ("1.234,56");
// a typed part such as "", "-", "," or "12," reads as far as it goes (0, 0, 0, 12).
// Nothing when the text is no number.
std::optional<double> readNumber(const QString &text);

// The plain text of a value rounded to `decimals` places, without thousands
// points ("1234,5", "-12", "0,25"); zero gives "" when `zeroEmpty`, else "0".
QString plainNumber(double value, int decimals, bool zeroEmpty);

// Bounds of a spin field: minimum and maximum both 0 mean no bounds.
bool unbounded(double minimum, double maximum);
double clampToBounds(double value, double minimum, double maximum);

// Whether `text` may stand in a date field while typing: digits and points in
// the shape d[d].m[m].yyyy, each part not longer than its place.
bool dateTypingAllowed(const QString &text);
// "dd.mm.yyyy" of a typed date ("1.2.24" gives "01.02.2024"); nothing when the
// text is no possible date. An empty text is not a date either.
std::optional<QString> normalDate(const QString &text);

// The rule of the fields' Change signals: true when `now` differs from the
// text last announced, which then becomes `now`.
bool takeIfChanged(QString &last, const QString &now);

} // namespace kz::widgets::fieldtext
