#pragma once
// The built-in file query handed to the resource package in host mode.
#include <string>

#include "engine/assets/PlayModes.h"

namespace Kovra::Resources {

class GameQueryServices : public Engine::Assets::IBuildinQueryServices {
public:
    // Off: a listed file name alone decides. A switch for the game logic or a build.
    inline static bool CompareFileCRC = false;

    bool Query(const std::string& packageName, const std::string& fileName, const std::string& fileCRC) override;
};

}  // namespace Kovra::Resources
