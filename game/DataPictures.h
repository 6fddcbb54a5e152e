// Loads pictures of the data set as the data manifest describes them.
#pragma once

#include "kit/Kit.h"
#include "manifest/DataManifest.h"

// handles receives cut.Count cells; 0 when loaded, -1 (handles untouched) when the picture is
// missing or smaller than the cut.
inline int LoadCells(const char* path, const Data::CellCut& cut, int* handles) {
    return KitLoadDividedImage(path, cut.Count, cut.Columns, cut.Rows, cut.CellW, cut.CellH, handles, 0);
}

inline int LoadCells(const Data::CellSheet& sheet, int* handles) { return LoadCells(sheet.Path, sheet.Cut, handles); }

// The `index`-th picture of a numbered set, counted from 0; -1 when it cannot be loaded.
inline int32_t LoadPictureAt(const Data::NumberedFiles& files, int index) {
    return KitLoadImage(files.PathAt(index).c_str(), 0);
}
