// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

// How the makers of the program are reached; one place for every program
// that names them. Every address is https.
namespace kz::contact {

struct ContactData
{
    QString name;         // two words joined by one blank where a window shows it
    QString street;       // first address line
    QString town;         // second address line
    QString telephone;
    QString webAddress;   // the web page
    QString downloadPage; // where new versions are offered
    QString email;
    QString statusText;   // the line a status bar shows, a click opens webAddress
};

inline const ContactData &contactData()
{
    static const ContactData data{
        QStringLiteral("Kolvanderig-Zentrix Projekt"),
        QStringLiteral("Freie Software"),
        QStringLiteral("GPL-3.0-or-later"),
        QStringLiteral("keine Telefon-Hotline"),
        QStringLiteral("https://www.kolvanderig-zentrix.de/"),
        QStringLiteral("https://www.kolvanderig-zentrix.de/download/"),
        QStringLiteral("kontakt@kolvanderig-zentrix.de"),
        QStringLiteral("Kolvanderig-Zentrix  ·  www.kolvanderig-zentrix.de")};
    return data;
}

inline QUrl webPage()
{
    return QUrl(contactData().webAddress);
}

inline QUrl downloadPage()
{
    return QUrl(contactData().downloadPage);
}

} // namespace kz::contact
