#pragma once
// What the current frame asked of the renderer. The graphics service keeps one
// capture and starts it afresh at the first record of each frame, so it holds
// the current frame only (copy what you need across frames). Violations found by
// the checker are always kept; everything else only while the capture is on.
//
//   cap.Camera("Main")->PassNames()            passes in execution order
//   cap.Camera("Main")->Commands<BlitCmd>()    executed commands of one kind
//   cap.Violations()                           the checker's findings
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/render/Commands.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/ShaderGlobals.h"

namespace Engine {

class ComputeShader;

enum class ViolationKind : int32_t {
    TemporaryNotAllocated,    // a temporary used (or released) while not allocated
    TemporaryReleasedTwice,   // released again after its release
    TemporaryAllocatedTwice,  // taken again without a release
    TemporaryLeaked,          // still allocated when its camera (or stack) ended
    PooledBufferKept,         // a pooled command buffer not returned by the end of the camera
    TextureInputOutput,       // one texture read and written by the same operation
    TextureUsedAfterRelease,  // a render texture used after Release or destruction
    InvalidMaterialPass,      // a draw or blit without material, or with a pass the shader lacks
    UnknownKernel,            // a compute dispatch of a kernel that does not exist
};
std::string_view EnumName(ViolationKind kind);

struct Violation {
    ViolationKind kind;
    std::string camera;  // empty outside a camera
    std::string detail;
};

// The state a shader would see at a draw or blit.
struct DrawSnapshot {
    std::vector<std::string> materialKeywords;
    PropertySheet materialValues;
    std::vector<std::string> globalKeywords;
    PropertySheet globalValues;
    RenderTargetId target;
};

struct CapturedPass {
    std::string typeName;
    std::string profilingName;
    int32_t event = 0;
    int32_t enqueueIndex = 0;
};

struct CapturedCommand {
    int32_t pass = -1;  // index into the camera's passes; -1 outside a pass
    Command command;
    std::shared_ptr<const DrawSnapshot> snapshot;  // draws, blits and draw lists
};

struct TemporaryTextureRecord {
    ObjectId texture = 0;
    RenderTextureDescriptor desc;
    bool released = false;
};

struct CapturedCamera {
    ObjectId cameraId = 0;
    std::string cameraName;
    std::any cameraData;  // the pipeline's camera record (see CameraData.h)
    std::vector<CapturedPass> passes;
    std::vector<CapturedCommand> commands;
    std::vector<TemporaryTextureRecord> textures;  // RenderTexture::GetTemporary during the camera

    std::vector<std::string> PassNames() const;  // type names
    bool HasPass(std::string_view typeName) const;
    int32_t PassIndex(std::string_view typeName) const;  // -1 when absent
    template <class T>
    std::vector<const T*> Commands(int32_t pass = -2) const {
        std::vector<const T*> out;
        for (const auto& c : commands)
            if ((pass == -2 || c.pass == pass))
                if (auto* t = std::get_if<T>(&c.command)) out.push_back(t);
        return out;
    }
    // The captured entries holding commands of kind T, for their snapshots.
    template <class T>
    std::vector<const CapturedCommand*> Entries(int32_t pass = -2) const {
        std::vector<const CapturedCommand*> out;
        for (const auto& c : commands)
            if ((pass == -2 || c.pass == pass) && std::holds_alternative<T>(c.command)) out.push_back(&c);
        return out;
    }
};

struct InstancedDrawRecord {
    Ref<Mesh> mesh;
    int32_t subMesh = 0;
    Ref<Material> material;
    std::vector<Matrix4x4> matrices;
    std::optional<MaterialPropertyBlock> properties;
    int32_t castShadows = 1;
    bool receiveShadows = true;
    int32_t layer = 0;
    ObjectId camera = 0;  // 0: every camera
};

struct DispatchRecord {
    Ref<ComputeShader> shader;
    int32_t kernel = -1;
    std::string kernelName;
    int32_t groupsX = 0, groupsY = 0, groupsZ = 0;
    std::vector<std::pair<std::string, ObjectId>> textures;  // bound name, texture
    PropertySheet values;
};

struct GlobalsLogEntry {
    int32_t id = 0;  // property or keyword identifier
    bool isKeyword = false;
    bool enabled = false;  // keywords only
    GlobalChangeSource source = GlobalChangeSource::Direct;
};

class FrameCapture {
public:
    int64_t Frame() const { return frame_; }
    bool Enabled() const { return enabled_; }

    const std::vector<CapturedCamera>& Cameras() const { return cameras_; }
    // The first camera rendered under that object name (or id), or null.
    const CapturedCamera* Camera(std::string_view name) const;
    const CapturedCamera* CameraById(ObjectId id) const;
    // Every rendering of that camera this frame, in order.
    std::vector<const CapturedCamera*> CameraRuns(std::string_view name) const;
    const std::vector<Violation>& Violations() const { return violations_; }
    std::vector<const Violation*> ViolationsOf(ViolationKind kind) const;
    const std::vector<InstancedDrawRecord>& InstancedDraws() const { return instanced_; }
    const std::vector<DispatchRecord>& Dispatches() const { return dispatches_; }
    std::vector<std::string> DispatchKernelNames() const;
    const std::vector<ObjectId>& TextureUploads() const { return uploads_; }
    const std::vector<GlobalsLogEntry>& GlobalsLog() const { return globalsLog_; }
    // Globals log entries naming that property or keyword.
    size_t GlobalWrites(std::string_view name) const;

    // --- writers (the graphics service, the checker and the pipeline) ---
    void Reset(int64_t frame, bool enabled);
    CapturedCamera* BeginCamera(ObjectId id, std::string_view name);
    CapturedCamera* Current() { return current_ < 0 ? nullptr : &cameras_[static_cast<size_t>(current_)]; }
    void EndCamera() { current_ = -1; }
    void AddViolation(Violation v) { violations_.push_back(std::move(v)); }
    void AddInstancedDraw(InstancedDrawRecord r) { instanced_.push_back(std::move(r)); }
    void AddDispatch(DispatchRecord r) { dispatches_.push_back(std::move(r)); }
    void AddUpload(ObjectId texture) { uploads_.push_back(texture); }
    void AddGlobalChange(const GlobalsLogEntry& e) { globalsLog_.push_back(e); }

private:
    int64_t frame_ = -1;
    bool enabled_ = false;
    int32_t current_ = -1;
    std::vector<CapturedCamera> cameras_;
    std::vector<Violation> violations_;
    std::vector<InstancedDrawRecord> instanced_;
    std::vector<DispatchRecord> dispatches_;
    std::vector<ObjectId> uploads_;
    std::vector<GlobalsLogEntry> globalsLog_;
};

}  // namespace Engine
