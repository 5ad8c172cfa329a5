// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/web_commands.h"

#include "platform/contact.h"
#include "platform/dialogs.h"
#include "platform/services.h"

namespace kz::shell {

// Builds the author text and opens the two web pages, taking names and addresses from the contact
// data so that none is repeated here. Both pages go through the shell service; the web site is
// opened only after a yes, the download page at once.
QString authorInformation()
{
    const kz::contact::ContactData &c = kz::contact::contactData();
    const QStringList lines{QStringLiteral("  Autor:"),
                            QStringLiteral("  ") + c.name,
                            QStringLiteral("  ") + c.street,
                            QStringLiteral("  ") + c.town,
                            QStringLiteral("  Tel. ") + c.telephone,
                            QStringLiteral("  Website: ") + c.webAddress,
                            QStringLiteral("  e-Mail: ") + c.email};
    QString text;
    for (const QString &line : lines)
        text += line + u'\n';
    return text;
}

bool askAndOpenWebsite(QWidget *parent)
{
    const QString question = QStringLiteral("  Im Internet finden Sie immer die neusten Versionen  \n"
                                            "  all unserer Programme zum sofortigen Download.       \n"
                                            "  Sie können von hier aus direkt ins Internet wechseln, \n"
                                            "  um nach neuen Updates zu schauen.                   \n\n"
                                            "  Möchten Sie jetzt unsere Website aufrufen?         \n");
    if (!kz::ui::confirmYesNo(question, {}, parent))
        return false;
    kz::services::shell().openUrl(kz::contact::webPage());
    // True tells the caller that the question was answered with yes and the opening requested;
    // what openUrl makes of the request does not enter the result.
    return true;
}

void openDownloadPage()
{
    kz::services::shell().openUrl(kz::contact::downloadPage());
}

} // namespace kz::shell
