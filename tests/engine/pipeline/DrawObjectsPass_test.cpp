#include "engine/pipeline/DrawObjectsPass.h"

#include <gtest/gtest.h>

#include "support/RenderTest.h"

namespace {

using namespace Engine;

class DrawObjectsPassTest : public Kovra::Testing::RenderTest {
protected:
    // Shader pass indexes the named stock pass drew for `renderer` this frame.
    std::vector<int32_t> DrawnPasses(const std::string& profilingName, const Ref<Renderer>& renderer) {
        const auto& cam = Rendered("Cam");
        std::vector<int32_t> out;
        for (size_t i = 0; i < cam.passes.size(); ++i) {
            if (cam.passes[i].profilingName != profilingName) continue;
            for (const auto* list : cam.Commands<DrawListCmd>(static_cast<int32_t>(i)))
                for (const auto& item : list->items)
                    if (item.renderer == renderer) out.push_back(item.shaderPass);
        }
        return out;
    }
};

TEST_F(DrawObjectsPassTest, DefaultTagListIsThePipelinesThreeThenCustom1To9) {
    EXPECT_EQ(DrawObjectsPass::DefaultShaderTags(),
              (std::vector<std::string>{"PipelineUnlit", "PipelineForward", "PipelineForwardOnly", "Custom1", "Custom2",
                                        "Custom3", "Custom4", "Custom5", "Custom6", "Custom7", "Custom8", "Custom9"}));
}

TEST_F(DrawObjectsPassTest, ForwardPassesDrawEveryDefaultTagAndNothingElse) {
    MakeCamera("Cam");
    // Pass i carries tag i; the last two are "Custom10" and untagged.
    std::vector<std::string> tags = DrawObjectsPass::DefaultShaderTags();
    tags.push_back("Custom10");
    tags.push_back("");
    std::vector<int32_t> drawnIndexes(12);
    for (int32_t i = 0; i < 12; ++i) drawnIndexes[static_cast<size_t>(i)] = i;
    auto opaque = MakeRenderer("Opaque", 0, {Material::Create(MakeShader("OpaqueShader", tags, 2000))});
    auto transparent = MakeRenderer("Transparent", 0, {Material::Create(MakeShader("TransparentShader", tags, 3000))});
    Tick();
    EXPECT_EQ(DrawnPasses("Draw Opaque Objects", opaque), drawnIndexes);
    EXPECT_TRUE(DrawnPasses("Draw Opaque Objects", transparent).empty());
    EXPECT_EQ(DrawnPasses("Draw Transparent Objects", transparent), drawnIndexes);
    EXPECT_TRUE(DrawnPasses("Draw Transparent Objects", opaque).empty());
}

TEST_F(DrawObjectsPassTest, ACustom5PassDrawsLikeAForwardPass) {
    MakeCamera("Cam");
    auto r = MakeRenderer("R", 0, {Material::Create(MakeShader("S", {"PipelineForward", "Custom5"}, 2000))});
    Tick();
    EXPECT_EQ(DrawnPasses("Draw Opaque Objects", r), (std::vector<int32_t>{0, 1}));
}

TEST_F(DrawObjectsPassTest, AnExplicitTagListReplacesTheDefault) {
    DrawObjectsPass pass("Explicit", {"Custom3"}, true, RenderPassEvent::AfterRenderingOpaques,
                         RenderQueueRange::All(), -1);
    EXPECT_EQ(pass.ShaderTags(), (std::vector<std::string>{"Custom3"}));
    DrawObjectsPass byDefault("Default", false, RenderPassEvent::AfterRenderingOpaques, RenderQueueRange::All(), -1);
    EXPECT_EQ(byDefault.ShaderTags().size(), 12u);
}

TEST_F(DrawObjectsPassTest, LayersOutsideTheCameraMaskAreNotDrawn) {
    auto rig = MakeCamera("Cam");
    rig.camera->SetCullingMask(1 << 2);
    auto shader = MakeShader("S", {"PipelineForward"});
    auto seen = MakeRenderer("Seen", 2, {Material::Create(shader)});
    auto hidden = MakeRenderer("Hidden", 3, {Material::Create(shader)});
    Tick();
    EXPECT_EQ(DrawnPasses("Draw Opaque Objects", seen).size(), 1u);
    EXPECT_TRUE(DrawnPasses("Draw Opaque Objects", hidden).empty());
}

}  // namespace
