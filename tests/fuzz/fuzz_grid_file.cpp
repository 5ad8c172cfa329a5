// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's file loader on any file: it loads or refuses, and a loaded grid
// saves again.
#include "fuzz_support.h"

#include "grid/grid_core.h"
#include "platform/record_file.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kz::fuzz::ensureApplication();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.grd"));
    if (!kz::recordfile::writeBytes(path, kz::fuzz::bytesOf(data, size)))
        return 0;
    kz::grid::FilterGridCore grid;
    grid.SetFileName(path);
    grid.SetFileSollVersion(1);
    if (grid.LoadFromFile(true, true, -1, 0))
        grid.SaveToFile(true, 0);
    return 0;
}
