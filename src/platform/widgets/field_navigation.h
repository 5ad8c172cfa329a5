// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kz::widgets {

// Keys of the data windows: Enter moves to the next field, the arrows Up and
// Down to the previous and next one, and the key is not passed on. A window
// adds its fields in their order; after the last field Enter goes on to the
// next control in tab order (Down stays). Fields that are hidden or disabled
// are passed over.
class FieldNavigation : public QObject
{
    Q_OBJECT
public:
    enum Key { Enter = 0x1, Arrows = 0x2, EnterAndArrows = Enter | Arrows };
    Q_DECLARE_FLAGS(Keys, Key)

    explicit FieldNavigation(QObject *parent = nullptr);

    // A memo gets only Arrows so Enter can start a new line; a spin field or
    // a list only Enter so its arrows keep stepping.
    void add(QWidget *field, Keys keys = EnterAndArrows);
    void add(const QList<QWidget *> &fields, Keys keys = EnterAndArrows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        QPointer<QWidget> widget;
        Keys keys;
    };
    int indexOf(const QObject *watched) const;
    QWidget *neighbour(int from, int direction) const;

    QList<Field> m_fields;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FieldNavigation::Keys)

} // namespace kz::widgets
