#pragma once
// Wiring for tests that send web requests: the body scramble's table, and
// libcurl over real sockets in place of the scripted transport.
//
//   Kovra::Testing::InstallHttpSettings(runtime());          // before the first post
//   auto& curl = Kovra::Testing::UseCurlHttp(runtime());    // in place of the scripted transport
//   ASSERT_TRUE(Kovra::Testing::TickUntil(runtime(), [&] { return request->IsDone(); }));
#include <chrono>
#include <functional>

#include "engine/Runtime.h"
#include "engine/http/CurlHttp.h"
#include "net/BodyScramble.h"

namespace Kovra::Testing {

// The step table the tests' known answers were computed with.
inline constexpr Kovra::Net::ScrambleSteps kTestScrambleSteps = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Puts "HttpSettings" with this table among the runtime's built-in resources;
// CSManager_WebRequest reads it when it wakes.
void InstallHttpSettings(Engine::Runtime& runtime, const Kovra::Net::ScrambleSteps& steps = kTestScrambleSteps);

// Makes libcurl the runtime's web-request transport.
Engine::CurlHttp& UseCurlHttp(Engine::Runtime& runtime);

// Ticks frames of `dt` until `pred` holds (tested before each frame), waiting on
// the transfers' sockets between frames instead of spinning. Gives up, false,
// after `limit` of wall time: a bound for a broken test, not a measurement.
bool TickUntil(Engine::Runtime& runtime, const std::function<bool()>& pred,
               std::chrono::milliseconds limit = std::chrono::seconds(20), double dt = 1.0 / 60);

}  // namespace Kovra::Testing
