/*
 * Reads the system calendar clock, cut down to whole milliseconds since the epoch.
 */
#include "engine/WallClock.h"

#include <chrono>

namespace Engine {

int64_t SystemWallClock::UtcNowUnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Engine
