// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>

class QDialog;
class QPushButton;
class QWidget;

// Small pieces the backup, document and picture windows share.
namespace kz::household {

// The widget's background in a colour; an invalid colour keeps the style's.
void paintBackground(QWidget &widget, const QColor &colour);
// Three bottom buttons around the middle M of their panel: the first at
// M - 1.5 x its width - 15, the second at M - its width / 2 - 10, the third
// at M + its width / 2 - 5 (each term truncated).
void layOutThreeButtons(QWidget &panel, QWidget &first, QWidget &second, QWidget &third);
// A bottom bar of three buttons kept at those places whenever it is resized.
class ButtonBar : public QFrame
{
public:
    ButtonBar(const QString &first, const QString &second, const QString &third, QWidget *parent = nullptr);
    QPushButton *first = nullptr;
    QPushButton *second = nullptr;
    QPushButton *third = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// Through the main window's dialog protocol, else the modal seam.
int showModal(QDialog &window);
// Horizontally centred and 50 pixels below the vertical centre of the screen.
void placeBelowCentre(QWidget &window);

} // namespace kz::household
