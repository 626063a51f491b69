/*
 * Gathers the names that C++ code and shaders must agree on. Property and target names are turned
 * into integer identifiers by ShaderIds::Get during static initialisation, while keywords and pass
 * tags stay strings. The members are inline, so the whole program shares one copy of each.
 */
#pragma once
// The pipeline's tables of shader property identifiers, keyword names and pass tags.
#include <cstdint>
#include <string>

#include "engine/render/ShaderIds.h"

namespace Engine {

// ShaderIds::Get has to work during static initialisation, since these members call it then.
struct ShaderPropertyId {
    static inline const int32_t isInUICamera = ShaderIds::Get("_IsInUICamera");
    static inline const int32_t sourceTex = ShaderIds::Get("_SourceTex");
    static inline const int32_t cameraDepthTexture = ShaderIds::Get("_CameraDepthTexture");
    static inline const int32_t cameraOpaqueTexture = ShaderIds::Get("_CameraOpaqueTexture");
    static inline const int32_t mainLightShadowmap = ShaderIds::Get("_PipelineMainLightShadowmapTexture");
    static inline const int32_t mainLightWorldToShadow = ShaderIds::Get("_PipelineMainLightWorldToShadow");
    static inline const int32_t mainLightShadowParams = ShaderIds::Get("_PipelineMainLightShadowParams");
    static inline const int32_t bloomTexture = ShaderIds::Get("_PipelineBloomTexture");
};

struct ShaderKeywordStrings {
    static inline const std::string LinearToSRGBConversion = "_LINEAR_TO_SRGB_CONVERSION";
    static inline const std::string SRGBToLinearConversion = "_SRGB_TO_LINEAR_CONVERSION";
    // PipelineRenderer::Setup disables this one for each camera.
    static inline const std::string MainLightShadows = "_PIPELINE_MAIN_LIGHT_SHADOWS";
};

// The pipeline's own pass tags ("LightMode" values of shader passes).
struct ShaderPassTags {
    static inline const std::string Unlit = "PipelineUnlit";
    static inline const std::string Forward = "PipelineForward";
    static inline const std::string ForwardOnly = "PipelineForwardOnly";
};

// Names of the pipeline's own temporaries.
struct PipelineTargets {
    static inline const int32_t colorBufferA = ShaderIds::Get("_PipelineColorBufferA");
    static inline const int32_t colorBufferB = ShaderIds::Get("_PipelineColorBufferB");
    // Serves as the name of the temporary depth target: PipelineRenderer allocates, releases and
    // binds it by this identifier.
    static inline const int32_t depthAttachment = ShaderIds::Get("_PipelineDepthAttachment");
    // The final post-processing pass reads its source here when fast approximate antialiasing
    // follows the main post-processing.
    static inline const int32_t afterPostProcess = ShaderIds::Get("_AfterPostProcessTexture");
};

}  // namespace Engine
