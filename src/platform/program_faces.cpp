// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_faces.h"

#include <fontconfig/fontconfig.h>

namespace kz::platform {

// The rules of fonts/program-faces.conf, built into the program.
extern const char *const kProgramFacesConf;

// The static's initialiser runs once per process, so the rules are added a single time and a
// failure is remembered, not retried.
bool useProgramFaces()
{
    static const bool loaded = [] {
        if (!FcInit())
            return false;
        return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                              reinterpret_cast<const FcChar8 *>(kProgramFacesConf), FcTrue) == FcTrue;
    }();
    return loaded;
}

ProgramFacesStart::ProgramFacesStart() : m_loading([] { FcInit(); }) {}

ProgramFacesStart::~ProgramFacesStart()
{
    // After finish() the thread is no longer joinable and this does nothing; destroying a thread
    // still joinable would terminate the program.
    if (m_loading.joinable())
        m_loading.join();
}

bool ProgramFacesStart::finish()
{
    if (m_loading.joinable())
        m_loading.join();
    return useProgramFaces();
}

} // namespace kz::platform
