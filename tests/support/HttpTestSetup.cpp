/*
 * Changes what a runtime's web requests rely on and drives its frames until a condition holds.
 */
#include "support/HttpTestSetup.h"

#include "engine/http/WebRequestService.h"
#include "net/HttpSettings.h"

namespace Kovra::Testing {

void InstallHttpSettings(Engine::Runtime& runtime, const Kovra::Net::ScrambleSteps& steps) {
    runtime.Builtin().Add(std::string(Kovra::Net::HttpSettings::kResourcePath), Kovra::Net::HttpSettings::WithSteps(steps));
}

Engine::CurlHttp& UseCurlHttp(Engine::Runtime& runtime) {
    auto transport = std::make_unique<Engine::CurlHttp>();
    // Taken before the move, which empties the pointer but leaves the object where it is.
    auto& curl = *transport;
    runtime.Service<Engine::WebRequestService>().SetTransport(std::move(transport));
    return curl;
}

bool TickUntil(Engine::Runtime& runtime, const std::function<bool()>& pred, std::chrono::milliseconds limit,
               double dt) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Null for another transport, in which case the loop ticks without waiting.
    auto* curl = dynamic_cast<Engine::CurlHttp*>(&runtime.Service<Engine::WebRequestService>().Transport());
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        runtime.Tick(dt);
        // Testing again after the frame avoids a needless wait once the condition holds.
        if (curl && !pred()) curl->WaitForActivity(5);
    }
    return true;
}

}  // namespace Kovra::Testing
