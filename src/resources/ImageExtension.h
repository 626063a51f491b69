#pragma once
// The game logic's one call to show a package sprite on a UI image.
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace Kovra {

class ImageExtension {
public:
    // A null or destroyed image does nothing; otherwise the image's object gets a
    // SpriteAsyncLoader (when it has none) that loads `spriteKey`.
    static void SetSprite(const Engine::Ref<Engine::UI::Image>& img, const std::optional<std::string>& spriteKey,
                          bool nativeSize = false);
};

}  // namespace Kovra
