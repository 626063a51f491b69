/*
 * Animates one material property by passing values to a writer object chosen by the render type.
 * Enabling creates the writer and may start the breath clock; late updates then send either the
 * base values as they are or a blend towards the end values. The blend runs from elapsed time
 * through a loop shape and a curve to a weight between 0 and 1. Without a writer or a material,
 * late updates do nothing.
 */
#include "scene_effects/MaterialAni.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/EngineClock.h"
#include "engine/Errors.h"
#include "engine/GeneralRandom.h"
#include "engine/RecordReader.h"
#include "engine/render/AnimationCurveField.h"
#include "scene_effects/BaseProperty.h"

namespace Engine {

// {"v": f, "vec": [x, y, z, w], "color": [r, g, b, a]}; missing keys keep their values.
template <>
struct FieldCodec<Package::SceneEffect::MaterialVal> {
    static std::string Read(const Json& v, Package::SceneEffect::MaterialVal& out, const FieldContext& context) {
        if (!v.is_object()) return "expects {\"v\", \"vec\", \"color\"}";
        return RecordReader(v, context).Field("v", out.v).Field("vec", out.vec).Field("color", out.color).Error();
    }
};

// {"delayTime", "speed", "loop", "curve", "endVal"}; missing keys keep their values.
template <>
struct FieldCodec<Package::SceneEffect::BreathVal> {
    static std::string Read(const Json& v, Package::SceneEffect::BreathVal& out, const FieldContext& context) {
        if (!v.is_object()) return "expects {\"delayTime\", \"speed\", \"loop\", \"curve\", \"endVal\"}";
        return RecordReader(v, context)
            .Field("delayTime", out.delayTime)
            .Field("speed", out.speed)
            .Field("loop", out.loop)
            .Field("curve", out.curve)
            .Field("endVal", out.endVal)
            .Error();
    }
};

}  // namespace Engine

