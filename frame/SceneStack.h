// The stack of scenes and the rules for switching between them. Only the top scene runs; scenes
// ask for a switch through NextScene during Update, and the switch happens after the frame's Draw.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "frame/SceneClass.h"

class SceneStack {
public:
    // Gives the scene instance for a SceneId 0..6 (nullptr for anything else).
    using SceneLookup = std::function<SceneClass*(int32_t id)>;
    // Called after the top scene's Draw, before the frame's scene request is carried out.
    using FrameObserver = std::function<void(double updateMs, double drawMs)>;

    explicit SceneStack(SceneLookup lookup) : Lookup(std::move(lookup)) {}

    // A screen over the top scene (a menu of the game's own), run in place of the scene's Update
    // and Draw so the scene does not move at all. true when it takes this frame's Escape (or a
    // pad's Back) for itself.
    using Overlay = std::function<bool()>;
    // Drawn over whatever the frame drew, before the observer sees the frame.
    using Topmost = std::function<void()>;

    void PushAndEnter(int32_t id);
    // One frame body: input sampling, Update and Draw on the top scene (or the overlay), the
    // topmost drawing, the scene request, the Escape rule. false when the main loop is to end.
    bool RunFrame(const FrameObserver& observer, const Overlay& overlay = nullptr, const Topmost& topmost = nullptr);
    // What Escape does below the title: every scene above it leaves, the menus' music plays.
    void BackToTitle();

    const std::deque<SceneClass*>& Scenes() const { return Stack; }

private:
    void CarryOutRequest();
    bool ApplyEscapeRule();
    void PopWithLeave();

    SceneLookup Lookup;
    std::deque<SceneClass*> Stack;
};
