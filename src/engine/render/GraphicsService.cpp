/*
 * Tracks one runtime's registered cameras, lights, renderers and visibility groups, and pools its
 * temporary render textures. Sync starts a new capture when the frame count has changed; Capture
 * and Checker go through it, so callers get the current frame's state. In the render phase the
 * groups are evaluated first, then each renderer is tested against the enabled cameras' frustums.
 * Registered objects are held as raw pointers and not owned, so they must unregister before they
 * are destroyed.
 */
#include "engine/render/GraphicsService.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/VisibilityGroup.h"

namespace Engine {

GraphicsService::GraphicsService(Runtime& runtime) : RuntimeService(runtime) {}
// The groups are detached in the destructor body, while the service's members still exist.
GraphicsService::~GraphicsService() {
    for (auto* g : groups_) g->Detach();
}

GraphicsService& GraphicsService::Current() {
    return Runtime::Current().Service<GraphicsService>();
}

GraphicsService* GraphicsService::TryCurrent() {
    auto* runtime = Runtime::TryCurrent();
    return runtime ? &runtime->Service<GraphicsService>() : nullptr;
}

void GraphicsService::Sync() {
    const int64_t frame = GetRuntime().Clock().FrameCount();
    // Makes repeated calls within a frame cheap and keeps them from wiping what the frame has
    // recorded so far.
    if (capture_.Frame() == frame) return;
    capture_.Reset(frame, captureEnabled_);
    globals_.SetLog(captureEnabled_ ? &capture_ : nullptr);
}

FrameCapture& GraphicsService::Capture() {
    Sync();
    return capture_;
}

FrameChecker& GraphicsService::Checker() {
    Sync();
    return checker_;
}

void GraphicsService::SetCaptureEnabled(bool on) {
    captureEnabled_ = on;
    Sync();
    // Sync does nothing when the frame is already current, so the reset is made here as well to
    // let the switch take effect in mid-frame.
    capture_.Reset(capture_.Frame(), on);
    globals_.SetLog(on ? &capture_ : nullptr);
}

void GraphicsService::RegisterCamera(Camera* c) {
    auto& list = c->GetCameraType() == CameraType::SceneView ? sceneViews_ : cameras_;
    // Registering twice keeps the first position, so the list stays in enabling order without
    // duplicates.
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void GraphicsService::UnregisterCamera(Camera* c) {
    // Both lists are searched, so removal does not depend on the type the camera has by now.
    std::erase(cameras_, c);
    std::erase(sceneViews_, c);
}

void GraphicsService::RegisterLight(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void GraphicsService::UnregisterLight(Light* l) { std::erase(lights_, l); }

void GraphicsService::RegisterRenderer(Renderer* r) {
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}
void GraphicsService::UnregisterRenderer(Renderer* r) { std::erase(renderers_, r); }

void GraphicsService::RegisterGroup(VisibilityGroup* g) {
    if (std::find(groups_.begin(), groups_.end(), g) == groups_.end()) groups_.push_back(g);
}
void GraphicsService::UnregisterGroup(VisibilityGroup* g) { std::erase(groups_, g); }

void GraphicsService::RegisterShader(const Ref<Shader>& shader) { shaders_.push_back(shader); }

Ref<Shader> GraphicsService::FindShader(std::string_view name) const {
    // The earliest registered shader wins when names are equal; empty references are skipped.
    for (const auto& s : shaders_)
        if (s && s->Name() == name) return s;
    return {};
}

Ref<Texture2D> GraphicsService::WhiteTexture() {
    if (!white_) {
        white_ = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
        white_->SetName("white");
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) white_->SetPixel(x, y, Color::White());
    }
    return white_;
}

Ref<Texture2D> GraphicsService::BlackTexture() {
    if (!black_) {
        black_ = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
        black_->SetName("black");
    }
    return black_;
}

// Reuses the first free pool entry whose descriptor is equal in full, or adds a new one. Entries
// are never removed, so the pool grows to the largest number of textures taken at once per
// descriptor.
Ref<RenderTexture> GraphicsService::GetTemporaryTexture(const RenderTextureDescriptor& desc) {
    PooledTexture* slot = nullptr;
    for (auto& p : pool_)
        if (!p.inUse && p.texture && p.texture->Descriptor() == desc) {
            slot = &p;
            break;
        }
    if (!slot) {
        pool_.push_back({RenderTexture::Create(desc), false, 0});
        // Taken after the push, which may move the entries; nothing is added to the pool while the
        // pointer is in use.
        slot = &pool_.back();
        slot->texture->SetName("Temporary " + std::to_string(pool_.size()));
    }
    slot->inUse = true;
    // Remembers the period the texture was taken in, for CheckTemporaryTextures.
    slot->mark = textureMark_;
    slot->texture->Create();
    Sync();
    if (auto* camera = capture_.Current()) camera->textures.push_back({slot->texture->Id(), desc, false});
    return slot->texture;
}

void GraphicsService::ReleaseTemporaryTexture(const Ref<RenderTexture>& texture) {
    for (auto& p : pool_)
        if (p.texture == texture) {
            if (!p.inUse) {
                checker_.Report(ViolationKind::TemporaryReleasedTwice,
                                "temporary texture \"" + texture->Name() + "\" released twice");
                return;
            }
            p.inUse = false;
            p.texture->Release();
            if (auto* camera = capture_.Current())
                for (auto& r : camera->textures)
                    if (r.texture == texture->Id()) r.released = true;
            return;
        }
    checker_.Report(ViolationKind::TemporaryNotAllocated, "a texture that is not a temporary was released as one");
}

size_t GraphicsService::TemporaryTexturesInUse() const {
    return static_cast<size_t>(std::count_if(pool_.begin(), pool_.end(), [](const PooledTexture& p) { return p.inUse; }));
}

void GraphicsService::CheckTemporaryTextures() {
    // Only temporaries taken since the latest mark count. With the mark at 5, one taken at 5 and
    // still out is reported and reclaimed, while one taken at 4 is left to its holder. If the
    // holder releases a reclaimed texture before it is taken again, that is reported as a second
    // release.
    for (auto& p : pool_)
        if (p.inUse && p.mark == textureMark_) {
            checker_.Report(ViolationKind::TemporaryLeaked,
                            "temporary texture \"" + p.texture->Name() + "\" still taken at the end of the camera");
            p.inUse = false;
            p.texture->Release();
        }
}

void GraphicsService::RecordUpload(const Texture2D& texture) {
    // Without this, the first upload of a frame would land in the previous frame's capture.
    Sync();
    if (capture_.Enabled()) capture_.AddUpload(texture.Id());
}

void GraphicsService::OnRender() {
    Sync();
    // An index is used because events fired by Evaluate may register another group, and growing
    // the vector would invalidate iterators.
    for (size_t i = 0; i < groups_.size(); ++i) groups_[i]->Evaluate();
    UpdateVisibility();
}

// `index` must be the renderer's position in EnabledRenderers. A miss recomputes the bounds of the
// whole list, so the returned reference lasts only until the next refill.
const Bounds& GraphicsService::BoundsOf(const Renderer* renderer, size_t index) {
    if (boundsFrame_ != GetRuntime().Clock().FrameCount() || index >= bounds_.size() || renderers_[index] != renderer) {
        bounds_.clear();
        for (Renderer* r : renderers_) bounds_.push_back(r->WorldBounds());
        boundsFrame_ = GetRuntime().Clock().FrameCount();
    }
    return bounds_[index];
}

void GraphicsService::UpdateVisibility() {
    boundsFrame_ = -1;  // objects may have moved since an earlier query this frame
    cameraPlanes_.clear();
    // Runs parallel to cameras_, so index i means the same camera in both. Scene view cameras are
    // not included and make nothing visible.
    for (Camera* c : cameras_) cameraPlanes_.push_back(Frustum::PlanesOf(c->ProjectionMatrix() * c->WorldToCameraMatrix()));
    for (size_t k = 0; k < renderers_.size(); ++k) {
        Renderer* r = renderers_[k];
        bool seen = false;
        if (r->IsActiveAndEnabled()) {
            const Bounds& bounds = BoundsOf(r, k);
            // Layer 5 gives 1 << 5 = 32. The mask keeps the shift below 32, beyond which it would
            // be undefined.
            const uint32_t layerBit = 1u << (static_cast<uint32_t>(r->Owner().Layer()) & 31u);
            // One camera that sees the renderer is enough, so the search ends there.
            for (size_t i = 0; i < cameras_.size() && !seen; ++i)
                seen = (static_cast<uint32_t>(cameras_[i]->CullingMask()) & layerBit) != 0 &&
                       Frustum::Intersects(cameraPlanes_[i], bounds);
        }
        // Also reached by inactive renderers, which are thereby set to not visible.
        r->SetVisibleFromCulling(seen);
    }
}

}  // namespace Engine
