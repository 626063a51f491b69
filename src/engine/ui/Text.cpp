/*
 * Binds the stored string to its scene field and registers the component.
 */
#include "engine/ui/Text.h"

namespace Engine::UI {

void Text::DescribeType(ComponentType<Text>& type) { type.Field("text", &Text::text_); }

}  // namespace Engine::UI

KOVRA_REGISTER_COMPONENT(Engine::UI::Text, "Text")
