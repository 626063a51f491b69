#pragma once
// The rectangle of a UI element, in the local space of its object's transform:
// a size around a pivot (0..1 on each axis, default the centre). Position,
// rotation and scale are the object's transform. Scene fields: "sizeDelta", "pivot".
#include <array>

#include "engine/ComponentRegistry.h"
#include "engine/Vector.h"
#include "engine/render/Rect.h"

namespace Engine::UI {

class RectTransform : public Component {
public:
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }

    // In local space: the minimum corner is -pivot x size.
    Rect GetRect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    static void DescribeType(ComponentType<RectTransform>& type);

private:
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace Engine::UI
