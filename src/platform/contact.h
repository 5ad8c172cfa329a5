// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

// How the makers of the program are reached; one place for every program
// that names them.
namespace kz::contact {

struct ContactData
{
    QString webAddress;  // the web page, always https
    QString statusText;  // the line a status bar shows, a click opens webAddress
};

inline const ContactData &contactData()
{
    static const ContactData data{QStringLiteral("https://www.kolvanderig-zentrix.de/"),
                                  QStringLiteral("Kolvanderig-Zentrix  ·  www.kolvanderig-zentrix.de")};
    return data;
}

inline QUrl webPage()
{
    return QUrl(contactData().webAddress);
}

} // namespace kz::contact
