// The game program: one window, no command line, environment or configuration read.
#include "app/GameApp.h"
#include "kit/Kit.h"

int main(int, char**) {
    GameApp app;
    app.Setup();
    app.MainLoop();
    KitEnd();
    return 0;
}
