#pragma once
// A whole small file (version file, manifest, signature) fetched into memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Assets {

class ContentSource;
class MainThreadQueue;

struct FetchResult {
    std::optional<std::vector<uint8_t>> body;  // set when an address answered 200
    std::string error;                          // otherwise, what each address answered
};

// Tries the addresses in order until one answers 200 with its whole body; `done`
// runs on the main thread (phase 1) unless the queue was closed first.
void FetchWhole(const std::shared_ptr<ContentSource>& source, const std::shared_ptr<MainThreadQueue>& queue,
                std::vector<std::string> urls, int timeoutSec, std::function<void(FetchResult)> done);

}  // namespace Engine::Assets
