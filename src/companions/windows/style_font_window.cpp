// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/windows/style_font_window.h"

#include "platform/qt/style_apply.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/services.h"
#include "platform/styles.h"
#include "platform/widgets/field_navigation.h"
#include "platform/widgets/spin_edit.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kz::companions {

namespace {

// Lays out the settings window the companion programs share and supplies the steps a derived
// window combines. Derived handlers call showStyleChoice or showFontChoice to switch list,
// caption, Edit5 and size fields together, and a click in the list then copies the entry into
// Edit5. The result is read back through chosenOrFirstEntry, applyStyleEntry and sizesFromFields.
// Only the list click is connected here; the buttons do nothing until the derived class connects
// them.
constexpr int kWidth = 427;
constexpr int kButtonWidth = 90;

} // namespace

StyleFontWindow::StyleFontWindow(const QString &fontsCaption, int height, bool helpBeforeDefaults, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Farb- und Schriftwahl"));
    setFixedSize(kWidth, height);
    auto button = [this](const QString &caption, int x, int y, int w) {
        auto *b = new QPushButton(caption, this);
        b->setGeometry(x, y, w, 25);
        b->setAutoDefault(false);
        return b;
    };
    Button5 = button(QStringLiteral("Style ändern"), 16, 16, 130);
    Button6 = button(fontsCaption, 16, 48, 130);
    TitleSizeLabel = new QLabel(QStringLiteral("Schriftgrösse Überschrift "), this);
    TitleSizeLabel->setGeometry(16, 120, 156, 20);
    RxSpinEdit1 = new kz::widgets::TRxSpinEdit(this);
    RxSpinEdit1->setGeometry(174, 118, 50, 24);
    TextSizeLabel = new QLabel(QStringLiteral("Schriftgrösse Termine"), this);
    TextSizeLabel->setGeometry(16, 150, 156, 20);
    RxSpinEdit2 = new kz::widgets::TRxSpinEdit(this);
    RxSpinEdit2->setGeometry(174, 148, 50, 24);
    Label1 = new QLabel(this);
    // The lower controls hang on `height`: with 281 the caption is at y = 176, the field at 198
    // and the bottom buttons at 239.
    Label1->setGeometry(16, height - 105, 200, 20);
    Edit5 = new QLineEdit(this);
    Edit5->setGeometry(16, height - 83, 202, 24);
    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(232, 16, 180, height - 110);

    const int m = kWidth / 2;
    const int y = height - 42;
    // With m = 213 the four buttons start at x = 18, 113, 208 and 303, each 5 pixels after the one
    // before.
    Button1 = button(QStringLiteral("Speichern >>"), m - 2 * kButtonWidth - 15, y, kButtonWidth);
    Button2 = button(QStringLiteral("Beenden"), m - kButtonWidth - 10, y, kButtonWidth);
    Button4 = button(QStringLiteral("Hilfe"), helpBeforeDefaults ? m - 5 : m + kButtonWidth, y, kButtonWidth);
    Button3 = button(QStringLiteral("Grundeinst."), helpBeforeDefaults ? m + kButtonWidth : m - 5, y, kButtonWidth);

    m_navigation = new kz::widgets::FieldNavigation(this);
    // The last two swap along with their positions, so moving through the controls follows the
    // order on screen.
    m_navigation->add({Button5, Button6, RxSpinEdit1, RxSpinEdit2, Edit5, ListBox1, Button1, Button2,
                       helpBeforeDefaults ? Button4 : Button3, helpBeforeDefaults ? Button3 : Button4});
    // ListBox1Click is virtual and runs at click time, so an override in the derived window is the
    // one called.
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    placeOnScreen();
}

QStringList StyleFontWindow::listEntries() const
{
    QStringList entries;
    for (int i = 0; i < ListBox1->count(); ++i)
        entries << ListBox1->item(i)->text();
    return entries;
}

QString StyleFontWindow::chosenOrFirstEntry() const
{
    if (ListBox1->currentItem())
        return ListBox1->currentItem()->text();
    return ListBox1->count() ? ListBox1->item(0)->text() : QString();
}

void StyleFontWindow::fillStyles()
{
    fillList(kz::styles::styleNames());
}

void StyleFontWindow::fillFonts()
{
    QStringList fonts = QFontDatabase::families();
    // Sorting without regard to case keeps names with a small first letter from gathering after Z.
    fonts.sort(Qt::CaseInsensitive);
    fillList(fonts);
}

void StyleFontWindow::showStyleChoice(const QString &styleName)
{
    setSizeFieldsEnabled(false);
    fillStyles();
    Label1->setText(QStringLiteral("Aktiver Style"));
    Edit5->setText(styleName);
}

void StyleFontWindow::showFontChoice(const QString &fontName)
{
    setSizeFieldsEnabled(true);
    Label1->setText(QStringLiteral("Aktive Schrift"));
    Edit5->setText(fontName);
    fillFonts();
}

QString StyleFontWindow::applyStyleEntry(const QString &entry)
{
    QString error;
    if (!kz::styles::applyStyle(entry, &error)) {
        if (!error.isEmpty())
            kz::ui::error(error, {}, this);
        // The empty result tells the caller to stop: nothing was applied, so nothing should be
        // stored.
        return {};
    }
    return kz::styles::canonicalStyleName(entry);
}

std::optional<std::pair<int, int>> StyleFontWindow::sizesFromFields()
{
    const auto title = kz::de::parseInteger(RxSpinEdit1->Text());
    const auto text = kz::de::parseInteger(RxSpinEdit2->Text());
    // Comparing with the value cast to int refuses numbers beyond its range: 4294967308 would be
    // cut to 12 and so differ from itself.
    if (title && text && *title == int(*title) && *text == int(*text))
        return std::pair<int, int>(int(*title), int(*text));
    // When neither field can be read, the title field is the one named.
    kz::ui::error(QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(title ? RxSpinEdit2->Text() : RxSpinEdit1->Text()),
                  {}, this);
    return std::nullopt;
}

void StyleFontWindow::fillList(const QStringList &entries)
{
    // Clearing also drops the current item, so after a switch chosenOrFirstEntry falls back to the
    // first entry until the user picks one.
    ListBox1->clear();
    ListBox1->addItems(entries);
}

void StyleFontWindow::setSizeFieldsEnabled(bool enabled)
{
    // The casts give the braced list one element type, which the loop needs to deduce it from
    // labels and spin edits.
    for (QWidget *w : {static_cast<QWidget *>(TitleSizeLabel), static_cast<QWidget *>(TextSizeLabel),
                       static_cast<QWidget *>(RxSpinEdit1), static_cast<QWidget *>(RxSpinEdit2)})
        w->setEnabled(enabled);
}

void StyleFontWindow::placeOnScreen()
{
    // Needs the final window size, so setFixedSize must come first. On a screen 1080 high, a
    // window of 281 lands at y = 399 + 50 = 449.
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2 + 50);
}

void StyleFontWindow::ListBox1Click()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    Edit5->setText(item->text());
    QFont font = Edit5->font();
    // The list may hold styles or melodies too; for a name that is no font family Qt substitutes
    // another font.
    font.setFamily(item->text());
    Edit5->setFont(font);
}

} // namespace kz::companions
