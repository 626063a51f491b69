#pragma once
// An image element (a maskable graphic): state only. The sprite may be absent (an empty image).
// Scene fields: "width", "height".
#include <memory>

#include "engine/Assets.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

class Image : public MaskableGraphic {
public:
    const std::shared_ptr<Engine::Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) { sprite_ = std::move(sprite); }

    float Width() const { return width_; }
    float Height() const { return height_; }
    void SetSize(float width, float height) {
        width_ = width;
        height_ = height;
    }
    // Takes the sprite's size in pixels; does nothing without a sprite.
    void SetNativeSize();

    static void DescribeType(ComponentType<Image>& type);

private:
    std::shared_ptr<Engine::Sprite> sprite_;
    float width_ = 100.0f;
    float height_ = 100.0f;
};

}  // namespace Engine::UI
