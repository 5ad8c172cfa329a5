// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/pick_box.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QVariant>

namespace kz::widgets {

// A list model shared by several combo boxes, which spares them measuring all its texts again.
// PickBox wraps Qt's size hint calls in beginMeasure() and endMeasure(); between them data()
// offers only the text found by widestText(). That result is cached in m_widest per font and
// resolution. Appending keeps the cache and measures just the new rows, while other changes to the
// rows clear it.
PickListModel::PickListModel(QObject *parent) : QAbstractListModel(parent) {}

void PickListModel::append(const QStringList &texts)
{
    // An empty insertion would announce a last row before the first, which Qt's models do not
    // allow. Two texts added to three rows announce rows 3 to 4.
    if (texts.isEmpty())
        return;
    const int first = int(m_texts.size());
    beginInsertRows({}, first, first + int(texts.size()) - 1);
    m_texts += texts;
    endInsertRows();
}

int PickListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant PickListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_texts.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (m_measuring)
        return index.row() == 0 ? widestText() : QString();
    return m_texts.at(index.row());
}

bool PickListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_texts.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_texts[index.row()] = value.toString();
    // A changed text may have been the widest, or be the new one.
    m_widest.clear();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags PickListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

bool PickListModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_texts.size() || count < 1)
        return false;
    beginInsertRows({}, row, row + count - 1);
    m_texts.insert(row, count, QString());
    // The cache refers to texts by row number, and an insertion in the middle shifts those
    // numbers.
    m_widest.clear();
    endInsertRows();
    return true;
}

bool PickListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_texts.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_texts.remove(row, count);
    m_widest.clear();
    endRemoveRows();
    return true;
}

void PickListModel::beginMeasure(const QWidget &box)
{
    // The mode applies to every reader of the shared model, so endMeasure() must follow before
    // anything else reads the rows. Only the address of the box is kept.
    m_measuring = &box;
}

void PickListModel::endMeasure()
{
    m_measuring = nullptr;
}

QString PickListModel::widestText() const
{
    // Font and resolution together form the key, since one font has different pixel widths at
    // different resolutions.
    const QFont font = m_measuring->font();
    const int dpi = m_measuring->logicalDpiY();
    auto known =
        std::find_if(m_widest.begin(), m_widest.end(), [&](const Widest &w) { return w.dpi == dpi && w.font == font; });
    // A new entry starts at width -1 and row -1, so even an empty text of width 0 is taken as the
    // widest so far; the row stays -1 only for an empty list.
    if (known == m_widest.end())
        known = m_widest.insert(m_widest.end(), Widest{font, dpi});
    // Rows only ever join at the end between changes, so the measured ones stay measured.
    if (known->measured < m_texts.size()) {
        const QFontMetrics metrics = m_measuring->fontMetrics();
        // Resumes where the last measuring ended: with 5000 rows known and 3 appended, only 3 are
        // measured. On equal widths the earlier row stays.
        for (qsizetype row = known->measured; row < m_texts.size(); ++row) {
            const int width = metrics.boundingRect(m_texts.at(row)).width();
            if (width > known->width) {
                known->width = width;
                known->row = row;
            }
        }
        known->measured = m_texts.size();
    }
    return known->row < 0 ? QString() : m_texts.at(known->row);
}

PickBox::PickBox(PickListModel *list, QWidget *parent) : QComboBox(parent), m_list(list)
{
    setModel(list);
}

template <typename Hint> QSize PickBox::measured(Hint hint) const
{
    // Qt keeps its own cache and when it is due; it asks the rows only when due.
    m_list->beginMeasure(*this);
    const QSize size = hint();
    m_list->endMeasure();
    return size;
}

QSize PickBox::sizeHint() const
{
    // The qualified call reaches Qt's version; a plain sizeHint() would call this override again
    // without end.
    return measured([this] { return QComboBox::sizeHint(); });
}

QSize PickBox::minimumSizeHint() const
{
    return measured([this] { return QComboBox::minimumSizeHint(); });
}

void showListItems(QListWidget *list, const QStringList &items)
{
    // A book read again unchanged hands back the very list shown last time.
    constexpr const char *kShown = "kzShownItems";
    bool same = list->count() == items.size();
    // Lists that share their data are equal without a look at the rows. This relies on the box's
    // items being set only here, so that they match the stored list.
    if (same && !list->property(kShown).value<QStringList>().isSharedWith(items))
        for (int row = 0; same && row < list->count(); ++row)
            same = list->item(row)->text() == items.at(row);
    // Stored even when the rows are equal, so the next call with this list finds it shared and
    // skips the comparison.
    list->setProperty(kShown, items);
    if (!same) {
        list->clear();
        list->addItems(items);
        return;
    }
    // The view starts over as after a refill: no current item, no selection.
    list->reset();
}

void appendKeepingText(PickListModel &list, const QList<QComboBox *> &boxes, const QStringList &texts)
{
    // Read before the insertion, because a combo box without entries makes the first one current
    // when rows arrive. Texts and boxes are matched by position.
    QStringList shown;
    for (const QComboBox *box : boxes)
        shown << box->currentText();
    list.append(texts);
    for (qsizetype i = 0; i < boxes.size(); ++i)
        boxes[i]->setCurrentText(shown[i]);
}

} // namespace kz::widgets
