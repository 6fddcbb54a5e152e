#include "kit/video/ImageTable.h"

#include <cstdint>

#include "kit/files/DataStream.h"
#include "kit/video/PngCodec.h"

namespace kit {

std::shared_ptr<Picture> ImageTable::Decode(const std::string& path) {
    if (auto known = Pictures.find(path); known != Pictures.end()) return known->second;
    std::vector<uint8_t> bytes;
    SDL_Surface* pixels = nullptr;
    // A picture that does not decode in the language overlay is taken from the data itself.
    ReadDataFile(path, bytes, [&pixels](const std::vector<uint8_t>& png) {
        pixels = DecodePng(png.data(), png.size());
        return pixels != nullptr;
    });
    if (!pixels) return nullptr;
    auto picture = std::make_shared<Picture>(pixels);
    Pictures.emplace(path, picture);
    return picture;
}

int ImageTable::Add(const std::shared_ptr<Picture>& picture, const SDL_Rect& cell) {
    Cells.push_back({picture, cell});
    return static_cast<int>(Cells.size());
}

int ImageTable::Load(const std::string& path) {
    if (auto known = Whole.find(path); known != Whole.end()) return known->second;
    auto picture = Decode(path);
    if (!picture) return -1;
    const int handle = Add(picture, {0, 0, picture->Pixels->w, picture->Pixels->h});
    Whole.emplace(path, handle);
    return handle;
}

bool ImageTable::LoadDivided(const std::string& path, int total, int columns, int rows, int cellW, int cellH,
                             int* handles) {
    if (!handles || total < 0 || columns <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0) return false;
    const Cut cut{path, total, columns, rows, cellW, cellH};
    auto known = Divided.find(cut);
    if (known == Divided.end()) {
        auto picture = Decode(path);
        if (!picture) return false;
        if (int64_t{columns} * cellW > picture->Pixels->w || int64_t{rows} * cellH > picture->Pixels->h) return false;
        std::vector<int> made;
        for (int k = 0; k < total; ++k)
            made.push_back(k < columns * rows
                               ? Add(picture, {(k % columns) * cellW, (k / columns) * cellH, cellW, cellH})
                               : -1);
        known = Divided.emplace(cut, std::move(made)).first;
    }
    for (int k = 0; k < total; ++k) handles[k] = known->second[k];
    return true;
}

int ImageTable::Replace(const std::string& name, const std::shared_ptr<Picture>& picture) {
    const SDL_Rect whole{0, 0, picture->Pixels->w, picture->Pixels->h};
    if (auto known = Whole.find(name); known != Whole.end()) {
        Cells[known->second - 1] = {picture, whole};
        return known->second;
    }
    const int handle = Add(picture, whole);
    Whole.emplace(name, handle);
    return handle;
}

ImageCell* ImageTable::Find(int handle) {
    if (handle < 1 || handle > static_cast<int>(Cells.size())) return nullptr;
    return &Cells[handle - 1];
}

void ImageTable::Clear() {
    Divided.clear();
    Whole.clear();
    Pictures.clear();
    Cells.clear();
}

}  // namespace kit
