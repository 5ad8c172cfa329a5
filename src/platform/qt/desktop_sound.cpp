// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/desktop_sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace kz::services {

// Plays a local file through a QSoundEffect created at the first use; a new sound cuts off the one
// still playing, and true means only that playback was requested.
DesktopSound::DesktopSound() = default;
// Defined where QSoundEffect is complete, which unique_ptr needs to delete it.
DesktopSound::~DesktopSound() = default;

bool DesktopSound::play(const QString &wavPath)
{
    if (!QFileInfo(wavPath).isFile())
        return false;
    if (!m_effect)
        m_effect = std::make_unique<QSoundEffect>();
    m_effect->stop();
    m_effect->setSource(QUrl::fromLocalFile(wavPath));
    m_effect->play();
    return true;
}

} // namespace kz::services
