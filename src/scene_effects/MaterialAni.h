#pragma once
// Animates one property of one material of its object. Every late frame it
// writes, through a property writer chosen by `renderType`, either the base value
// (key-frame mode, where the object's animation drives the base value) or, in
// breath mode once started and past its delay, the base value blended towards
// `breathVal.endVal` by curve(loop(speed x time)), the blend clamped to [0, 1].
// Looping breaths start at a random phase of 0.00 to 9.99 s.
//   Image:   a clone of `baseMat` given to the object's graphic (a material already
//            named "...(Clone)" is written directly); writes go to the material the
//            graphic draws with after its modifiers; the clone is destroyed with the
//            animator.
//   Render:  slot `index` of the object's renderer, through that slot's property
//            block in the object's MaterialPropertyBlockCache (added when missing);
//            TexOffset writes the vector "<property>_ST".
//   OutSide: `mats[index]` handed to Init by the game logic.
// An out-of-range enumeration value throws ArgumentOutOfRangeError where it is
// switched on. A writer whose material, graphic, renderer or slot is missing stays idle.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ComponentTypeFwd.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Material.h"

namespace Package::SceneEffect {

class BaseProperty;

enum class RenderEnum : int32_t { Image = 0, Render = 1, OutSide = 2 };
enum class PropertyEnum : int32_t { Float = 0, Vector = 1, TexOffset = 2, Color = 3 };
enum class AniEnum : int32_t { Breath = 0, KFrame = 1 };

struct MaterialVal {
    float v = 0;
    Engine::Vector4 vec;
    Engine::Color color{0, 0, 0, 0};
};

struct BreathVal {
    enum class LoopEnum : int32_t { Once = 0, CircleLoop = 1, LineLoop = 2 };

    float delayTime = 0;  // negative: breathing does not start by itself
    float speed = 1;
    LoopEnum loop = LoopEnum::LineLoop;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    MaterialVal endVal;
};

class MaterialAni : public Engine::Component {
public:
    MaterialAni();
    ~MaterialAni() override;

    RenderEnum renderType = RenderEnum::Render;
    int32_t index = 0;
    std::string property;
    PropertyEnum propertyEnum = PropertyEnum::Float;
    AniEnum aniType = AniEnum::KFrame;
    MaterialVal baseVal;
    BreathVal breathVal;
    Engine::Ref<Engine::Material> baseMat;

    // Makes and binds the writer; does nothing when one exists, unless forced. A forced
    // Init replaces the writer without finishing the old one (an earlier clone stays alive).
    void Init(const std::vector<Engine::Ref<Engine::Material>>* mats, bool force);
    void Init(const std::vector<Engine::Ref<Engine::Material>>& mats, bool force) { Init(&mats, force); }
    // Starts the breath now, whatever the mode.
    void StartBreath();
    // The writer's material, or none without a writer.
    Engine::Ref<Engine::Material> Material() const;
    BaseProperty* PropertyWriter() const { return _propertyOpt.get(); }

    static float CalcLoopVal(BreathVal::LoopEnum loop, float x);
    float RandomTime() const { return _randomTime; }
    float InitTime() const { return _initTime; }

    static void DescribeType(Engine::ComponentType<MaterialAni>& type);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void InitBreath();
    void UpdateKFrame();
    void UpdateBreath();

    float _randomTime = 0;
    float _initTime = -1;
    std::unique_ptr<BaseProperty> _propertyOpt;
};

}  // namespace Package::SceneEffect
