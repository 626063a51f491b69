#pragma once
// The rendering state of one runtime: global shader state, the frame capture
// and its checker, the enabled cameras, lights and renderers, the visibility
// groups, the shaders made by code, the built-in textures and the pool of
// temporary render textures.
//
// Frame phase 5, in service order: UI clipping (kUiClippingOrder), then this
// service (kGraphicsOrder: visibility groups are tested against their cameras
// and fire their events, renderers' visibility is updated), then the render
// pipeline (kRenderPipelineOrder).
//
// The capture is off unless turned on (tests turn it on; the host leaves it off).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/RuntimeService.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/FrameChecker.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture.h"

namespace Engine {

class Camera;
class Light;
class Renderer;
class Shader;
class VisibilityGroup;

inline constexpr int kUiClippingOrder = 40;
inline constexpr int kGraphicsOrder = 50;
inline constexpr int kRenderPipelineOrder = 60;

class GraphicsService : public RuntimeService {
public:
    explicit GraphicsService(Runtime& runtime);
    ~GraphicsService() override;

    // The current runtime's service (made on first use).
    static GraphicsService& Current();
    static GraphicsService* TryCurrent();

    int Order() const override { return kGraphicsOrder; }
    unsigned Phases() const override { return kExternalInputPhase | kRenderPhase; }
    void OnExternalInput() override { Sync(); }
    void OnRender() override;

    ShaderGlobals& Globals() { return globals_; }
    // The current frame's capture (started afresh at the first use in a frame).
    FrameCapture& Capture();
    FrameChecker& Checker();
    bool CaptureEnabled() const { return captureEnabled_; }
    void SetCaptureEnabled(bool on);

    // In the order they were enabled.
    const std::vector<Camera*>& EnabledCameras() const { return cameras_; }
    const std::vector<Camera*>& SceneViewCameras() const { return sceneViews_; }
    const std::vector<Light*>& EnabledLights() const { return lights_; }
    const std::vector<Renderer*>& EnabledRenderers() const { return renderers_; }
    void RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);
    void RegisterLight(Light* l);
    void UnregisterLight(Light* l);
    // World bounds of the enabled renderer at `index`, computed once per frame when the
    // renderers' visibility is updated (the pipeline renders right after that).
    const Bounds& BoundsOf(const Renderer* renderer, size_t index);
    void RegisterRenderer(Renderer* r);
    void UnregisterRenderer(Renderer* r);
    void RegisterGroup(VisibilityGroup* g);
    void UnregisterGroup(VisibilityGroup* g);

    // The scene's sun: the main light when set and enabled.
    const Ref<Light>& Sun() const { return sun_; }
    void SetSun(Ref<Light> light) { sun_ = std::move(light); }

    void RegisterShader(const Ref<Shader>& shader);
    Ref<Shader> FindShader(std::string_view name) const;
    Ref<Texture2D> WhiteTexture();
    Ref<Texture2D> BlackTexture();

    Ref<RenderTexture> GetTemporaryTexture(const RenderTextureDescriptor& desc);
    void ReleaseTemporaryTexture(const Ref<RenderTexture>& texture);
    size_t TemporaryTexturesInUse() const;
    // Pipeline bookkeeping: temporaries taken since the mark and still out are leaks.
    void MarkTemporaryTextures() { ++textureMark_; }
    void CheckTemporaryTextures();

    void RecordUpload(const Texture2D& texture);

private:
    void Sync();
    void UpdateVisibility();

    struct PooledTexture {
        Ref<RenderTexture> texture;
        bool inUse = false;
        int64_t mark = 0;
    };

    ShaderGlobals globals_;
    FrameCapture capture_;
    FrameChecker checker_{capture_, globals_};
    bool captureEnabled_ = false;
    std::vector<Camera*> cameras_;
    std::vector<std::array<Plane, 6>> cameraPlanes_;
    std::vector<Bounds> bounds_;
    int64_t boundsFrame_ = -1;
    std::vector<Camera*> sceneViews_;
    std::vector<Light*> lights_;
    std::vector<Renderer*> renderers_;
    std::vector<VisibilityGroup*> groups_;
    std::vector<Ref<Shader>> shaders_;
    Ref<Light> sun_;
    Ref<Texture2D> white_;
    Ref<Texture2D> black_;
    std::vector<PooledTexture> pool_;
    int64_t textureMark_ = 0;
};

}  // namespace Engine
