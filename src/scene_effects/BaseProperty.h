#pragma once
// The property writers of MaterialAni. BaseProperty writes a material handed in
// from outside; ImageProperty writes a clone of the animator's base material that
// it gives to the object's graphic, and owns that clone; RenderProperty writes
// one material slot of the object's renderer through the slot's property block in
// the object's MaterialPropertyBlockCache, which it shares with other components.
#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "render/MaterialPropertyBlockCache.h"

namespace Package::SceneEffect {

class MaterialAni;

class BaseProperty {
public:
    virtual ~BaseProperty() = default;

    virtual void Init(MaterialAni& ani, const Engine::Ref<Engine::Material>& mat);
    virtual void UpdateVal(Engine::Vector4 vec, Engine::Color col, float f);
    virtual void OnDestroy();

    // The material written to; none leaves the animator idle.
    Engine::Ref<Engine::Material> material;

protected:
    MaterialAni* _ani = nullptr;
    int32_t _property = 0;
};

class ImageProperty : public BaseProperty {
public:
    void Init(MaterialAni& ani, const Engine::Ref<Engine::Material>& mat) override;
    void OnDestroy() override;

    // A material that exists and whose name ends with "(Clone)".
    static bool CheckClone(const Engine::Ref<Engine::Material>& mat);
    bool IsClone() const { return _isClone; }
    // The clone this writer made and owns (the graphic's own material).
    const Engine::Ref<Engine::Material>& Clone() const { return _clone; }

private:
    bool _isClone = false;
    Engine::Ref<Engine::Material> _clone;
};

class RenderProperty : public BaseProperty {
public:
    void Init(MaterialAni& ani, const Engine::Ref<Engine::Material>& mat) override;
    void UpdateVal(Engine::Vector4 vec, Engine::Color col, float f) override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Renderer> _r;
    RenderExtension::MaterialPropertyBlockCache::Block _mpb;
    Engine::Ref<RenderExtension::MaterialPropertyBlockCache> _mpbCache;
};

}  // namespace Package::SceneEffect
