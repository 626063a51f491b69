/*
 * Checks the pair of color buffers a camera draws through: the format each one gets, when the
 * device is asked about blending, and what resizing does to the front and the back. The first two
 * tests render frames and read the formats from the captured allocations. The last one drives a
 * buffer system by hand and inspects the commands it records.
 */
#include "engine/pipeline/RenderTargetBufferSystem.h"

#include <gtest/gtest.h>

#include "engine/pipeline/PipelineNames.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;

class RenderTargetBufferSystemTest : public Kovra::Testing::RenderTest {
protected:
    // The formats the two buffers were allocated with at the camera's start.
    std::pair<GraphicsFormat, GraphicsFormat> BufferFormats() {
        // None remains for a buffer that was not allocated, so it cannot match an expected format
        // by accident.
        GraphicsFormat a = GraphicsFormat::None, b = GraphicsFormat::None;
        for (const auto* c : Rendered("Cam").Commands<GetTemporaryCmd>(-1)) {
            if (c->nameId == PipelineTargets::colorBufferA) a = c->desc.graphicsFormat;
            if (c->nameId == PipelineTargets::colorBufferB) b = c->desc.graphicsFormat;
        }
        return {a, b};
    }
};

TEST_F(RenderTargetBufferSystemTest, BufferAIsHighPrecisionOnlyForAPackedDescriptorOnABlendingDevice) {
    struct Row {
        const char* what;
        bool hdr;
        bool packedSupported;
        bool blendable;
        GraphicsFormat a;
        GraphicsFormat b;
    };
    // The hdr column chooses between an 8-bit and a float descriptor, and packed support decides
    // which float format is used. Only the first row makes the buffers differ: A is raised to
    // 16-bit float while B keeps the packed format. In the others both simply follow the
    // descriptor.
    const Row rows[] = {
        {"packed, blendable", true, true, true, GraphicsFormat::R16G16B16A16_SFloat, GraphicsFormat::B10G11R11_UFloatPack32},
        {"packed, not blendable", true, true, false, GraphicsFormat::B10G11R11_UFloatPack32,
         GraphicsFormat::B10G11R11_UFloatPack32},
        {"8-bit descriptor", false, true, true, GraphicsFormat::R8G8B8A8_SRGB, GraphicsFormat::R8G8B8A8_SRGB},
        {"16-bit float descriptor", true, false, true, GraphicsFormat::R16G16B16A16_SFloat,
         GraphicsFormat::R16G16B16A16_SFloat},
    };
    auto rig = MakeCamera("Cam");
    for (const auto& row : rows) {
        runtime().Device().supportsRGB111110FloatRenderTexture = row.packedSupported;
        runtime().Device().supportsR16G16B16A16Blending = row.blendable;
        UseRenderer({});  // the buffer system reads the device when it is made
        asset().supportsHDR = row.hdr;
        rig.data->showDepthTextrue = true;  // an intermediate target
        Tick();
        EXPECT_EQ(BufferFormats(), std::make_pair(row.a, row.b)) << row.what;
    }
}

TEST_F(RenderTargetBufferSystemTest, TheBlendingAnswerIsReadOnceWhenTheRendererIsMade) {
    auto rig = MakeCamera("Cam");
    rig.data->showDepthTextrue = true;
    UseRenderer({});
    // Changed after the renderer was made, so the first frame still allocates A as 16-bit float.
    // Only the second UseRenderer takes in the new answer, and A drops to the packed format.
    runtime().Device().supportsR16G16B16A16Blending = false;
    Tick();
    EXPECT_EQ(BufferFormats().first, GraphicsFormat::R16G16B16A16_SFloat);
    UseRenderer({});
    Tick();
    EXPECT_EQ(BufferFormats().first, GraphicsFormat::B10G11R11_UFloatPack32);
}

TEST_F(RenderTargetBufferSystemTest, ResizingTheFrontKeepsTheDescriptorAndTheBackStoresTheNewSize) {
    RenderTargetBufferSystem buffers("Test");
    RenderTextureDescriptor desc(100, 50, RenderTextureFormat::RGB111110Float);
    buffers.SetCameraSettings(desc, FilterMode::Bilinear);
    auto cmd = CommandBuffer::Create();
    buffers.Allocate(*cmd);
    buffers.Swap();  // the front is now A
    // Drops the recorded allocations, so the indexes below count only what the resize records.
    cmd->Clear();
    buffers.ReSizeFrontBuffer(*cmd, 300, 200);
    // Asserted because the next line indexes the second command, which holds the new allocation.
    ASSERT_EQ(cmd->Size(), 2u);
    const auto& front = std::get<GetTemporaryCmd>(cmd->Commands()[1]);
    EXPECT_EQ(front.nameId, PipelineTargets::colorBufferA);
    EXPECT_EQ(front.desc.width, 300);
    // Resizing allocates with the descriptor's own format, not with the raised one that A can get
    // from Allocate.
    EXPECT_EQ(front.desc.graphicsFormat, GraphicsFormat::B10G11R11_UFloatPack32) << "buffer A loses its high precision";
    // Resizing the front leaves the stored size at 100 by 50; only the back resize below stores
    // its 300 by 200.
    EXPECT_EQ(buffers.Descriptor().width, 100);
    cmd->Clear();
    buffers.ReSizeBackBufferAndSave(*cmd, 300, 200);
    // The front is A, so the back is B. Its old texture is released before the new one is taken.
    EXPECT_EQ(std::get<ReleaseTemporaryCmd>(cmd->Commands()[0]).nameId, PipelineTargets::colorBufferB);
    EXPECT_EQ(std::get<GetTemporaryCmd>(cmd->Commands()[1]).desc.height, 200);
    EXPECT_EQ(buffers.Descriptor().width, 300);
    EXPECT_EQ(buffers.Descriptor().height, 200);
}

}  // namespace
