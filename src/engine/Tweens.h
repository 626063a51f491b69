#pragma once
// Tweens of a float through a getter and a setter, advanced by the frame loop in
// phase 3, after the components' updates, by the frame's scaled time step (so a
// time scale of 0 holds them).
//
//   auto fade = Tweens::Current().To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); },
//                                    0.0f, 0.3f);
//   fade.SetLink(*g);   // optional: ends when the group is destroyed
//   co_await fade;      // a routine may wait for the end
//
// The start value is read when the tween is made; it first moves in the next
// frame's update phase. Its last step sets exactly the end value. A setter that
// throws is logged as an exception line and ends that tween only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/RuntimeService.h"

namespace Engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };
// t in [0, 1] to the eased fraction; 0 and 1 map to themselves.
float EaseValue(Ease ease, float t);

namespace detail {
struct TweenState;
}

class TweenHandle {
public:
    TweenHandle() = default;

    // Still moving (neither completed nor killed).
    bool IsActive() const;
    // Awaitable: done once it completed or was killed.
    bool IsDone() const { return !IsActive(); }
    // Reached its end value.
    bool IsCompleted() const;
    // Stops where it stands; with `complete`, sets the end value first.
    void Kill(bool complete = false);
    // Ends the tween (without a further step) once `object` is destroyed or gone.
    TweenHandle& SetLink(const Object& object);

private:
    friend class Tweens;
    explicit TweenHandle(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    // Shared, so a handle still reports how its tween ended.
    std::shared_ptr<detail::TweenState> state_;
};

class Tweens : public RuntimeService {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    explicit Tweens(Runtime& runtime);
    ~Tweens() override;
    // The current runtime's tweens.
    static Tweens& Current();

    // Throws ArgumentNullError for an empty getter or setter; a duration of 0 or
    // less ends at the first step.
    TweenHandle To(Getter getter, Setter setter, float end, float durationSeconds, Ease ease = Ease::OutQuad);
    size_t ActiveCount() const;

    unsigned Phases() const override { return kAfterUpdatePhase; }
    void OnAfterUpdate() override;
    void OnShutdown() override;

private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace Engine
