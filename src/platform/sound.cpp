// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace kz::services {

namespace {

class DesktopSound : public Sound
{
public:
    bool play(const QString &wavPath) override
    {
        if (!QFileInfo(wavPath).isFile())
            return false;
        // One effect for the run: it must outlive the call to keep playing.
        if (!m_effect)
            m_effect = std::make_unique<QSoundEffect>();
        m_effect->stop();
        m_effect->setSource(QUrl::fromLocalFile(wavPath));
        m_effect->play();
        return true;
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

Sound *&installed()
{
    static Sound *s = nullptr;
    return s;
}

} // namespace

Sound &sound()
{
    static DesktopSound desktop;
    return installed() ? *installed() : desktop;
}

void setSound(Sound *s)
{
    installed() = s;
}

} // namespace kz::services
