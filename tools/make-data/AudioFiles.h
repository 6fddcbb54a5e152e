// Writing rendered sound: 16-bit PCM WAV, OGG Vorbis (vorbisenc) and MP3 (LAME).
#pragma once

#include "Synth.h"

#include <string>

void WriteWav(const StereoBuffer& sound, const std::string& path);
// quality is vorbisenc's -0.1..1.0 scale.
void WriteOgg(const StereoBuffer& sound, const std::string& path, float quality);
void WriteMp3(const StereoBuffer& sound, const std::string& path, int kbps);
