// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/text_guard.h"

#include "key_input.h"

#include "platform/qt/qt_dialogs.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <gtest/gtest.h>

using kz::widgets::TextFieldGuard;

namespace {

// Drives a guarded line edit and a guarded memo through real key presses and checks the text left
// in the field after each step. Typed text goes to whichever widget has the focus, so each test
// focuses its field first. Pasting fills the application clipboard and then sends Ctrl+V, so it
// passes through the field's own paste handling and leaves the clipboard changed.
void paste(QWidget *field, const QString &clip)
{
    QApplication::clipboard()->setText(clip);
    kz::test::pressKey(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

TEST(TextFieldGuard, ALineEditRefusesWhatTheCodePageCannotHold)
{
    kz::test::Form form;
    auto *edit = new QLineEdit(&form);
    auto *guard = TextFieldGuard::install(edit);
    int refusals = 0;
    QObject::connect(guard, &TextFieldGuard::refused, [&] { ++refusals; });
    form.focus(edit);
    // Only the Ω is dropped. The spaces on both sides of it stay, so two stand together before the
    // 5, and the single dropped character counts as one refusal.
    kz::test::typeText(QStringLiteral("Zähler Ω 5 €"));
    EXPECT_EQ(edit->text(), QStringLiteral("Zähler  5 €"));
    EXPECT_EQ(refusals, 1);

    paste(edit, QStringLiteral("Größe Ω"));
    EXPECT_EQ(edit->text(), QStringLiteral("Zähler  5 €")) << "an unencodable paste is refused whole";
    paste(edit, QStringLiteral(" Größe"));
    EXPECT_EQ(edit->text(), QStringLiteral("Zähler  5 € Größe"));
}

TEST(TextFieldGuard, ALineEditKeepsItsOwnValidatorBehindTheCodePageRule)
{
    kz::test::Form form;
    auto *edit = new QLineEdit(&form);
    // The validator is set before the guard is installed and has to stay in force: the "a" fits
    // the code page but not the digits pattern, the Ω fails the code page, and 123 is left.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    TextFieldGuard::install(edit);
    form.focus(edit);
    kz::test::typeText(QStringLiteral("1a2Ω3"));
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
}

TEST(TextFieldGuard, AMemoRefusesTypedAndPastedUnencodableText)
{
    kz::test::Form form;
    auto *memo = new QPlainTextEdit(&form);
    memo->resize(200, 100);
    TextFieldGuard::install(memo);
    form.focus(memo);
    kz::test::typeText(QStringLiteral("Öl–Ω"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Öl–"));
    paste(memo, QStringLiteral("→ Keller"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Öl–"));
    paste(memo, QStringLiteral(" Keller"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Öl– Keller"));
}

TEST(TextFieldGuard, TypingLimitDropsTheCharacterAndNamesTheLimit)
{
    kz::test::Form form;
    kz::ui::ScriptedDialogs dialogs;
    auto *edit = new QLineEdit(&form);
    auto *guard = TextFieldGuard::install(edit);
    guard->setTypingLimit(5);
    form.focus(edit);
    kz::test::typeText(QStringLiteral("Abcdef"));
    EXPECT_EQ(edit->text(), QStringLiteral("Abcde"));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("\n  Es sind nur 5 Zeichen möglich.  \n")});
    kz::test::pressKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("Abcd")) << "Backspace always passes";

    // A window with its own message.
    int own = 0;
    // The text is "Abcd" by now, already at the new limit of 4, so "x" goes to the handler. The
    // message count stays at 1 because the handler takes the place of the dialog.
    guard->setTypingLimit(4, [&] { ++own; });
    kz::test::typeText(QStringLiteral("x"));
    EXPECT_EQ(own, 1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}
