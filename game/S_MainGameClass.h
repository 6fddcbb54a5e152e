// Placeholder until the play field lands: a scene that shows nothing.
#pragma once

#include "app/SceneClass.h"

class S_MainGameClass : public SceneClass {
public:
    void Enter() override {}
    void Leave() override {}
    void Update() override {}
    void Draw() override {}
};
