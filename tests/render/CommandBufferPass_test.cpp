/*
 * Checks that a CommandBufferPass shown through CustomRenderFeature replays its buffers in the
 * order they were added. The pass keeps references to the buffers and does not consume them, so
 * the same commands run each frame and later edits to a buffer are picked up. ReplayedFloats reads
 * the values back from the captured camera.
 */
#include "render/CommandBufferPass.h"

#include <gtest/gtest.h>

#include "render/CustomRenderFeature.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Package::RenderExtension::CommandBufferPass;
using Package::RenderExtension::CustomRenderFeature;

class CommandBufferPassTest : public Kovra::Testing::RenderTest {
protected:
    CommandBufferPassTest() {
        PipelineRendererData data;
        // A shown pass reaches a camera through this feature, so it has to be part of the renderer
        // before any frame runs.
        data.features = {std::make_shared<CustomRenderFeature>()};
        UseRenderer(std::move(data));
        MakeCamera("Cam");
    }
    // The list of shown passes is static and would otherwise leak into the next test.
    ~CommandBufferPassTest() override { CustomRenderFeature::ShutDown(); }

    std::vector<float> ReplayedFloats() {
        const auto& cam = Rendered("Cam");
        const int32_t pass = cam.PassIndex("CommandBufferPass");
        std::vector<float> out;
        for (const auto* c : cam.Commands<SetGlobalFloatCmd>(pass)) out.push_back(c->value);
        return out;
    }
};

TEST_F(CommandBufferPassTest, ReplaysTheSameBuffersEveryFrameInAddOrderWithoutTouchingThem) {
    auto first = CommandBuffer::Create("first");
    first->SetGlobalFloat("_Probe", 1.0f);
    first->SetGlobalFloat("_Probe", 2.0f);
    auto second = CommandBuffer::Create("second");
    second->SetGlobalFloat("_Probe", 3.0f);
    auto pass = std::make_shared<CommandBufferPass>(RenderPassEvent::AfterRenderingOpaques);
    pass->AddCommand(first);
    pass->AddCommand(second);
    CustomRenderFeature::Show(pass, 0);
    // The second frame would come out empty if the first had consumed or cleared the buffers.
    for (int frame = 0; frame < 2; ++frame) {
        Tick();
        EXPECT_EQ(ReplayedFloats(), (std::vector<float>{1, 2, 3})) << "frame " << frame;
        EXPECT_EQ(first->Size(), 2u);
        EXPECT_EQ(second->Size(), 1u);
    }
    EXPECT_EQ(Shader::GetGlobalFloat(ShaderIds::Get("_Probe")), 3.0f);
}

TEST_F(CommandBufferPassTest, AddKeepsDuplicatesAndRemoveTakesTheFirstOccurrence) {
    auto a = CommandBuffer::Create("a");
    a->SetGlobalFloat("_Probe", 1.0f);
    auto b = CommandBuffer::Create("b");
    b->SetGlobalFloat("_Probe", 2.0f);
    auto pass = std::make_shared<CommandBufferPass>(RenderPassEvent::AfterRenderingOpaques);
    pass->AddCommand(a);
    pass->AddCommand(b);
    pass->AddCommand(a);
    // The list is a, b, a. Taking the first occurrence leaves b, a and replays 2, 1; taking the
    // last would give 1, 2.
    pass->RemoveCommand(a);
    CustomRenderFeature::Show(pass, 0);
    Tick();
    EXPECT_EQ(ReplayedFloats(), (std::vector<float>{2, 1}));
}

TEST_F(CommandBufferPassTest, ReRecordingABufferChangesWhatTheNextFrameReplays) {
    auto cmd = CommandBuffer::Create();
    cmd->SetGlobalFloat("_Probe", 1.0f);
    auto pass = std::make_shared<CommandBufferPass>(RenderPassEvent::AfterRenderingOpaques);
    pass->AddCommand(cmd);
    CustomRenderFeature::Show(pass, 0);
    Tick();
    // Without the clear the next frame would replay 1 and then 5. The buffer need not be added
    // again, as the pass refers to the same object.
    cmd->Clear();
    cmd->SetGlobalFloat("_Probe", 5.0f);
    Tick();
    EXPECT_EQ(ReplayedFloats(), (std::vector<float>{5}));
}

}  // namespace
