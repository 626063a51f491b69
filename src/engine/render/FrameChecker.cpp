/*
 * Runs the bookkeeping side of recorded commands: it tracks which temporaries are allocated,
 * writes globals, remembers the render target and reports misuse as violations. Execute handles
 * one command at a time, updating that state first and then, if a camera is being captured,
 * storing the command with a snapshot of what a shader would see. EndCamera and EndStack close the
 * scopes and report temporaries still held. Commands must arrive in execution order, because each
 * check depends on the state left by the ones before.
 */
#include "engine/render/FrameChecker.h"

#include <algorithm>
#include <memory>

#include "engine/render/FrameCapture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShaderIds.h"

namespace Engine {

namespace {
// Merges several lambdas into one callable for std::visit. A command type added to the variant
// without a handler in Execute then fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the lambda types, which cannot be written out, be deduced from the braces.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string Describe(const RenderTargetId& t) {
    switch (t.kind) {
        case RenderTargetId::Kind::None: return "none";
        case RenderTargetId::Kind::CameraTarget: return "the camera target";
        case RenderTargetId::Kind::Temporary: return "temporary " + ShaderIds::Name(t.nameId);
        case RenderTargetId::Kind::Texture: return "texture \"" + (t.texture.Get() ? t.texture->Name() : std::string()) + "\"";
    }
    return "?";
}

// Only temporaries and textures can match. Two camera targets compare as different, so a blit from
// the camera target to itself gives no input/output report, and a temporary never equals a target
// given as a texture.
bool SameTexture(const RenderTargetId& a, const RenderTargetId& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == RenderTargetId::Kind::Temporary) return a.nameId == b.nameId;
    if (a.kind == RenderTargetId::Kind::Texture) return a.texture.Get() == b.texture.Get();
    return false;
}
}  // namespace

// The pointer leads into temps_ and must not be kept across a command that takes or releases a
// temporary.
const FrameChecker::Temp* FrameChecker::Find(int32_t nameId) const {
    for (const auto& t : temps_)
        if (t.nameId == nameId) return &t;
    return nullptr;
}

const RenderTextureDescriptor* FrameChecker::Temporary(int32_t nameId) const {
    const Temp* t = Find(nameId);
    return t ? &t->desc : nullptr;
}

void FrameChecker::Report(ViolationKind kind, std::string detail) {
    capture_.AddViolation({kind, std::string(camera_), std::move(detail)});
}

// A nameId of 0 means no name is added to the role text. Temporaries are looked up in temps_,
// textures are asked for their own state, and the other kinds pass unchecked.
void FrameChecker::CheckUse(const RenderTargetId& target, std::string_view roleText, int32_t nameId) {
    // The text is built only when something is reported.
    auto role = [&] { return std::string(roleText) + (nameId ? " " + ShaderIds::Name(nameId) : std::string()); };
    if (target.kind == RenderTargetId::Kind::Temporary) {
        if (!Find(target.nameId))
            Report(ViolationKind::TemporaryNotAllocated, Describe(target) + " used as " + role() + " while not allocated");
        return;
    }
    if (target.kind != RenderTargetId::Kind::Texture) return;
    auto* texture = target.texture.Get();
    if (!texture) return;
    if (auto* rt = dynamic_cast<RenderTexture*>(texture)) {
        // Tested before IsCreated so that a released texture is reported and not given new storage
        // by Create.
        if (rt->WasReleased())
            Report(ViolationKind::TextureUsedAfterRelease, Describe(target) + " used as " + role() + " after release");
        else if (!rt->IsCreated())
            rt->Create();  // first use creates the storage, as on a device
    } else if (texture->IsDestroyed()) {
        Report(ViolationKind::TextureUsedAfterRelease, Describe(target) + " used as " + role() + " after destruction");
    }
}

void FrameChecker::CheckMaterial(const Ref<Material>& material, int32_t pass, std::string_view what) {
    if (!material) {
        Report(ViolationKind::InvalidMaterialPass, std::string(what) + " without a material");
        return;
    }
    // Only the upper bound is tested, so -1, meaning every pass, is accepted. With three passes, 0
    // to 2 are valid and 3 is reported. Without a shader the pass is not judged.
    if (material->GetShader() && pass >= material->PassCount())
        Report(ViolationKind::InvalidMaterialPass, std::string(what) + " with pass " + std::to_string(pass) + " of \"" +
                                                       material->Name() + "\", which has " +
                                                       std::to_string(material->PassCount()) + " passes");
}

