#pragma once
// A text element: state only, nothing is drawn. Scene field: "text".
#include <string>

#include "engine/ComponentRegistry.h"

namespace Engine::UI {

class Text : public Component {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    static void DescribeType(ComponentType<Text>& type);

private:
    std::string text_;
};

}  // namespace Engine::UI
