// The kit's image handles. A handle is a cell of a decoded picture; pictures are cached by path
// and handles by path and cut, so loading again in every scene Enter never grows memory.
#pragma once

#include <SDL2/SDL_rect.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "kit/video/Picture.h"

namespace kit {

struct ImageCell {
    std::shared_ptr<Picture> Source;
    SDL_Rect Cell;
};

// Lives from KitInit to KitEnd.
class ImageTable {
public:
    // Handle of the whole picture, -1 when it cannot be read or decoded.
    int Load(const std::string& path);
    // Fills handles[0..total) row by row; false (handles untouched) when the picture cannot be
    // read or is smaller than columns*cellW by rows*cellH. Beyond columns*rows cells there is
    // nothing to cut: those entries become -1.
    bool LoadDivided(const std::string& path, int total, int columns, int rows, int cellW, int cellH,
                     int* handles);
    // Starts decoding pictures one after the other on a worker thread, for a Load or LoadDivided
    // of the same path to come: that load waits for the result instead of decoding, and answers
    // exactly as it would have. The files are read at once, on the calling thread.
    void Prefetch(const std::vector<std::string>& paths);
    // Puts a picture made by the kit itself under `name`; the same name keeps its handle, the
    // picture it had before is released.
    int Replace(const std::string& name, const std::shared_ptr<Picture>& picture);
    // Reads again every picture that the language overlay now looks for in other places, so
    // the handles the game holds show the new language at once; a picture that cannot be read
    // there keeps what it showed.
    void FollowOverlay();
    // nullptr for -1 and every unknown handle.
    ImageCell* Find(int handle);
    void Clear();

private:
    using Cut = std::tuple<std::string, int, int, int, int, int>;

    // A decode started by Prefetch: the places the file was looked for, and its pixels to come
    // (nullptr when no place held a picture that decodes).
    struct Pending {
        std::vector<std::string> Places;
        std::future<SDL_Surface*> Pixels;
    };

    std::shared_ptr<Picture> Decode(const std::string& path);
    // The picture as the places of the path hold it now, past every cache; nullptr when none does.
    static std::shared_ptr<Picture> ReadNow(const std::string& path);
    void Exchange(const std::string& path, const std::shared_ptr<Picture>& picture);
    // The prefetched pixels of the path, when there are any that hold for it still; false when the
    // path is to be decoded here.
    bool TakePrefetched(const std::string& path, SDL_Surface*& pixels);
    void DropPrefetched();
    int Add(const std::shared_ptr<Picture>& picture, const SDL_Rect& cell);

    std::vector<ImageCell> Cells;  // handle = index + 1
    std::map<std::string, std::shared_ptr<Picture>> Pictures;
    std::map<std::string, std::vector<std::string>> ReadFrom;  // the places looked in, by path
    std::map<std::string, int> Whole;
    std::map<Cut, std::vector<int>> Divided;
    std::map<std::string, Pending> Prefetched;
    std::vector<std::future<void>> Decoders;
};

}  // namespace kit
