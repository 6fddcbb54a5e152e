// The headless runner's trace: one line of key=value pairs per frame, written after the frame's
// Draw and before its scene request is carried out.
#pragma once

#include <cstdio>
#include <string>

class GameApp;

// Formats the state of the frame that has just been drawn.
std::string FormatTraceLine(int frame, const GameApp& app);
