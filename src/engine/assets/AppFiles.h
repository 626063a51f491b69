#pragma once
// The reader of raw files shipped inside the application package (the application
// folder's raw/ area). Initialised once; a second Initialize does nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/RuntimeService.h"

namespace Engine::Assets {

class AppFiles : public RuntimeService {
public:
    explicit AppFiles(Runtime& runtime) : RuntimeService(runtime) {}
    unsigned Phases() const override { return 0; }
    static AppFiles& Current();

    // Default root: <application folder>/raw.
    void Initialize(std::optional<std::filesystem::path> root = std::nullopt);
    bool IsInitialized() const { return root_.has_value(); }
    const std::optional<std::filesystem::path>& Root() const { return root_; }

    // Paths are relative, '/'-separated, and never leave the root.
    bool Exists(std::string_view path) const;
    std::optional<std::vector<uint8_t>> ReadAll(std::string_view path) const;

private:
    std::optional<std::filesystem::path> root_;
};

}  // namespace Engine::Assets
