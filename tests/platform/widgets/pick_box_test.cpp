// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/pick_box.h"

#include "key_input.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using kz::widgets::PickBox;
using kz::widgets::PickListModel;

namespace {

// A plain editable box beside two boxes sharing one list, in the same font.
struct Boxes
{
    // The boxes share settings, font and layout and differ only in their class and in the list
    // behind them, so a difference in size hints must come from there. plain keeps items of its
    // own and serves as the measure.
    explicit Boxes(const QFont &font)
    {
        auto *layout = new QVBoxLayout(&form);
        list = new PickListModel(&form);
        for (QComboBox *&box : shared)
            box = new PickBox(list, &form);
        plain = new QComboBox(&form);
        for (QComboBox *box : {shared[0], shared[1], plain}) {
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setFont(font);
            layout->addWidget(box);
        }
    }
    void append(const QStringList &texts)
    {
        // The texts enter the shared list once, however many boxes show it. The boxes are passed
        // along because a Qt combo box whose empty list receives rows can select the first one,
        // which would overwrite the text in its edit field.
        kz::widgets::appendKeepingText(*list, {shared[0], shared[1]}, texts);
        plain->addItems(texts);
    }
    // Compares both sharing boxes with plain instead of with fixed numbers, so the check does not
    // depend on the fonts or style of the machine.
    void expectQtsHints(const char *when) const
    {
        for (const QComboBox *box : shared) {
            EXPECT_EQ(box->sizeHint(), plain->sizeHint()) << when;
            EXPECT_EQ(box->minimumSizeHint(), plain->minimumSizeHint()) << when;
        }
    }

    kz::test::Form form;
    PickListModel *list = nullptr;
    QComboBox *shared[2]{};
    QComboBox *plain = nullptr;
};

} // namespace

// Kerning pairs, wide and narrow glyphs, umlauts and the euro sign, the widest
// text neither first, last nor longest; before and after the first show, and
// when texts join and the font changes later, as Qt keeps or renews its hints.
TEST(PickBox, SizeHintsAreQtsOwnForTheSameTexts)
{
    // The empty list covers hints without any text. In the third list six W are wider than twelve
    // i in a proportional font, so choosing the widest text by its number of characters would give
    // a wrong hint.
    const QList<QStringList> lists = {
        {},
        {QStringLiteral("AV")},
        {QStringLiteral("iiiiiiiiiiii"), QStringLiteral("WWWWWW"), QStringLiteral("To"), QStringLiteral("AVAVAV")},
        {QStringLiteral("Tee"), QStringLiteral("WAVE Tour"), QStringLiteral("Äußere Öffnung"), QStringLiteral("ffi fl"),
         QStringLiteral("1.234,56 €"), QStringLiteral("lllllllllllllllll"), QStringLiteral("Yo, Vater")},
    };
    const QStringList later = {QStringLiteral("MMMMMMMMMMMMMM"), QStringLiteral("x")};
    QFont bold(QStringLiteral("DejaVu Serif"), 13, QFont::Bold);
    bold.setItalic(true);
    // Where a named font is not installed Qt substitutes another, and the comparison still holds
    // because the three boxes get the same one.
    for (const QFont &font : {QFont(), bold, QFont(QStringLiteral("Liberation Sans"), 8)}) {
        for (const QStringList &texts : lists) {
            SCOPED_TRACE(texts.join(u'|').toStdString() + " in " + font.toString().toStdString());
            // New boxes for each pair of font and list, so no hint kept from an earlier round can
            // hide a difference.
            Boxes b(font);
            b.append(texts);
            b.expectQtsHints("before the first show");
            b.form.show();
            QApplication::processEvents();
            b.expectQtsHints("shown");
            // Whether a wide text still widens a box after its first show is left to Qt; the
            // sharing boxes only have to agree with plain.
            b.append(later);
            b.expectQtsHints("texts joined after the show");
            QFont larger = font;
            larger.setPointSize(font.pointSize() + 3);
            for (QComboBox *box : {b.shared[0], b.shared[1], b.plain})
                box->setFont(larger);
            b.expectQtsHints("font changed");
        }
    }
}

// Boxes sharing a list each keep what they show; typing completes from the list.
TEST(PickBox, SharedListKeepsEachBoxsTextAndCompletes)
{
    // The braces matter: with QFont() this line would declare a function and not a variable.
    Boxes b(QFont{});
    b.shared[1]->setCurrentText(QStringLiteral("Anna"));
    b.append({QStringLiteral("Ben"), QStringLiteral("Carla")});
    // Nothing was picked in this box, so the arrival of the first rows must leave it empty.
    EXPECT_EQ(b.shared[0]->currentText(), QString());
    EXPECT_EQ(b.shared[1]->currentText(), QStringLiteral("Anna"));
    EXPECT_EQ(b.shared[0]->count(), 2);
    EXPECT_EQ(b.shared[1]->itemText(1), QStringLiteral("Carla"));

    b.form.focus(b.shared[0]);
    kz::test::typeText(QStringLiteral("ca"));
    // The typed ca stays as it is and the completion adds the rest of Carla, found without regard
    // to case.
    EXPECT_EQ(b.shared[0]->currentText(), QStringLiteral("carla"));
    EXPECT_EQ(b.shared[1]->currentText(), QStringLiteral("Anna"));
}

// Shown again with the same items or with others, a list is as one cleared
// and filled again: nothing picked, the same place in the list.
TEST(PickBox, ListShownAgainIsAsOneFilledAgain)
{
    kz::test::Form form;
    auto *layout = new QVBoxLayout(&form);
    auto *shown = new QListWidget(&form);
    auto *refilled = new QListWidget(&form);
    layout->addWidget(shown);
    layout->addWidget(refilled);
    QStringList items;
    for (int i = 0; i < 200; ++i)
        items << QStringLiteral("abgelesen am %1.1.2020 und noch ein langer Rest").arg(i);
    const auto texts = [](const QListWidget *list) {
        QStringList all;
        for (int r = 0; r < list->count(); ++r)
            all << list->item(r)->text();
        return all;
    };
    kz::widgets::showListItems(shown, items);
    refilled->addItems(items);
    // The form must be visible before the loop, as the scroll bars get their real ranges only once
    // the lists are laid out.
    form.activate();
    // Covers the same items again, then 199 without the first, then all 200 again. Row 150 exists
    // in each of these, so the loop can always select it.
    for (const QStringList &again : {items, items.mid(1), items}) {
        SCOPED_TRACE(again.size());
        // Brings both lists into the same state away from the start, so that a selection or scroll
        // position wrongly kept or wrongly reset shows up in the comparison.
        for (QListWidget *list : {shown, refilled}) {
            list->setCurrentRow(150);
            list->scrollToItem(list->item(150));
            list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum() / 2);
            QApplication::processEvents();
        }
        kz::widgets::showListItems(shown, again);
        refilled->clear();
        refilled->addItems(again);
        // An item view without a current row can choose one when it receives the focus, so both
        // lists are given it once before they are compared.
        form.focus(shown);
        form.focus(refilled);
        QApplication::processEvents();
        EXPECT_EQ(texts(shown), again);
        EXPECT_EQ(texts(refilled), again);
        EXPECT_EQ(shown->currentRow(), refilled->currentRow());
        EXPECT_EQ(shown->selectedItems().size(), refilled->selectedItems().size());
        EXPECT_EQ(shown->verticalScrollBar()->value(), refilled->verticalScrollBar()->value());
        EXPECT_EQ(shown->horizontalScrollBar()->value(), refilled->horizontalScrollBar()->value());
    }
}
