#pragma once
// Wiring for tests that send web requests over real sockets.
//
//   auto& curl = Kovra::Testing::UseCurlHttp(runtime());    // in place of the scripted transport
//   ASSERT_TRUE(Kovra::Testing::TickUntil(runtime(), [&] { return request->IsDone(); }));
#include <chrono>
#include <functional>

#include "engine/Runtime.h"
#include "engine/http/CurlHttp.h"

namespace Kovra::Testing {

// Makes libcurl the runtime's web-request transport.
Engine::CurlHttp& UseCurlHttp(Engine::Runtime& runtime);

// Ticks frames of `dt` until `pred` holds (tested before each frame), waiting on
// the transfers' sockets between frames instead of spinning. Gives up, false,
// after `limit` of wall time: a bound for a broken test, not a measurement.
bool TickUntil(Engine::Runtime& runtime, const std::function<bool()>& pred,
               std::chrono::milliseconds limit = std::chrono::seconds(20), double dt = 1.0 / 60);

}  // namespace Kovra::Testing
