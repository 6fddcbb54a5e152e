// The headless driver's audio capture: 16-bit stereo PCM appended frame by frame, with the
// header's sizes filled in when the capture is finished.
#pragma once

#include <cstdint>
#include <cstdio>

namespace kit {

class WavCapture {
public:
    WavCapture() = default;
    WavCapture(const WavCapture&) = delete;
    WavCapture& operator=(const WavCapture&) = delete;
    ~WavCapture() { Finish(); }
    bool Start(const char* path, int rate);
    bool Active() const { return File != nullptr; }
    void Append(const int16_t* samples, int frames);
    // Fills in the header and closes the file; false when any of it could not be written. Without
    // a capture it does nothing and answers true.
    bool Finish();

private:
    void WriteHeader(uint32_t dataBytes);

    std::FILE* File = nullptr;
    int Rate = 0;
    uint64_t DataBytes = 0;
};

}  // namespace kit
