// SPDX-License-Identifier: GPL-3.0-or-later
// Built with a logic library's include path by the widget-header check; it
// must not compile.
#include <QtWidgets/QWidget>
