// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Sort keys of the table control: texts built so that a plain comparison
// without regard to case orders numbers, amounts and dates by value.
namespace kz::grid {

// Key of one cell of a column of type letter `typ`:
//   "C", "F", "I": the value as "0,0000" padded with "0" to 15 characters;
//                  a negative value v as " " + (v + 1000000000) padded to 14;
//   "D", "T", "d": "yyyymmddhhnnss" (an empty cell fourteen "0"; a text that
//                  is no date or time the trimmed text itself);
//   "M":           "J" for a cell holding exactly one tab, else "N", padded
//                  with blanks to 15 characters;
//   any other:     the trimmed text padded with blanks to 15 characters.
QString sortKeyOfCell(QChar typ, const QString &cellText);

} // namespace kz::grid
