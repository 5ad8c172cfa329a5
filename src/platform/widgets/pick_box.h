// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QComboBox>
#include <QFont>
#include <QList>
#include <QStringList>

class QListWidget;

// An editable box over a long pick list that several boxes of a window share.
// A plain box measures every entry for its size hint, once for the hint and
// once for the minimum, each box on its own; these measure each entry once per
// font for all boxes of the list and hand Qt only the widest, so every width
// comes out as Qt's own.
namespace kz::widgets {

class PickListModel : public QAbstractListModel
{
public:
    explicit PickListModel(QObject *parent = nullptr);

    const QStringList &texts() const { return m_texts; }
    // Appends in one insertion, so a view lays out once.
    void append(const QStringList &texts);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    // While a box computes its size hint, the first row reads as the widest
    // text in that box's font and every other row as empty.
    void beginMeasure(const QWidget &box);
    void endMeasure();

private:
    // The widest of the first `measured` texts in one font on one screen.
    struct Widest
    {
        QFont font;
        int dpi = 0;
        qsizetype measured = 0;
        int width = -1;
        qsizetype row = -1;
    };
    QString widestText() const;

    QStringList m_texts;
    mutable QList<Widest> m_widest;
    const QWidget *m_measuring = nullptr;
};

class PickBox : public QComboBox
{
public:
    // The box shows `list`, which stays the parent's or the caller's.
    PickBox(PickListModel *list, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    template <typename Hint> QSize measured(Hint hint) const;
    PickListModel *m_list;
};

// A list box shows `items` as after clearing and filling it. Items it holds
// already stay, for rebuilding thousands of them is most of a window's opening.
// The box's items are set only here.
void showListItems(QListWidget *list, const QStringList &items);

// Appends `texts` to the list of `boxes`, each keeping the text it shows.
void appendKeepingText(PickListModel &list, const QList<QComboBox *> &boxes, const QStringList &texts);

} // namespace kz::widgets
