// --host, --join and --start-run: a run played in a session with other runner processes, each
// with its own player's script, or alone from the same start as the oracle of such a session. The
// trace holds one line per confirmed frame of the run, so that every machine's trace and the
// oracle's compare byte for byte.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "app/GameApp.h"
#include "app/scripted/RunnerOptions.h"
#include "app/scripted/ScriptedRun.h"

// Plays until `frames` frames are confirmed (or the session ends); the app not yet set up. The
// process's exit code: 0 when the run went the whole way (or the local player quit), 1 otherwise,
// with the session's message on standard error.
// `stopAsked` tells when the process was asked to stop (a host may wait for its players for ever).
int PlayOnline(const OnlineOptions& online, const ScriptedRun& run, int64_t frames, GameApp& app, std::FILE* trace,
               const std::function<bool()>& stopAsked);
