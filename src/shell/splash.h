// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;

namespace kz::datafiles {
class OptionsRecord;
}

namespace kz::shell {

// The start picture shown while the windows are created: borderless and
// centred, the picture stretched over it, a wait line at the bottom.
class TSplash : public QWidget
{
    Q_OBJECT

public:
    explicit TSplash(QWidget *parent = nullptr);

    // False (and nothing shown) when the file is no readable picture.
    bool loadPicture(const QString &path);

    QLabel *Image1 = nullptr;
    QLabel *Panel1 = nullptr;
    QLabel *Panel2 = nullptr;
};

// Creates and shows the start picture the options name; nothing when they
// name none. A missing or unreadable picture leaves the window unseen.
std::unique_ptr<TSplash> showStartPicture(const kz::datafiles::OptionsRecord &options, const QString &dataFolder);

} // namespace kz::shell
