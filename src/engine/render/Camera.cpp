/*
 * Derives a camera's matrices, pixel size and screen positions from its settings, its transform
 * and its target, computing them anew on each call. Aspect feeds the projection, and the view and
 * projection matrices feed the viewport point, which the screen point then scales to pixels. The
 * enable hooks and the type setter keep the graphics service's registration in step.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/AppInfo.h"
#include "engine/SceneObject.h"
#include "engine/render/GraphicsService.h"

namespace Engine {

const std::vector<Camera*>& Camera::AllEnabled() { return GraphicsService::Current().EnabledCameras(); }

Ref<Camera> Camera::Main() {
    for (Camera* c : GraphicsService::Current().EnabledCameras())
        if (c->Owner().CompareTag("MainCamera")) return c->Self<Camera>();
    return {};
}

float Camera::Aspect() const {
    if (aspect_) return *aspect_;
    const int32_t h = PixelHeight();
    // An empty pixel height yields 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

void Camera::SetCameraType(CameraType type) {
    if (type_ == type) return;
    const bool registered = IsActiveAndEnabled();
    // Unregistering happens under the old type and registering under the new one, so the service
    // never holds the camera while its type changes. A camera that is not enabled just stores the
    // type and registers when enabled.
    if (registered) GraphicsService::Current().UnregisterCamera(this);
    type_ = type;
    if (registered) GraphicsService::Current().RegisterCamera(this);
}

int32_t Camera::PixelWidth() const {
    const int32_t full = target_ ? target_->Width() : Device::ScreenWidth();
    // Rounds to the nearest pixel, halves away from zero: 1281 pixels at a width of 0.5 give 641.
    return static_cast<int32_t>(std::lround(static_cast<float>(full) * rect_.width));
}

int32_t Camera::PixelHeight() const {
    const int32_t full = target_ ? target_->Height() : Device::ScreenHeight();
    return static_cast<int32_t>(std::lround(static_cast<float>(full) * rect_.height));
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (projection_) return *projection_;
    const float aspect = Aspect();
    // The orthographic size is half the view height: size 5 at aspect 2 shows 20 units across and
    // 10 up.
    if (orthographic_)
        return Matrix4x4::Ortho(-orthoSize_ * aspect, orthoSize_ * aspect, -orthoSize_, orthoSize_, near_, far_);
    return Matrix4x4::Perspective(fieldOfView_, aspect, near_, far_);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const auto& t = Owner().GetTransform();
    // Unit scale is used on purpose here, so scaling the object does not stretch the view.
    const Matrix4x4 pose = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
    // After the flip, a point 5 units ahead has view z of -5, which is why WorldToViewportPoint
    // negates z to return a distance.
    return Matrix4x4::Scale({1, 1, -1}) * pose.Inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view, 1);
    const float w = clip.w != 0 ? clip.w : 1.0f;
    // Maps the -1 to 1 clip range onto 0 to 1, so the centre of the view lands on 0.5.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const int32_t fullW = target_ ? target_->Width() : Device::ScreenWidth();
    const int32_t fullH = target_ ? target_->Height() : Device::ScreenHeight();
    // The rectangle's corner offsets the result: on a 1920 wide screen with x and width both 0.5,
    // viewport x of 0.5 gives 960 + 480 = 1440.
    const float x0 = rect_.x * static_cast<float>(fullW), y0 = rect_.y * static_cast<float>(fullH);
    return {x0 + v.x * static_cast<float>(PixelWidth()), y0 + v.y * static_cast<float>(PixelHeight()), v.z};
}

void Camera::OnEnable() { GraphicsService::Current().RegisterCamera(this); }
void Camera::OnDisable() {
    // Does nothing when no graphics service is current.
    if (auto* graphics = GraphicsService::TryCurrent()) graphics->UnregisterCamera(this);
}

}  // namespace Engine
