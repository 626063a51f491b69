#pragma once
// What a command can name as a render target or texture: the camera's own
// target, a temporary by its property identifier, or a texture object.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/render/Texture.h"

namespace Engine {

struct RenderTargetId {
    enum class Kind : int32_t { None, CameraTarget, Temporary, Texture };

    Kind kind = Kind::None;
    int32_t nameId = 0;
    Ref<Texture> texture;

    constexpr RenderTargetId() = default;
    // An identifier converts to a target, as in game code.
    RenderTargetId(int32_t id) : kind(Kind::Temporary), nameId(id) {}
    RenderTargetId(Ref<Texture> t) : kind(t.IsNone() ? Kind::None : Kind::Texture), texture(std::move(t)) {}
    template <class T>
        requires std::is_convertible_v<T*, Texture*>
    RenderTargetId(const Ref<T>& t) : RenderTargetId(Ref<Texture>(t)) {}

    static RenderTargetId CameraTarget() {
        RenderTargetId r;
        r.kind = Kind::CameraTarget;
        return r;
    }
    bool IsNone() const { return kind == Kind::None; }
    friend bool operator==(const RenderTargetId& a, const RenderTargetId& b) {
        return a.kind == b.kind && a.nameId == b.nameId && a.texture == b.texture;
    }
};

}  // namespace Engine
