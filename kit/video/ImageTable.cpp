/*
 * Keeps pictures behind integer handles, each a 1-based index into Cells naming a picture and a
 * rectangle in it. A picture is decoded once per path and shared by every cell cut from it; Whole
 * and Divided remember the handles already made for a path or a cut. Prefetch reads files here and
 * decodes them on another thread for Decode to take later, and ReadFrom lets FollowOverlay reread
 * only pictures whose overlay places changed, swapping them in under the same handles.
 */
#include "kit/video/ImageTable.h"

#include <cstdint>

#include "kit/files/DataStream.h"
#include "kit/files/LanguageOverlay.h"
#include "kit/platform/WorkerThreads.h"
#include "kit/video/PngCodec.h"

namespace kit {

namespace {

// The first of the files (in the order they are looked for) that decodes: a picture that does
// not decode in the language overlay is taken from the data itself.
SDL_Surface* DecodeFirst(const std::vector<std::vector<uint8_t>>& files) {
    for (const std::vector<uint8_t>& png : files)
        if (SDL_Surface* pixels = DecodePng(png.data(), png.size())) return pixels;
    return nullptr;
}

}  // namespace

void ImageTable::Prefetch(const std::vector<std::string>& paths) {
    // Without a thread to decode on, a prefetch would only decode earlier what is decoded anyway.
    if (!platform::HasWorkerThreads()) return;
    std::vector<std::vector<std::vector<uint8_t>>> work;
    std::vector<std::promise<SDL_Surface*>> results;
    for (const std::string& path : paths) {
        if (Pictures.count(path) || Prefetched.count(path)) continue;
        std::vector<std::vector<uint8_t>> files;
        std::vector<uint8_t> bytes;
        // Reading stays on this thread; only decoding goes to the other one.
        ReadDataFile(path, bytes, [&files](const std::vector<uint8_t>& png) {
            files.push_back(png);
            return false;  // every place, as a load that finds no picture that decodes would read
        });
        work.push_back(std::move(files));
        results.emplace_back();
        // Records the overlay places in force now, so TakePrefetched can tell whether the language
        // changed before the picture is taken.
        Prefetched.emplace(path, Pending{OverlayFirst(path), results.back().get_future()});
    }
    if (work.empty()) return;
    // One task decodes the whole batch, the i-th file list filling the i-th promise; its future is
    // kept in Decoders, and clearing them waits for the task.
    Decoders.push_back(std::async(std::launch::async, [work = std::move(work), results = std::move(results)]() mutable {
        for (size_t i = 0; i < work.size(); ++i) results[i].set_value(DecodeFirst(work[i]));
    }));
}

bool ImageTable::TakePrefetched(const std::string& path, SDL_Surface*& pixels) {
    auto pending = Prefetched.find(path);
    if (pending == Prefetched.end()) return false;
    pixels = pending->second.Pixels.get();
    // Read for another language: what was read no longer answers for this path.
    const bool holds = pending->second.Places == OverlayFirst(path);
    Prefetched.erase(pending);
    // get() above blocks until the entry is decoded. A stale surface is freed and false sends
    // Decode to ReadNow; a null surface under unchanged places still returns true, so Decode gives
    // nothing without reading again.
    if (!holds && pixels) SDL_FreeSurface(pixels);
    return holds;
}

void ImageTable::DropPrefetched() {
    // Waits for each pending decode so its surface can be freed before the decoder futures go.
    for (auto& [path, pending] : Prefetched)
        if (SDL_Surface* pixels = pending.Pixels.get()) SDL_FreeSurface(pixels);
    Prefetched.clear();
    Decoders.clear();
}

std::shared_ptr<Picture> ImageTable::ReadNow(const std::string& path) {
    SDL_Surface* pixels = nullptr;
    std::vector<uint8_t> bytes;
    // Keeps the first candidate that decodes; the callback's true reports that one was found.
    ReadDataFile(path, bytes, [&pixels](const std::vector<uint8_t>& png) {
        pixels = DecodePng(png.data(), png.size());
        return pixels != nullptr;
    });
    return pixels ? std::make_shared<Picture>(pixels) : nullptr;
}

std::shared_ptr<Picture> ImageTable::Decode(const std::string& path) {
    if (auto known = Pictures.find(path); known != Pictures.end()) return known->second;
    SDL_Surface* pixels = nullptr;
    // A prefetched result when one answers for the current overlay, else read and decode now.
    auto picture = TakePrefetched(path, pixels) ? (pixels ? std::make_shared<Picture>(pixels) : nullptr) : ReadNow(path);
    if (!picture) return nullptr;
    Pictures.emplace(path, picture);
    ReadFrom[path] = OverlayFirst(path);
    return picture;
}

void ImageTable::FollowOverlay() {
    DropPrefetched();
    for (auto& [path, places] : ReadFrom) {
        // Pictures from places still in force are left alone; when the reread finds nothing, the
        // old picture stays.
        if (places == OverlayFirst(path)) continue;
        places = OverlayFirst(path);
        if (auto picture = ReadNow(path)) Exchange(path, picture);
    }
}

// Every cell of the old picture shows the new one; a whole picture takes the new one's size.
void ImageTable::Exchange(const std::string& path, const std::shared_ptr<Picture>& picture) {
    // Compared by pointer: every cell cut from the old picture, whole or divided, moves to the new
    // one and keeps its rectangle, except the whole cell below.
    std::shared_ptr<Picture>& old = Pictures[path];
    for (ImageCell& cell : Cells)
        if (cell.Source == old) cell.Source = picture;
    if (auto whole = Whole.find(path); whole != Whole.end())
        Cells[whole->second - 1].Cell = {0, 0, picture->Pixels->w, picture->Pixels->h};
    old = picture;
}

int ImageTable::Add(const std::shared_ptr<Picture>& picture, const SDL_Rect& cell) {
    Cells.push_back({picture, cell});
    // The handle is the new size, so the first cell is handle 1 and 0 is never one.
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
        // The grid must fit in the picture, checked in 64 bits so large cell sizes cannot overflow
        // the product.
        if (int64_t{columns} * cellW > picture->Pixels->w || int64_t{rows} * cellH > picture->Pixels->h) return false;
        std::vector<int> made;
        // Cells run row by row: with 3 columns, k 4 sits at (cellW, cellH); total 10 on a 3 by 3
        // grid leaves the tenth as -1.
        for (int k = 0; k < total; ++k)
            made.push_back(k < columns * rows
                               ? Add(picture, {(k % columns) * cellW, (k / columns) * cellH, cellW, cellH})
                               : -1);
        known = Divided.emplace(cut, std::move(made)).first;
    }
    // The same cut asked again hands back the handles made the first time.
    for (int k = 0; k < total; ++k) handles[k] = known->second[k];
    return true;
}

int ImageTable::Replace(const std::string& name, const std::shared_ptr<Picture>& picture) {
    const SDL_Rect whole{0, 0, picture->Pixels->w, picture->Pixels->h};
    if (auto known = Whole.find(name); known != Whole.end()) {
        // An existing name keeps its handle number, so whatever already holds it shows the new
        // picture.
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
    // Prefetches go first, which waits for any decoder still running; handles given out earlier no
    // longer name these cells.
    DropPrefetched();
    Divided.clear();
    Whole.clear();
    Pictures.clear();
    ReadFrom.clear();
    Cells.clear();
}

}  // namespace kit
