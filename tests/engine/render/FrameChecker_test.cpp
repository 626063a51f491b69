/*
 * Drives one camera through whole frames with a pass whose body each test swaps, then compares the
 * violations gathered with those expected. The body reaches the frame through a renderer feature
 * that the fixture installs, and most bodies are built by a helper that records into a pooled
 * buffer. Taking the violations also empties the list, so each check sees what was reported since
 * the last take. Compute dispatches are checked directly, with no frame around them.
 */
#include "engine/render/FrameChecker.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/pipeline/CommandBufferPool.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "support/RenderTest.h"

namespace Engine {
// GoogleTest finds this overload by argument-dependent lookup, so it has to live in the namespace
// of ViolationKind. Failed comparisons then print names instead of raw values.
void PrintTo(ViolationKind kind, std::ostream* os) { *os << EnumName(kind); }
}  // namespace Engine

namespace {

using namespace Engine;

using Body = std::function<void(RenderContext&, RenderingData&)>;

class BodyPass : public RenderPass {
public:
    void Execute(RenderContext& context, RenderingData& rd) override {
        // An empty body means a frame in which the pass does nothing. Without the test, calling an
        // empty std::function would throw std::bad_function_call.
        if (body) body(context, rd);
    }
    Body body;
};

class BodyFeature : public RendererFeature {
public:
    // Tests write through feature->pass, so this must have run before they set a body. A second
    // call would replace the pass and lose the body set on the old one.
    void Create() override { pass = std::make_shared<BodyPass>(); }
    void AddRenderPasses(PipelineRenderer& r, RenderingData&) override { r.EnqueuePass(pass); }
    std::shared_ptr<BodyPass> pass;
};

// Runs `record` into a pooled buffer executed by the context, as a well-behaved pass does.
Body Recording(std::function<void(CommandBuffer&)> record) {
    // The recorder is captured by copy because the returned body runs later, during a tick, when
    // the parameter is gone.
    return [record](RenderContext& context, RenderingData&) {
        auto cmd = CommandBufferPool::Get("Check");
        record(*cmd);
        context.ExecuteCommandBuffer(*cmd);
        // Released only after the context has executed it. A buffer still held at the end of a
        // camera is itself reported, which would add a violation to every row.
        CommandBufferPool::Release(cmd);
    };
}

class FrameCheckerTest : public Kovra::Testing::RenderTest {
protected:
    FrameCheckerTest() {
        feature = std::make_shared<BodyFeature>();
        PipelineRendererData data;
        // The fixture and the renderer share the same feature, which is how a test can change the
        // body after the renderer has been set up.
        data.features = {feature};
        UseRenderer(std::move(data));
        MakeCamera("Cam");
    }
    // Runs the body for a single frame and returns the kinds in the order reported, so a
    // comparison with the expected list covers count and order as well as kind.
    std::vector<ViolationKind> KindsAfterOneFrame(Body body) {
        feature->pass->body = std::move(body);
        Tick();
        // Cleared at once because bodies capture locals of the test by reference and must not run
        // in a later frame.
        feature->pass->body = {};
        std::vector<ViolationKind> kinds;
        for (const auto& v : TakeViolations()) kinds.push_back(v.kind);
        return kinds;
    }

