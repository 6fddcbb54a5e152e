// The hash two machines compare before they play one run: chunks are read while a run is played,
// so machines with different data sets would draw different courses from the same seed.
#pragma once

#include <cstdint>
#include <string>

// Every game folder of the data set in `dataDir`, archive or loose (the English pictures left out:
// a language is each player's own choice and changes nothing of a run). Folders missing hash as
// missing, so that a machine without one differs.
uint64_t DataSetHash(const std::string& dataDir);
