/*
 * Checks every frame: its start is saved, it is stepped as a replay and saved, the start is
 * restored and compared with the save, then it is stepped locally and compared with the replay's
 * result. After the first recorded difference, frames only step locally.
 */
#include "SyncTest.h"

SyncTest::SyncTest(S_MainGameClass& scene) : Scene(scene) {
    Scene.Stepper = [this](S_MainGameClass& stepped) { Step(stepped); };
}

SyncTest::~SyncTest() { Scene.Stepper = nullptr; }

void SyncTest::Step(S_MainGameClass& scene) {
    if (!FirstFailure.empty()) {
        scene.Step(StepKind::Local);
        return;
    }
    SaveRun(scene, Before);
    const int32_t frame = Before.FramesPlayed;
    scene.Step(StepKind::Replay);
    SaveRun(scene, First);
    RestoreRun(scene, Before);
    SaveRun(scene, Second);
    // If the restore failed, the local step still runs, so the run keeps advancing one frame per
    // call.
    if (!Same(Before, Second, frame, "put back to the frame's start")) {
        scene.Step(StepKind::Local);
        return;
    }
    scene.Step(StepKind::Local);
    SaveRun(scene, Second);
    if (Same(First, Second, frame, "stepped again")) ++CheckedFrames;
}

bool SyncTest::Same(const RunState& expected, const RunState& found, int32_t frame, const char* what) {
    const RunPartHashes want = HashRunParts(expected);
    const RunPartHashes got = HashRunParts(found);
    if (want == got) return true;
    std::string parts;
    for (int part = 0; part < RunPartCount; ++part) {
        if (want[part] == got[part]) continue;
        if (!parts.empty()) parts += ", ";
        parts += RunPartName(part);
    }
    FirstFailure = "frame " + std::to_string(frame) + " of the run, " + what + ": the state differs in " + parts;
    return false;
}