    std::shared_ptr<BodyFeature> feature;
    const int32_t temp = ShaderIds::Get("_CheckTemp");
};

TEST_F(FrameCheckerTest, EachKindOfMisuseIsReportedAndCorrectUseIsNot) {
    using K = ViolationKind;
    auto released = RenderTexture::Create(RenderTextureDescriptor(8, 8));
    // The shader has one pass, so pass index 3 is out of range in the failing draw and index 0 is
    // valid in the correct one.
    auto onePass = Material::Create(Shader::Create("OnePass", {{"P", ""}}));
    struct Row {
        const char* what;
        Body body;
        std::vector<ViolationKind> expected;
    };
    // All rows run in turn on one fixture and share one temporary id. Each expects only its own
    // violation, so they also show that the state of a temporary does not carry over from one
    // frame to the next.
    const Row rows[] = {
        {"a temporary used before it is allocated",
         Recording([&](CommandBuffer& c) { c.Blit(RenderTargetId::CameraTarget(), RenderTargetId(temp)); }),
         {K::TemporaryNotAllocated}},
        {"a temporary bound as a global before it is allocated",
         Recording([&](CommandBuffer& c) { c.SetGlobalTexture("_Bound", RenderTargetId(temp)); }), {K::TemporaryNotAllocated}},
        {"a temporary released twice", Recording([&](CommandBuffer& c) {
             // The first release matches the take and only the second is misuse. The next row
             // releases without a take and expects TemporaryNotAllocated, although this row took
             // the same id a frame earlier.
             c.GetTemporaryRT(temp, 16, 16, 0, FilterMode::Bilinear, RenderTextureFormat::ARGB32);
             c.ReleaseTemporaryRT(temp);
             c.ReleaseTemporaryRT(temp);
         }),
         {K::TemporaryReleasedTwice}},
        {"a temporary released that was never taken", Recording([&](CommandBuffer& c) { c.ReleaseTemporaryRT(temp); }),
         {K::TemporaryNotAllocated}},
        {"a temporary left alive after the camera", Recording([&](CommandBuffer& c) {
             c.GetTemporaryRT(temp, 16, 16, 0, FilterMode::Bilinear, RenderTextureFormat::ARGB32);
         }),
         {K::TemporaryLeaked}},
        {"a temporary taken twice", Recording([&](CommandBuffer& c) {
             c.GetTemporaryRT(temp, 16, 16, 0, FilterMode::Bilinear, RenderTextureFormat::ARGB32);
             c.GetTemporaryRT(temp, 16, 16, 0, FilterMode::Bilinear, RenderTextureFormat::ARGB32);
             // One release settles both takes: the row expects the double allocation alone, with
             // no leak reported beside it.
             c.ReleaseTemporaryRT(temp);
         }),
         {K::TemporaryAllocatedTwice}},
        {"a texture as input and output", Recording([&](CommandBuffer& c) {
             c.GetTemporaryRT(temp, 16, 16, 0, FilterMode::Bilinear, RenderTextureFormat::ARGB32);
             c.Blit(RenderTargetId(temp), RenderTargetId(temp));
             c.ReleaseTemporaryRT(temp);
         }),
         {K::TextureInputOutput}},
        {"a texture used after release", Recording([&](CommandBuffer& c) {
             released->Create();
             released->Release();
             c.Blit(RenderTargetId(released), RenderTargetId::CameraTarget());
         }),
         {K::TextureUsedAfterRelease}},
        {"a temporary texture not returned to the pool",
         [](RenderContext&, RenderingData&) { RenderTexture::GetTemporary(32, 32, 16, RenderTextureFormat::Shadowmap); },
         {K::TemporaryLeaked}},
        {"a draw with a pass the shader lacks",
         Recording([&](CommandBuffer& c) { c.DrawMesh(Mesh::WithSubMeshes(1), Matrix4x4::Identity(), onePass, 0, 3); }),
         {K::InvalidMaterialPass}},
        {"correct use", Recording([&](CommandBuffer& c) {
             // Uses the same calls as the failing rows, in a valid order: take, write, bind, draw,
             // release. The empty expected list guards against false reports.
             c.GetTemporaryRT(temp, 16, 16, 0, FilterMode::Bilinear, RenderTextureFormat::ARGB32);
             c.Blit(RenderTargetId::CameraTarget(), RenderTargetId(temp));
             c.SetGlobalTexture("_Bound", RenderTargetId(temp));
             c.DrawMesh(Mesh::WithSubMeshes(1), Matrix4x4::Identity(), onePass, 0, 0);
             c.ReleaseTemporaryRT(temp);
         }),
         {}},
    };
    for (const auto& row : rows) EXPECT_EQ(KindsAfterOneFrame(row.body), row.expected) << row.what;
}

TEST_F(FrameCheckerTest, APooledBufferKeptIsReportedForEveryCameraUntilReturned) {
    Ref<CommandBuffer> kept;
    // Captures the local handle by reference and takes a buffer in the first frame only. The body
    // stays on the pass until the next KindsAfterOneFrame call replaces it.
    feature->pass->body = [&](RenderContext&, RenderingData&) {
        if (!kept) kept = CommandBufferPool::Get("Kept");
    };
    Tick();
    EXPECT_EQ(TakeViolations().size(), 1u);
    // This frame's body is empty and takes no buffer, so the report comes from the one still held
    // since the frame before.
    EXPECT_EQ(KindsAfterOneFrame({}), (std::vector<ViolationKind>{ViolationKind::PooledBufferKept}));
    CommandBufferPool::Release(kept);
    TakeViolations();
    EXPECT_TRUE(KindsAfterOneFrame({}).empty());
    EXPECT_THROW(CommandBufferPool::Release(kept), InvalidOperationError) << "released twice";
}

TEST_F(FrameCheckerTest, ViolationsNameTheCameraAndTheTemporary) {
    feature->pass->body = Recording([&](CommandBuffer& c) { c.ReleaseTemporaryRT(temp); });
    Tick();
    feature->pass->body = {};
    const auto found = TakeViolations();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].camera, "Cam");
    // The pass hands over only the integer id, so the checker has to turn it back into the name
    // for the message.
    EXPECT_NE(found[0].detail.find("_CheckTemp"), std::string::npos);
}

