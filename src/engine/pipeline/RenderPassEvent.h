#pragma once
// Where in a camera's frame a pass runs; passes run in ascending event order, and
// passes of one event in the order they were enqueued. Events between the named
// points are plain numbers (AfterRenderingTransparents + 1 is 501).
#include <cstdint>

namespace Engine {

enum class RenderPassEvent : int32_t {
    BeforeRendering = 0,
    BeforeRenderingShadows = 50,
    AfterRenderingShadows = 100,
    BeforeRenderingPrePasses = 150,
    AfterRenderingPrePasses = 200,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

constexpr RenderPassEvent operator+(RenderPassEvent e, int32_t n) {
    return static_cast<RenderPassEvent>(static_cast<int32_t>(e) + n);
}
constexpr int32_t ToInt(RenderPassEvent e) { return static_cast<int32_t>(e); }

}  // namespace Engine
