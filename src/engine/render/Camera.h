#pragma once
// A camera component. Projection follows the GL convention (see Matrix4x4.h);
// the world-to-camera matrix is the inverse of the object's position and
// rotation with z flipped, so the camera looks down its object's forward axis.
// The runtime keeps the enabled game cameras in the order they were enabled
// (AllEnabled); Main() is the first of them tagged "MainCamera". A scene-view
// camera is in neither list: the pipeline renders it after every game camera.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

enum class CameraType : int32_t { Game, SceneView };

class Camera : public Component {
public:
    static const std::vector<Camera*>& AllEnabled();
    static Ref<Camera> Main();

    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float OrthographicSize() const { return orthoSize_; }
    void SetOrthographicSize(float v) { orthoSize_ = v; }
    // Width over height of the pixel rectangle unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    int32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(int32_t mask) { cullingMask_ = mask; }
    CameraType GetCameraType() const { return type_; }
    void SetCameraType(CameraType type);
    const Ref<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(Ref<RenderTexture> texture) { target_ = std::move(texture); }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    bool AllowHDR() const { return allowHDR_; }
    void SetAllowHDR(bool on) { allowHDR_ = on; }
    // Normalised viewport rectangle.
    const Rect& ViewportRect() const { return rect_; }
    void SetViewportRect(const Rect& r) { rect_ = r; }

    // The target texture's size, or the screen's, times the viewport rectangle.
    int32_t PixelWidth() const;
    int32_t PixelHeight() const;

    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { projection_ = m; }
    void ResetProjectionMatrix() { projection_.reset(); }
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const { return WorldToCameraMatrix().Inverse(); }

    // Pixels from the bottom-left corner; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    bool orthographic_ = false;
    float orthoSize_ = 5;
    std::optional<float> aspect_;
    int32_t cullingMask_ = -1;
    CameraType type_ = CameraType::Game;
    Ref<RenderTexture> target_;
    float depth_ = 0;
    bool allowHDR_ = true;
    Rect rect_{0, 0, 1, 1};
    std::optional<Matrix4x4> projection_;
};

}  // namespace Engine
