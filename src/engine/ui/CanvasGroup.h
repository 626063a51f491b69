#pragma once
// Group opacity of a UI subtree: state only. Scene field: "alpha".
#include "engine/ComponentRegistry.h"

namespace Engine::UI {

class CanvasGroup : public Component {
public:
    // Always in [0, 1], whatever the scene stored; NaN counts as 0.
    float Alpha() const;
    void SetAlpha(float alpha) { alpha_ = alpha; }

    static void DescribeType(ComponentType<CanvasGroup>& type);

private:
    float alpha_ = 1.0f;
};

}  // namespace Engine::UI
