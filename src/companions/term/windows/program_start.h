// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

namespace kz::term {

class TForm1;

// The start of the reminder in `folder` (the program's own, with its
// trailing separator): reads its files, creates its windows hidden and, when
// the reminder is due today, fills and shows the reminder window. Nothing
// when it is not due: the program then ends without a window.
std::unique_ptr<TForm1> startReminder(const QString &folder);

} // namespace kz::term