TEST_F(FrameCheckerTest, ComputeDispatchesAreCheckedForAliasingReleaseAndUnknownKernels) {
    using K = ViolationKind;
    auto shader = ComputeShader::Create("Ocean", {"Spectrum", "Fft"});
    auto a = RenderTexture::Create(RenderTextureDescriptor(8, 8, RenderTextureFormat::ARGBFloat));
    auto b = RenderTexture::Create(RenderTextureDescriptor(8, 8, RenderTextureFormat::ARGBFloat));
    a->Create();
    b->Create();
    const int32_t fft = shader->FindKernel("Fft");
    shader->SetTexture(fft, "Input", Ref<Texture>(a));
    shader->SetTexture(fft, "Output", Ref<Texture>(b));
    shader->Dispatch(fft, 1, 1, 1);
    EXPECT_TRUE(TakeViolations().empty());

    // Input is still bound to the same texture, so this kernel would now read and write it in one
    // dispatch.
    shader->SetTexture(fft, "Output", Ref<Texture>(a));
    shader->Dispatch(fft, 1, 1, 1);
    auto found = TakeViolations();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, K::TextureInputOutput);

    // Output goes back to its own texture first. Otherwise the aliasing from the step above would
    // still be there and the single expected report would not isolate the release.
    shader->SetTexture(fft, "Output", Ref<Texture>(b));
    b->Release();
    shader->Dispatch(fft, 1, 1, 1);
    found = TakeViolations();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, K::TextureUsedAfterRelease);

    EXPECT_EQ(shader->FindKernel("Missing"), -1);
    EXPECT_TRUE(log().Contains("Kernel 'Missing' not found"));
    // Passes on the -1 that a failed kernel lookup returns. The dispatch reports it as a violation
    // instead of throwing.
    shader->Dispatch(-1, 1, 1, 1);
    found = TakeViolations();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, K::UnknownKernel);
}

TEST_F(FrameCheckerTest, TheCaptureKeepsTheCurrentFrameOnly) {
    feature->pass->body = Recording([](CommandBuffer& c) { c.SetGlobalFloat("_Frame", 1.0f); });
    Tick();
    const int64_t first = capture().Frame();
    EXPECT_EQ(capture().Cameras().size(), 1u);
    Tick();
    EXPECT_EQ(capture().Frame(), first + 1);
    EXPECT_EQ(capture().Cameras().size(), 1u);
    // Both frames wrote the global once, so a count of 1 rather than 2 shows that the first
    // frame's commands were dropped.
    EXPECT_EQ(capture().GlobalWrites("_Frame"), 1u);
}

TEST_F(FrameCheckerTest, WithTheCaptureOffCommandsStillChangeTheGlobalStateAndMisuseIsStillFound) {
    // Turns off only the recording of commands. The body below has one effect on global state and
    // one misuse, to show that neither depends on the capture.
    graphics().SetCaptureEnabled(false);
    feature->pass->body = Recording([&](CommandBuffer& c) {
        c.SetGlobalFloat("_Quiet", 4.0f);
        c.ReleaseTemporaryRT(temp);
    });
    Tick();
    feature->pass->body = {};
    EXPECT_TRUE(capture().Cameras().empty());
    EXPECT_EQ(Shader::GetGlobalFloat(ShaderIds::Get("_Quiet")), 4.0f);
    EXPECT_EQ(TakeViolations().size(), 1u);
}

}  // namespace
