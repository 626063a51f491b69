// The one entry point the shell's hot-update runtime calls after loading this code.
#include "DemoGame.h"
#include "engine/hotupdate/GameLogicHost.h"

extern "C" int KovraGameLogicEntry(Engine::GameLogicHost* host, int abiVersion) {
    // Built against another engine: registering would hand it types it cannot run.
    if (abiVersion != Engine::kGameLogicAbiVersion) return 1;
    host->registry->Register<DemoGameLogic::DemoGame>("DemoGame");
    return 0;
}
