// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sound.h"

#include <memory>

class QSoundEffect;

namespace kz::services {

// Plays through one QSoundEffect for the run: it must outlive the call to keep playing.
class DesktopSound : public Sound
{
public:
    DesktopSound();
    ~DesktopSound() override;
    bool play(const QString &wavPath) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace kz::services
