/*
 * Rounds each frame's seconds to whole microseconds once, then adds integers, so the totals
 * collect no floating-point drift. The Time functions read the current runtime's clock and convert
 * to float seconds only on the way out.
 */
#include "engine/EngineClock.h"

#include <cmath>

#include "engine/Runtime.h"

namespace Engine {

int64_t EngineClock::ToMicros(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }

void EngineClock::Advance(double dtSeconds) {
    // A negative step counts as zero, but the frame is still counted.
    const int64_t dt = ToMicros(dtSeconds < 0 ? 0 : dtSeconds);
    ++frameCount_;
    unscaledDeltaMicros_ = dt;
    unscaledMicros_ += dt;
    // Scales the already rounded step: 16667 at 0.5 gives 8333.5, stored as 8334.
    deltaMicros_ = static_cast<int64_t>(std::llround(static_cast<double>(dt) * timeScale_));
    scaledMicros_ += deltaMicros_;
}

float Time::TimeSinceStart() { return EngineClock::ToSeconds(Runtime::Current().Clock().ScaledMicros()); }
float Time::DeltaTime() { return EngineClock::ToSeconds(Runtime::Current().Clock().DeltaMicros()); }
float Time::UnscaledTime() { return EngineClock::ToSeconds(Runtime::Current().Clock().UnscaledMicros()); }
float Time::UnscaledDeltaTime() {
    return EngineClock::ToSeconds(Runtime::Current().Clock().UnscaledDeltaMicros());
}
int64_t Time::FrameCount() { return Runtime::Current().Clock().FrameCount(); }
float Time::TimeScale() { return static_cast<float>(Runtime::Current().Clock().TimeScale()); }
void Time::SetTimeScale(float scale) { Runtime::Current().Clock().SetTimeScale(scale); }

}  // namespace Engine
