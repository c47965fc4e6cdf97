#pragma once
#include <cstdint>

// gDataFolder := the program's own folder, without a trailing "/".
void SetDataFolderToAppPath();

// An OLE colour as RGB: zero or more as it is; a system colour (high bit set) as the system
// colour table holds the colour whose index is the low 24 bits (0 for an index it lacks).
int32_t SysColorToRGB(const int32_t& oleColor);
