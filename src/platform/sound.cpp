// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound.h"

namespace kz::services {

namespace {

// Kept apart from desktop(), so that setSound(nullptr) uncovers the desktop's player again instead
// of losing it.
Sound *&installed()
{
    static Sound *s = nullptr;
    return s;
}

Sound *&desktop()
{
    static Sound *s = nullptr;
    return s;
}

// Without a desktop nothing plays.
class SilentSound : public Sound
{
public:
    bool play(const QString &) override { return false; }
};

} // namespace

Sound &sound()
{
    static SilentSound silent;
    if (installed())
        return *installed();
    return desktop() ? *desktop() : silent;
}

void setSound(Sound *s)
{
    installed() = s;
}

void setDesktopSound(Sound *s)
{
    desktop() = s;
}

} // namespace kz::services
