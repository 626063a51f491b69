#pragma once
// The per-frame records the pipeline builds for each camera and hands to every
// feature and pass: the camera's record, the lights, the shadow settings.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

class CullingResults;
class PipelineRenderer;
struct VisibleLight;

enum class CameraRenderType : int32_t { Base = 0, Overlay = 1 };
enum class AntialiasingMode : int32_t { None, FastApproximate };

struct CameraData {
    Ref<Camera> camera;
    CameraRenderType renderType = CameraRenderType::Base;
    Ref<RenderTexture> targetTexture;
    RenderTextureDescriptor cameraTargetDescriptor;
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    float aspectRatio = 1;
    float renderScale = 1;
    bool isSceneViewCamera = false;
    bool isHdrEnabled = false;
    bool requiresDepthTexture = false;
    bool requiresOpaqueTexture = false;
    // The camera's place in its stack, for UI drawn in gamma space.
    bool nextIsUICamera = false;
    bool isUICamera = false;
    bool lastIsSceneCamera = false;
    bool postProcessEnabled = false;
    // Set by features that need the camera depth texture for their post-processing.
    bool postProcessingRequiresDepthTexture = false;
    AntialiasingMode antialiasing = AntialiasingMode::None;
    float maxShadowDistance = 0;
    bool clearDepth = true;
    // The last camera of its stack: it resolves the image to the camera's target.
    bool resolveFinalTarget = true;
    bool xrRendering = false;  // never on here
    int32_t volumeLayerMask = 1;
    Transform* volumeTrigger = nullptr;
    Matrix4x4 viewMatrix;
    Matrix4x4 projectionMatrix;
    PipelineRenderer* renderer = nullptr;
};

struct LightData {
    int32_t mainLightIndex = -1;
    int32_t additionalLightsCount = 0;
    const std::vector<VisibleLight>* visibleLights = nullptr;
};

struct ShadowData {
    bool supportsMainLightShadows = false;
    int32_t mainLightShadowmapWidth = 0;
    int32_t mainLightShadowmapHeight = 0;
    int32_t mainLightShadowCascadesCount = 1;
    Vector3 mainLightShadowCascadesSplit;
    float mainLightShadowCascadeBorder = 0;
    bool supportsSoftShadows = true;
};

struct RenderingData {
    CullingResults* cullResults = nullptr;
    CameraData cameraData;
    LightData lightData;
    ShadowData shadowData;
    bool postProcessingEnabled = false;
    // UI drawn in gamma space over a linear scene, copied from the asset every frame.
    bool useUILineToSRGB = false;
};

}  // namespace Engine
