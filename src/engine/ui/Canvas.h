#pragma once
// A canvas: the root of a UI hierarchy and how it is shown. Enabling or
// disabling a canvas tells the UI behaviours on its object and below it that
// their canvas hierarchy changed. Scene fields: "renderMode", "worldCamera".
#include <cstdint>

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

enum class RenderMode : int32_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UIBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;

    // The topmost active canvas among this one and those on its ancestors (itself when none is).
    Ref<Canvas> RootCanvas() const;
    bool IsRootCanvas() const;
    // The camera the canvas is drawn through: none in overlay mode or without a camera.
    Ref<Camera> RenderCamera() const;

    // The nearest active canvas on the object or its ancestors (active objects only), or none.
    static Ref<Canvas> FindNearest(const SceneObject& object);

    static void DescribeType(ComponentType<Canvas>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifyBehavioursBelow();
};

}  // namespace Engine::UI
