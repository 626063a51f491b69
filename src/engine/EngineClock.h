#pragma once
// Engine time in integer microseconds, advanced only by Runtime::Tick, so a wait
// of 0.2 s after frames of 0.1 s ends on an exact frame.
#include <cstdint>

namespace Engine {

class EngineClock {
public:
    // dt is rounded to the nearest microsecond; scaled time adds round(dt x time scale).
    void Advance(double dtSeconds);

    int64_t FrameCount() const { return frameCount_; }
    int64_t ScaledMicros() const { return scaledMicros_; }
    int64_t UnscaledMicros() const { return unscaledMicros_; }
    int64_t DeltaMicros() const { return deltaMicros_; }
    int64_t UnscaledDeltaMicros() const { return unscaledDeltaMicros_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

    static int64_t ToMicros(double seconds);
    static float ToSeconds(int64_t micros) { return static_cast<float>(static_cast<double>(micros) / 1e6); }

private:
    int64_t frameCount_ = 0;
    int64_t scaledMicros_ = 0;
    int64_t unscaledMicros_ = 0;
    int64_t deltaMicros_ = 0;
    int64_t unscaledDeltaMicros_ = 0;
    double timeScale_ = 1.0;
};

// Static facade over the current runtime's clock, in float seconds as game code reads it.
class Time {
public:
    static float TimeSinceStart();       // scaled
    static float DeltaTime();            // scaled
    static float UnscaledTime();         // sum of the frames' dt
    static float UnscaledDeltaTime();
    static float RealtimeSinceStartup() { return UnscaledTime(); }
    static int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace Engine
