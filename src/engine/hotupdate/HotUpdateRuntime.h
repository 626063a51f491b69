#pragma once
// The hot-update runtime: supplementary metadata for the built-in code, and
// game-logic code loaded from bytes.
//
// Metadata is our own small format, validated and recorded here:
//   "KMETA1\n" "assembly=<name>\n" <payload bytes>
// Code is a shared object loaded from memory (memfd_create, then dlopen of
// /proc/self/fd/N with RTLD_NOW | RTLD_LOCAL); it is never written anywhere else
// and never unloaded, since its component types stay registered.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RuntimeService.h"

namespace Engine {

enum class MetadataMode : int32_t { Consistent = 1, SuperSet = 2 };

enum class MetadataResult : int32_t {
    Ok = 0,
    BadFormat = 1,
    AlreadyRegistered = 2,
    BadMode = 3,
};
std::string_view EnumName(MetadataResult result);

class HotUpdateRuntime : public RuntimeService {
public:
    explicit HotUpdateRuntime(Runtime& runtime) : RuntimeService(runtime) {}
    unsigned Phases() const override { return 0; }

    static HotUpdateRuntime& Current();

    MetadataResult RegisterMetadata(std::span<const uint8_t> bytes, MetadataMode mode);
    const std::vector<std::string>& RegisteredAssemblies() const { return assemblies_; }

    // Loads game-logic code from bytes and runs its entry. Returns the loader's error
    // text on failure; nothing is kept loaded then.
    std::optional<std::string> LoadCode(std::span<const uint8_t> bytes);
    // The same from a file (the editor, whose game code is part of the build).
    std::optional<std::string> LoadCodeFromFile(const std::string& path);
    int LoadedCodeCount() const { return static_cast<int>(loaded_.size()); }

    // Builds a metadata blob in the format above (the package tool and tests use it).
    static std::vector<uint8_t> MakeMetadata(std::string_view assembly, std::span<const uint8_t> payload);

private:
    std::optional<std::string> Enter(void* library, const std::string& what);
    bool IsKept(void* library) const;

    std::vector<std::string> assemblies_;
    std::vector<void*> loaded_;
    std::vector<void*> retained_;
};

}  // namespace Engine
