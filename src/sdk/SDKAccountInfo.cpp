#include "sdk/SDKAccountInfo.h"

#include "engine/CivilTime.h"
#include "engine/Runtime.h"

namespace Kovra::SDK {

std::string SDKAccountInfo::UtcFileTimeNow() {
    // Local now converted back to UTC is UTC now; the wall clock already is UTC.
    const int64_t unixMillis = Engine::Runtime::Current().Wall().UtcNowUnixMillis();
    return std::to_string(Engine::FileTimeFromUnixMillis(unixMillis));
}

}  // namespace Kovra::SDK
