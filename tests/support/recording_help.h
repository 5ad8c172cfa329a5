// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/services.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace kz::test {

// Stands in for the desktop's browser while it lives: records the help
// pages asked for and opens none.
class RecordingHelp : public kz::services::Help
{
public:
    RecordingHelp() { kz::services::setHelp(this); }
    ~RecordingHelp() override { kz::services::setHelp(nullptr); }
    RecordingHelp(const RecordingHelp &) = delete;
    RecordingHelp &operator=(const RecordingHelp &) = delete;

    std::vector<QUrl> urls;
    bool openPage(const QUrl &page) override
    {
        urls.push_back(page);
        return true;
    }
    // The pages asked for as "name.html" or "name.html#anchor".
    QStringList pages() const
    {
        QStringList names;
        for (const QUrl &url : urls)
            names << QFileInfo(url.toLocalFile()).fileName() + (url.hasFragment() ? u'#' + url.fragment() : QString());
        return names;
    }
};

} // namespace kz::test
