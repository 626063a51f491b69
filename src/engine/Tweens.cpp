/*
 * Keeps a list of running tweens and moves each one once per frame by the clock's scaled step. To
 * creates a state shared by the list and the returned handle, so either side can end the tween and
 * the other sees it. OnAfterUpdate checks the link, computes the value, calls the setter and
 * finally removes the ended entries.
 */
#include "engine/Tweens.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/Runtime.h"

namespace Engine {

namespace detail {

// A state starts Running and moves once to Completed or Killed. Time is counted in whole
// microseconds, so adding many steps gathers no rounding error.
struct TweenState {
    enum class Phase { Running, Completed, Killed };

    Tweens::Setter setter;
    float start = 0;
    float end = 0;
    int64_t durationMicros = 0;
    int64_t elapsedMicros = 0;
    int64_t madeAtFrame = 0;
    Ease ease = Ease::OutQuad;
    Phase phase = Phase::Running;
    // Tells "never linked" from "linked object gone": both leave `link` with nothing to lock.
    bool linked = false;
    std::weak_ptr<const Object> link;
};

}  // namespace detail

using detail::TweenState;

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

bool TweenHandle::IsActive() const {
    const auto& state = state_;
    return state && state->phase == TweenState::Phase::Running;
}

bool TweenHandle::IsCompleted() const {
    const auto& state = state_;
    return state && state->phase == TweenState::Phase::Completed;
}

void TweenHandle::Kill(bool complete) {
    const auto& state = state_;
    if (!state || state->phase != TweenState::Phase::Running) return;
    // The phase changes before the setter runs, so a setter that calls Kill again returns at the
    // guard above. The entry stays in the list until the next sweep.
    state->phase = TweenState::Phase::Killed;
    if (complete) {
        state->phase = TweenState::Phase::Completed;
        state->setter(state->end);
    }
}

TweenHandle& TweenHandle::SetLink(const Object& object) {
    if (const auto& state = state_) {
        state->linked = true;
        state->link = object.weak_from_this();
    }
    return *this;
}

Tweens::Tweens(Runtime& runtime) : RuntimeService(runtime) {}
Tweens::~Tweens() = default;

Tweens& Tweens::Current() { return Runtime::Current().Service<Tweens>(); }

TweenHandle Tweens::To(Getter getter, Setter setter, float end, float durationSeconds, Ease ease) {
    if (!getter || !setter) throw ArgumentNullError("Tweens.To: the getter and the setter must be set");
    auto state = std::make_shared<TweenState>();
    state->start = getter();
    state->setter = std::move(setter);
    state->end = end;
    // Zero, negative and NaN durations all fail the test and become 0.
    state->durationMicros = durationSeconds > 0 ? EngineClock::ToMicros(durationSeconds) : 0;
    state->madeAtFrame = GetRuntime().Clock().FrameCount();
    state->ease = ease;
    tweens_.push_back(state);
    return TweenHandle(state);
}

size_t Tweens::ActiveCount() const {
    // Ended tweens can still be in the list until OnAfterUpdate sweeps it, so its size would count
    // too many.
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return t->phase == TweenState::Phase::Running;
    }));
}

void Tweens::OnAfterUpdate() {
    auto& runtime = GetRuntime();
    const int64_t frame = runtime.Clock().FrameCount();
    const int64_t delta = runtime.Clock().DeltaMicros();
    // By index over the tweens that exist now: a setter may start new ones.
    for (size_t i = 0, count = tweens_.size(); i < count; ++i) {
        // Holds its own reference, since a setter that starts a tween may make the vector
        // reallocate.
        const std::shared_ptr<TweenState> tween = tweens_[i];
        if (tween->phase != TweenState::Phase::Running || tween->madeAtFrame >= frame) continue;
        if (tween->linked) {
            auto target = tween->link.lock();
            if (!target || target->IsDestroyed()) {
                tween->phase = TweenState::Phase::Killed;
                continue;
            }
        }
        // A paused frame skips the setter, but a tween of zero duration still ends.
        if (delta == 0 && tween->durationMicros > 0) continue;
        tween->elapsedMicros += delta;
        const bool last = tween->elapsedMicros >= tween->durationMicros;
        float value = tween->end;
        if (!last) {
            const float t = static_cast<float>(static_cast<double>(tween->elapsedMicros) /
                                               static_cast<double>(tween->durationMicros));
            // From 0 to 10 with OutQuad, halfway through, t = 0.5 eases to 0.75 and gives 7.5.
            value = tween->start + (tween->end - tween->start) * EaseValue(tween->ease, t);
        }
        // Set before the call, so the setter already sees the tween as ended; a throw changes it
        // to Killed, even on the last step.
        if (last) tween->phase = TweenState::Phase::Completed;
        try {
            tween->setter(value);
        } catch (const std::exception& e) {
            tween->phase = TweenState::Phase::Killed;
            runtime.LogException(e, nullptr);
        } catch (...) {
            tween->phase = TweenState::Phase::Killed;
            runtime.LogUnknownException(nullptr);
        }
    }
    // Removal waits until the loop is over, as erasing inside it would shift the indices.
    std::erase_if(tweens_, [](const auto& t) { return t->phase != TweenState::Phase::Running; });
}

void Tweens::OnShutdown() { tweens_.clear(); }

}  // namespace Engine
