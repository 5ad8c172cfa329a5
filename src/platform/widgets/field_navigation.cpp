// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_navigation.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace kz::widgets {
namespace {

// An event filter on the registered fields takes plain Enter, Up and Down and moves the focus in
// the order of the add() calls. eventFilter() finds the field's index, and neighbour() walks from
// there to the next one that can take the focus. Past the last field, Enter goes on along the
// window's focus chain. Fields are held by QPointer, so a destroyed one becomes a null entry that
// is passed over.
bool canTakeFocus(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// The control after `from` in its window's tab order.
QWidget *nextInTabOrder(QWidget *from)
{
    // The focus chain is a ring, so meeting `from` again ends the search. Its own children are
    // skipped, or the focus would stay inside the same field.
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain())
        if (next->window() == from->window() && canTakeFocus(next) && !from->isAncestorOf(next))
            return next;
    return nullptr;
}

} // namespace

FieldNavigation::FieldNavigation(QObject *parent) : QObject(parent) {}

void FieldNavigation::add(QWidget *field, Keys keys)
{
    if (!field)
        return;
    m_fields.append({field, keys});
    field->installEventFilter(this);
    // Spin fields type into an inner line edit, which sees the key first.
    for (QLineEdit *inner : field->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        inner->installEventFilter(this);
}

void FieldNavigation::add(const QList<QWidget *> &fields, Keys keys)
{
    for (QWidget *field : fields)
        add(field, keys);
}

int FieldNavigation::indexOf(const QObject *watched) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const QWidget *field = m_fields[i].widget;
        // The parent test maps a spin field's inner editor to the field, matching the direct
        // children watched by add().
        if (field && (watched == field || watched->parent() == field))
            return i;
    }
    return -1;
}

QWidget *FieldNavigation::neighbour(int from, int direction) const
{
    // With four fields and field 2 disabled, neighbour(1, +1) gives field 3, and neighbour(0, -1)
    // ends at once with nullptr.
    for (int i = from + direction; i >= 0 && i < m_fields.size(); i += direction)
        if (canTakeFocus(m_fields[i].widget))
            return m_fields[i].widget;
    return nullptr;
}

bool FieldNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    const int at = indexOf(watched);
    if (at < 0)
        return false;
    const Field &field = m_fields[at];

    QWidget *target = nullptr;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!(field.keys & Enter))
            return false;
        target = neighbour(at, +1);
        if (!target)
            target = nextInTabOrder(field.widget);
        break;
    case Qt::Key_Down:
        if (!(field.keys & Arrows))
            return false;
        target = neighbour(at, +1);
        break;
    case Qt::Key_Up:
        if (!(field.keys & Arrows))
            return false;
        target = neighbour(at, -1);
        break;
    default:
        return false;
    }
    // The tab reason makes a line edit select its text, as if reached by Tab. Without a target the
    // key is still consumed, so Down in the last field does nothing.
    if (target)
        target->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace kz::widgets
