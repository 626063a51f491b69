/*
 * Copies the sprite's dimensions into the element when asked; assigning a sprite alone leaves the
 * size as it was.
 */
#include "engine/ui/Image.h"

namespace Engine::UI {

void Image::SetNativeSize() {
    if (!sprite_) return;
    width_ = static_cast<float>(sprite_->Width());
    height_ = static_cast<float>(sprite_->Height());
}

void Image::DescribeType(ComponentType<Image>& type) {
    type.Field("width", &Image::width_).Field("height", &Image::height_);
}

}  // namespace Engine::UI

KOVRA_REGISTER_COMPONENT(Engine::UI::Image, "Image")
