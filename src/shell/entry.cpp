// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/entry.h"

#include <QApplication>

namespace kz::shell {

int runProgram(QApplication &app)
{
    Q_UNUSED(app);
    return 0;
}

} // namespace kz::shell
