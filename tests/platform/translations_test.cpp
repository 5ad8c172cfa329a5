// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translations.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Loads the German translations into the running application, then builds a file dialog and a
// message box and compares their label and button texts with the German wording. The order
// matters, because Qt looks up these texts while the dialogs are set up. labelTexts gathers the
// texts of the labels at any depth below a widget, so a wording can be found without knowing which
// label carries it.
QStringList labelTexts(const QWidget &w)
{
    QStringList texts;
    for (const QLabel *l : w.findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

} // namespace

// The standard dialogs speak German whatever locale the test runs in.
TEST(GermanTranslations, FileDialogAndMessageBoxButtonsComeOutGerman)
{
    ASSERT_TRUE(kz::platform::loadGermanTranslations(*QCoreApplication::instance()));

    QFileDialog dialog(nullptr, QStringLiteral("Export nach *.csv"));
    // Qt's own dialog is built from child widgets; a native one would give labelTexts no such
    // labels to read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList labels = labelTexts(dialog);
    EXPECT_TRUE(labels.contains(QStringLiteral("Suchen in:"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Datei&name:"))) << labels.join(u'|').toStdString();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("S&peichern"));

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}
