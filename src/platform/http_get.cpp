// SPDX-License-Identifier: GPL-3.0-or-later
#include "http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kz::http {

// Fetches one URL and blocks until the transfer ends, by running a nested event loop around an
// asynchronous QNetworkReply. Addresses that are invalid or not http(s) are turned down before any
// network object exists. The progress handler aborts an oversized transfer and leaves a flag,
// which the evaluation after the loop reads together with the reply's error and status. Each
// failure path sets error and leaves ok false.
GetResult get(const QUrl &url, int timeoutMs, qint64 maxBytes)
{
    GetResult result;
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        result.error = QStringLiteral("Die Adresse \"%1\" ist keine gültige Internetadresse.").arg(url.toString());
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    bool tooLarge = false;
    QEventLoop loop;
    // total is -1 while the length is unknown, so only received counts then; a declared length
    // above maxBytes aborts early.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // User input waits until the loop ends, but timers and other events still run, so code of the
    // caller's program can execute during this call.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Without an HTTP answer the attribute is empty and status becomes 0, which selects the "Keine
    // Verbindung" text below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Must be tested first: abort() also ends in OperationCanceledError and would otherwise be
    // reported as a timeout.
    if (tooLarge) {
        result.error = QStringLiteral("Die Antwort von \"%1\" ist größer als erlaubt.").arg(url.toString());
    } else if (reply->error() == QNetworkReply::OperationCanceledError
               || reply->error() == QNetworkReply::TimeoutError) {
        result.error = QStringLiteral("Der Server \"%1\" hat nicht rechtzeitig geantwortet.").arg(url.host());
    } else if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        result.error = status > 0 ? QStringLiteral("Der Server meldet für \"%1\" den Fehler %2.")
                                        .arg(url.toString())
                                        .arg(status)
                                  : QStringLiteral("Keine Verbindung zum Server \"%1\".").arg(url.host());
    } else {
        result.body = reply->readAll();
        if (result.body.size() > maxBytes)
            result.error = QStringLiteral("Die Antwort von \"%1\" ist größer als erlaubt.").arg(url.toString());
        else
            result.ok = true;
    }
    // The manager is the reply's parent and still exists here, so deleting the reply first avoids
    // a double delete.
    delete reply;
    return result;
}

} // namespace kz::http
