// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Short sounds of the companion programs, played in the background: the call
// returns at once and the windows stay usable while a sound plays.
namespace kz::services {

class Sound
{
public:
    virtual ~Sound() = default;
    // Starts a WAV file; false when it does not exist. A sound still playing
    // gives way to the new one.
    virtual bool play(const QString &wavPath) = 0;
};

// Installed player: a test's, else the desktop's (once a program installed
// it), else a silent one.
Sound &sound();
// Installs a stand-in; nullptr returns to the desktop's own. The caller keeps ownership.
void setSound(Sound *s);
// The desktop's player, installed once at a program's start.
void setDesktopSound(Sound *s);

} // namespace kz::services
