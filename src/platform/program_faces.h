// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

// The fonts the settings and printouts name ("Verdana", "Tahoma", "Arial",
// ...) are not installed on Linux; the program brings its own fontconfig
// rules that draw each with an installed face of the same widths, whatever
// the system's own choice would be.
namespace kz::platform {

// Adds the program's face rules to fontconfig; call before the application
// object exists, so no text is measured in another face. False when
// fontconfig refused them (the system's choices then stand).
bool useProgramFaces();

// useProgramFaces for a program's start, which need not wait for fontconfig
// to read the system's configuration: that runs on a thread of its own from
// construction, while the application object connects to the display (it
// measures no text). finish(), called once the application object exists and
// before any window, waits for it and adds the rules; destruction waits too.
class ProgramFacesStart
{
public:
    ProgramFacesStart();
    ~ProgramFacesStart();
    ProgramFacesStart(const ProgramFacesStart &) = delete;
    ProgramFacesStart &operator=(const ProgramFacesStart &) = delete;
    bool finish();

private:
    std::thread m_loading;
};

} // namespace kz::platform
