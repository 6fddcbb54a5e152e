// Placeholder until the screens land: a scene that shows nothing.
#pragma once

#include "app/SceneClass.h"

class S_ScoreClass : public SceneClass {
public:
    void Enter() override {}
    void Leave() override {}
    void Update() override {}
    void Draw() override {}
};