// The visit runs whether or not the capture is on, since temporaries, globals and the target must
// stay correct for later commands. Only the recording after it depends on the capture.
void FrameChecker::Execute(const Command& command, int32_t pass) {
    bool snapshot = false;
    const Material* snapshotMaterial = nullptr;
    std::visit(Overloaded{
                   [&](const DrawRendererCmd& c) {
                       CheckMaterial(c.material, c.pass, "a renderer draw");
                       snapshot = true;
                       snapshotMaterial = c.material.Get();
                   },
                   [&](const DrawMeshCmd& c) {
                       CheckMaterial(c.material, c.pass, "a mesh draw");
                       snapshot = true;
                       snapshotMaterial = c.material.Get();
                   },
                   [&](const GetTemporaryCmd& c) {
                       if (Find(c.nameId)) {
                           Report(ViolationKind::TemporaryAllocatedTwice,
                                  "temporary " + ShaderIds::Name(c.nameId) + " taken again without a release");
                           // The entry is overwritten in place, keeping one entry per name. A
                           // single release then ends it, and the newer descriptor and scope
                           // apply.
                           for (auto& t : temps_)
                               if (t.nameId == c.nameId) t = {c.nameId, c.desc, c.scope};
                           return;
                       }
                       temps_.push_back({c.nameId, c.desc, c.scope});
                       // A name taken again is no longer a released one. After get, release, get,
                       // release, only a further release counts as released twice.
                       std::erase(released_, c.nameId);
                   },
                   [&](const ReleaseTemporaryCmd& c) {
                       auto it = std::find_if(temps_.begin(), temps_.end(), [&](const Temp& t) { return t.nameId == c.nameId; });
                       if (it != temps_.end()) {
                           temps_.erase(it);
                           released_.push_back(c.nameId);
                           return;
                       }
                       // released_ tells a second release apart from releasing a name that was
                       // never taken.
                       const bool twice = std::find(released_.begin(), released_.end(), c.nameId) != released_.end();
                       Report(twice ? ViolationKind::TemporaryReleasedTwice : ViolationKind::TemporaryNotAllocated,
                              "temporary " + ShaderIds::Name(c.nameId) +
                                  (twice ? " released twice" : " released while not allocated"));
                   },
                   [&](const BlitCmd& c) {
                       CheckUse(c.source, "blit source");
                       CheckUse(c.destination, "blit destination");
                       if (SameTexture(c.source, c.destination))
                           Report(ViolationKind::TextureInputOutput, Describe(c.source) + " is both source and destination of a blit");
                       // A blit may lack a material, being a plain copy then, whereas both draw
                       // commands report a missing one.
                       if (!c.material.IsNone()) CheckMaterial(c.material, c.pass, "a blit");
                       snapshot = true;
                       snapshotMaterial = c.material.Get();
                   },
                   [&](const SetRenderTargetCmd& c) {
                       CheckUse(c.color, "render target");
                       if (!c.depth.IsNone()) CheckUse(c.depth, "depth target");
                       // Kept for the snapshots of later draws, and set even if the checks above
                       // reported something.
                       target_ = c.color;
                   },
                   [&](const ClearRenderTargetCmd&) {},
                   [&](const SetGlobalTextureCmd& c) {
                       CheckUse(c.value, "global texture", c.nameId);
                       globals_.SetValue(c.nameId, c.value, GlobalChangeSource::Command);
                   },
                   [&](const SetGlobalFloatCmd& c) { globals_.SetValue(c.nameId, c.value, GlobalChangeSource::Command); },
                   [&](const SetGlobalVectorCmd& c) { globals_.SetValue(c.nameId, c.value, GlobalChangeSource::Command); },
                   [&](const SetGlobalMatrixCmd& c) { globals_.SetValue(c.nameId, c.value, GlobalChangeSource::Command); },
                   [&](const SetKeywordCmd& c) { globals_.SetKeyword(c.keywordId, c.enabled, GlobalChangeSource::Command); },
                   [&](const BeginSampleCmd&) {},
                   [&](const EndSampleCmd&) {},
                   [&](const DrawListCmd&) { snapshot = true; },
                   [&](const ShadowMapCmd&) {},
               },
               command);
    // Nothing is stored outside a camera, though the state changes and violations above still
    // count.
    if (!capture_.Enabled()) return;
    auto* camera = capture_.Current();
    if (!camera) return;
    std::shared_ptr<DrawSnapshot> shot;
    // Other commands are stored with a null snapshot. A draw list gets one with empty material
    // fields, as its items may use different materials.
    if (snapshot) {
        shot = std::make_shared<DrawSnapshot>();
        if (snapshotMaterial) {
            shot->materialKeywords = snapshotMaterial->ShaderKeywords();
            shot->materialValues = snapshotMaterial->Values();
        }
        shot->globalKeywords = globals_.Keywords().Names();
        shot->globalValues = globals_.Values();
        // A blit writes to its own destination and leaves target_ alone, so its snapshot must not
        // use the current target.
        shot->target = std::holds_alternative<BlitCmd>(command) ? std::get<BlitCmd>(command).destination : target_;
    }
    camera->commands.push_back({pass, command, std::move(shot)});
}

// Forgets the leaked temporaries as well as reporting them, so one leak is reported once and the
// name can be taken again. They do not enter released_, so a late release is reported as not
// allocated.
void FrameChecker::ReleaseLeaked(TemporaryScope scope, std::string_view when) {
    for (auto it = temps_.begin(); it != temps_.end();) {
        if (it->scope != scope) {
            ++it;
            continue;
        }
        Report(ViolationKind::TemporaryLeaked,
               "temporary " + ShaderIds::Name(it->nameId) + " still allocated at the end of the " + std::string(when));
        // erase returns the next element, so advancing here as well would skip one.
        it = temps_.erase(it);
    }
}

// The reports come before camera_ is cleared because Report copies the camera name into each
// violation. Stack-scoped temporaries stay allocated for the next camera of the stack.
void FrameChecker::EndCamera(int32_t pooledOutstanding) {
    ReleaseLeaked(TemporaryScope::Camera, "camera");
    if (pooledOutstanding > 0)
        Report(ViolationKind::PooledBufferKept,
               std::to_string(pooledOutstanding) + " pooled command buffer(s) not returned by the end of the camera");
    target_ = RenderTargetId();
    camera_ = {};
}

void FrameChecker::EndStack() {
    ReleaseLeaked(TemporaryScope::Stack, "camera stack");
    // Catches camera-scoped temporaries taken since the last EndCamera.
    ReleaseLeaked(TemporaryScope::Camera, "camera stack");
    // Release history spans the cameras of a stack, so a second release in a later camera is still
    // recognised, and ends here.
    released_.clear();
}

}  // namespace Engine
