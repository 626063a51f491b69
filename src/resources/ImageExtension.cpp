/*
 * Routes a sprite request to the SpriteAsyncLoader on the image's own object, so repeated calls
 * for one image share its latest-key rule.
 */
#include "resources/ImageExtension.h"

#include "engine/SceneObject.h"
#include "resources/SpriteAsyncLoader.h"

namespace Kovra {

void ImageExtension::SetSprite(const Engine::Ref<Engine::UI::Image>& img, const std::optional<std::string>& spriteKey,
                               bool nativeSize) {
    if (!img) return;
    img->Owner().GetOrAdd<SpriteAsyncLoader>()->Load(spriteKey, nativeSize);
}

}  // namespace Kovra
