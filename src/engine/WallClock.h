#pragma once
// The calendar clock: read only where a real date is needed (time stamps,
// cache busting, daily resets), never for engine time.
#include <cstdint>

namespace Engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Milliseconds since 1970-01-01 UTC.
    virtual int64_t UtcNowUnixMillis() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    int64_t UtcNowUnixMillis() const override;
};

// Moves only when told to.
class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(int64_t unixMillis = 0) : now_(unixMillis) {}
    int64_t UtcNowUnixMillis() const override { return now_; }
    void Set(int64_t unixMillis) { now_ = unixMillis; }
    void Advance(int64_t millis) { now_ += millis; }

private:
    int64_t now_;
};

}  // namespace Engine
