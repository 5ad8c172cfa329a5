// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small HTTP server on 127.0.0.1 for the news tests: each path answers
// with a status and a body, or not at all.

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace kz::test {

// Accepts connections on a free local port and answers each request from a table of paths. Bytes
// are collected per socket until the blank line that ends the HTTP header; then the path is looked
// up, and the answer is written and the connection closed. It runs on signals, so the thread that
// owns it must have a running event loop while a client waits.
class NewsServer
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        bool silent = false; // accepts the connection and never answers
    };

    NewsServer()
    {
        // Port 0 lets the system pick a free port, which `base` then reads back; parallel test
        // runs don't collide.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
        });
    }

    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/news/").arg(server.serverPort())); }
    void set(const QString &name, const Answer &answer) { answers.insert(QStringLiteral("/news/") + name, answer); }
    // The three news files with the texts given.
    void serveNews(const QByteArray &text1, const QByteArray &text2)
    {
        set(QStringLiteral("Testtext.txt"), {200, text1});
        set(QStringLiteral("Testtext2.txt"), {200, text2});
        set(QStringLiteral("TestBild.jpg"), {200, jpeg()});
    }
    static QByteArray jpeg()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return buffer.data();
    }

    int requests = 0;

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &seen = pending[socket];
        seen += socket->readAll();
        // A header may arrive in several pieces, so an incomplete one waits for the next
        // `readyRead`.
        if (!seen.contains("\r\n\r\n"))
            return;
        ++requests;
        // The second word of the request line, as in `GET /news/x HTTP/1.1`.
        const QString path = QString::fromLatin1(seen.split(' ').value(1));
        // A path that was not registered gets a 404.
        const auto found = answers.constFind(path);
        const Answer answer = found == answers.constEnd() ? Answer{404, "nicht da"} : *found;
        if (answer.silent)
            return;
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Length: "
                      + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QString, Answer> answers;
    QHash<QTcpSocket *, QByteArray> pending;
};

} // namespace kz::test
