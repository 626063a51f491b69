#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

// Hands back a copy named after itself, so the chain can be read off the name.
class Renamer : public Component, public IMaterialModifier {
public:
    std::string suffix;
    Ref<Material> GetModifiedMaterial(const Ref<Material>& base) override {
        if (!Enabled() || !base) return base;
        auto copy = Material::Clone(base);
        copy->SetName(base->Name() + suffix);
        return copy;
    }
};

class GraphicTest : public Kovra::Testing::EngineTest {};

TEST_F(GraphicTest, ModifiersApplyInComponentOrderAndADisabledOneHandsTheMaterialBack) {
    auto object = runtime().CreateObject("Icon");
    auto image = object->Add<Image>();
    auto base = Material::Create(Shader::Create("UI", {{"P", ""}}));
    base->SetName("M");
    image->SetMaterial(base);
    EXPECT_EQ(image->MaterialForRendering(), base) << "no modifiers";
    auto first = object->Add<Renamer>();
    first->suffix = "+mask";
    auto second = object->Add<Renamer>();
    second->suffix = "+stencil";
    EXPECT_EQ(image->MaterialForRendering()->Name(), "M+mask+stencil");
    first->SetEnabled(false);
    EXPECT_EQ(image->MaterialForRendering()->Name(), "M+stencil");
    EXPECT_EQ(image->GetMaterial(), base) << "its own material is unchanged";
    EXPECT_FALSE(image->GetModifiedMaterial({})) << "none in, none out";
}

}  // namespace
