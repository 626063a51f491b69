#include "startup/AppExit.h"

#include "engine/AppInfo.h"

void AppExit::Exit() { Engine::App::Quit(); }
