// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace kz::shell {

// The news window "Neues aus der Redaktion.", created right after the main
// window. Its texts and picture, and the exit sequence that shows it, come
// with the news download; until then it stays empty and hidden.
class TWebs : public QDialog
{
    Q_OBJECT

public:
    explicit TWebs(QWidget *parent = nullptr);
};

} // namespace kz::shell