namespace Package::SceneEffect {

using namespace Engine;

namespace {

// Enum values are reported as numbers: a renderType of 7 gives the text "renderType 7".
template <class E>
ArgumentOutOfRangeError OutOfRange(const char* what, E value) {
    return ArgumentOutOfRangeError(std::string(what) + " " + std::to_string(static_cast<int32_t>(value)));
}

}  // namespace

MaterialAni::MaterialAni() = default;
// Defined here, where BaseProperty.h is included, because deleting the writer through its smart
// pointer needs the complete type.
MaterialAni::~MaterialAni() = default;

void MaterialAni::DescribeType(ComponentType<MaterialAni>& type) {
    type.Field("renderType", &MaterialAni::renderType)
        .Field("index", &MaterialAni::index)
        .Field("property", &MaterialAni::property)
        .Field("propertyEnum", &MaterialAni::propertyEnum)
        .Field("aniType", &MaterialAni::aniType)
        .Field("baseVal", &MaterialAni::baseVal)
        .Field("breathVal", &MaterialAni::breathVal);
}

Ref<Material> MaterialAni::Material() const { return _propertyOpt ? _propertyOpt->material : Ref<Engine::Material>(); }

// An existing writer is kept unless force is set. Since OnEnable already creates one without a
// material list, a caller that passes its list later needs force for it to take effect.
void MaterialAni::Init(const std::vector<Ref<Engine::Material>>* mats, bool force) {
    if (_propertyOpt && !force) return;
    std::unique_ptr<BaseProperty> writer;
    switch (renderType) {
        case RenderEnum::Image: writer = std::make_unique<ImageProperty>(); break;
        case RenderEnum::Render: writer = std::make_unique<RenderProperty>(); break;
        case RenderEnum::OutSide: writer = std::make_unique<BaseProperty>(); break;
        // Thrown before _propertyOpt is replaced, so a previous writer stays in place.
        default: throw OutOfRange("renderType", renderType);
    }
    _propertyOpt = std::move(writer);
    Ref<Engine::Material> mat;
    // A missing list or an index outside it leaves the material null, and the writer's Init
    // receives that null.
    if (mats && index >= 0 && static_cast<size_t>(index) < mats->size()) mat = (*mats)[static_cast<size_t>(index)];
    _propertyOpt->Init(*this, mat);
}

// Restarts the clock even when InitBreath would not start it. With a negative delayTime, which
// blocks the automatic start, the breath then begins at once.
void MaterialAni::StartBreath() { _initTime = Time::TimeSinceStart(); }

void MaterialAni::OnEnable() {
    Init(nullptr, false);
    InitBreath();
}

void MaterialAni::InitBreath() {
    if (aniType != AniEnum::Breath) return;
    // A negative delay means that the breath waits for StartBreath. A clock already running, shown
    // by _initTime of 0 or more, is not restarted by enabling again.
    if (breathVal.delayTime < 0 || _initTime >= 0) return;
    const float now = Time::TimeSinceStart();
    if (breathVal.loop != BreathVal::LoopEnum::Once) {
        const int32_t r = GeneralRandom::New()->RangeInt(0, 1000);
        // Looping breaths get a random phase so that objects enabled together do not move in step.
        // Enabled at 20 s with r = 250, this is 22.5; at 21 s and speed 1 the phase is 21 + 22.5 -
        // 20 = 23.5. A Once breath skips this because it has to begin at its start.
        _randomTime = now + static_cast<float>(r) / 100.0f;
    }
    _initTime = now;
}

void MaterialAni::OnLateUpdate() {
    if (!_propertyOpt || !_propertyOpt->material) return;
    switch (aniType) {
        case AniEnum::KFrame: UpdateKFrame(); break;
        case AniEnum::Breath: UpdateBreath(); break;
        default: throw OutOfRange("aniType", aniType);
    }
}

void MaterialAni::UpdateKFrame() { _propertyOpt->UpdateVal(baseVal.vec, baseVal.color, baseVal.v); }

void MaterialAni::UpdateBreath() {
    const float now = Time::TimeSinceStart();
    // Until the clock has started and the delay has passed, the base values are written.
    if (_initTime < 0 || now < _initTime + breathVal.delayTime) return UpdateKFrame();
    const float t = CalcLoopVal(breathVal.loop, breathVal.speed * (now + _randomTime - _initTime));
    // The clamp keeps a curve that overshoots from pushing the result beyond the base or end
    // value.
    const float a = std::clamp(breathVal.curve.Evaluate(t), 0.0f, 1.0f);
    // All three values start from the base; the switch blends the one that propertyEnum selects.
    // For a float going from 2 to 6, a weight of 0.25 gives 3.
    float f = baseVal.v;
    Vector4 vec = baseVal.vec;
    Color color = baseVal.color;
    switch (propertyEnum) {
        case PropertyEnum::Float: f = baseVal.v + a * (breathVal.endVal.v - baseVal.v); break;
        case PropertyEnum::Vector:
        case PropertyEnum::TexOffset: vec = baseVal.vec + (breathVal.endVal.vec - baseVal.vec) * a; break;
        case PropertyEnum::Color: color = baseVal.color + (breathVal.endVal.color - baseVal.color) * a; break;
        default: throw OutOfRange("propertyEnum", propertyEnum);
    }
    _propertyOpt->UpdateVal(vec, color, f);
}

// Turns a growing phase into a curve position. Once rises to 1 and stays there; CircleLoop falls
// from 1 at phase 0 to 0 at 1 and is back at 1 at 2; LineLoop climbs from 0 towards 1 and jumps
// back. Phase 23.5 gives 0.5 in both loops.
float MaterialAni::CalcLoopVal(BreathVal::LoopEnum loop, float x) {
    switch (loop) {
        case BreathVal::LoopEnum::Once: return std::min(x, 1.0f);
        case BreathVal::LoopEnum::CircleLoop: return std::abs(std::fmod(x, 2.0f) - 1.0f);
        case BreathVal::LoopEnum::LineLoop: return std::fmod(x, 1.0f);
        default: return 0;
    }
}

void MaterialAni::OnDestroy() {
    if (!_propertyOpt) return;
    // The writer does its own cleanup before it is freed. With the pointer empty, a later update
    // or second call returns early.
    _propertyOpt->OnDestroy();
    _propertyOpt.reset();
}

}  // namespace Package::SceneEffect

KOVRA_REGISTER_COMPONENT(Package::SceneEffect::MaterialAni, "MaterialAni")
