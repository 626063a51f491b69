/*
 * Stores what the checker, the graphics service and the pipeline report about a frame, and answers
 * queries on it by linear search. Reset starts a frame, BeginCamera opens a camera entry that
 * Current then returns, and EndCamera closes it. Queries that return pointers point into the
 * capture's own vectors, so those pointers last only until the vector grows or Reset clears it.
 */
#include "engine/render/FrameCapture.h"

#include "engine/render/ShaderIds.h"

namespace Engine {

std::string_view EnumName(ViolationKind kind) {
    switch (kind) {
        case ViolationKind::TemporaryNotAllocated: return "TemporaryNotAllocated";
        case ViolationKind::TemporaryReleasedTwice: return "TemporaryReleasedTwice";
        case ViolationKind::TemporaryAllocatedTwice: return "TemporaryAllocatedTwice";
        case ViolationKind::TemporaryLeaked: return "TemporaryLeaked";
        case ViolationKind::PooledBufferKept: return "PooledBufferKept";
        case ViolationKind::TextureInputOutput: return "TextureInputOutput";
        case ViolationKind::TextureUsedAfterRelease: return "TextureUsedAfterRelease";
        case ViolationKind::InvalidMaterialPass: return "InvalidMaterialPass";
        case ViolationKind::UnknownKernel: return "UnknownKernel";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "?";
}

std::vector<std::string> CapturedCamera::PassNames() const {
    std::vector<std::string> out;
    out.reserve(passes.size());
    for (const auto& p : passes) out.push_back(p.typeName);
    return out;
}

bool CapturedCamera::HasPass(std::string_view typeName) const { return PassIndex(typeName) >= 0; }

// The first match wins when a pass type ran more than once. The result fits the pass argument of
// Commands and Entries, but test for -1 first: there it selects commands recorded outside a pass.
int32_t CapturedCamera::PassIndex(std::string_view typeName) const {
    for (size_t i = 0; i < passes.size(); ++i)
        if (passes[i].typeName == typeName) return static_cast<int32_t>(i);
    return -1;
}

const CapturedCamera* FrameCapture::Camera(std::string_view name) const {
    for (const auto& c : cameras_)
        if (c.cameraName == name) return &c;
    return nullptr;
}

const CapturedCamera* FrameCapture::CameraById(ObjectId id) const {
    for (const auto& c : cameras_)
        if (c.cameraId == id) return &c;
    return nullptr;
}

std::vector<const CapturedCamera*> FrameCapture::CameraRuns(std::string_view name) const {
    std::vector<const CapturedCamera*> out;
    for (const auto& c : cameras_)
        if (c.cameraName == name) out.push_back(&c);
    return out;
}

std::vector<const Violation*> FrameCapture::ViolationsOf(ViolationKind kind) const {
    std::vector<const Violation*> out;
    for (const auto& v : violations_)
        if (v.kind == kind) out.push_back(&v);
    return out;
}

std::vector<std::string> FrameCapture::DispatchKernelNames() const {
    std::vector<std::string> out;
    for (const auto& d : dispatches_) out.push_back(d.kernelName);
    return out;
}

// isKeyword is not looked at, so a match on the identifier is enough to count.
size_t FrameCapture::GlobalWrites(std::string_view name) const {
    const int32_t id = ShaderIds::Get(name);
    size_t n = 0;
    for (const auto& e : globalsLog_)
        if (e.id == id) ++n;
    return n;
}

void FrameCapture::Reset(int64_t frame, bool enabled) {
    frame_ = frame;
    enabled_ = enabled;
    // Must go back to -1 along with the clearing below, or Current would index an empty list.
    current_ = -1;
    cameras_.clear();
    violations_.clear();
    instanced_.clear();
    dispatches_.clear();
    uploads_.clear();
    globalsLog_.clear();
}

CapturedCamera* FrameCapture::BeginCamera(ObjectId id, std::string_view name) {
    // Callers must expect null while the capture is off.
    if (!enabled_) return nullptr;
    cameras_.push_back({});
    auto& c = cameras_.back();
    c.cameraId = id;
    c.cameraName = std::string(name);
    // An index stays valid when cameras_ reallocates, where a pointer would not. The third camera
    // of a frame gets 2.
    current_ = static_cast<int32_t>(cameras_.size() - 1);
    return &c;
}

}  // namespace Engine
