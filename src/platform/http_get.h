// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// One HTTP GET that waits for its answer: a request of its own per call, a
// timeout and a cap on the body, so a slow or hostile server can neither hang
// the program nor fill its memory.
namespace kz::http {

struct GetResult
{
    bool ok = false;
    QByteArray body;
    QString error; // German text when !ok
    explicit operator bool() const { return ok; }
};

// Fails on no connection, a timeout (no byte for `timeoutMs`), an HTTP status
// other than 2xx, or a body longer than `maxBytes`.
GetResult get(const QUrl &url, int timeoutMs, qint64 maxBytes);

} // namespace kz::http
