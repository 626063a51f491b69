#include "engine/hotupdate/HotUpdateRuntime.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"
#include "engine/hotupdate/GameLogicHost.h"

namespace Engine {

namespace {
constexpr std::string_view kMagic = "KMETA1\n";
constexpr std::string_view kAssemblyKey = "assembly=";

std::string LastDlError() {
    const char* error = dlerror();
    return error ? error : "unknown loader error";
}
}  // namespace

std::string_view EnumName(MetadataResult result) {
    switch (result) {
        case MetadataResult::Ok: return "Ok";
        case MetadataResult::BadFormat: return "BadFormat";
        case MetadataResult::AlreadyRegistered: return "AlreadyRegistered";
        case MetadataResult::BadMode: return "BadMode";
    }
    return {};
}

HotUpdateRuntime& HotUpdateRuntime::Current() { return Runtime::Current().Service<HotUpdateRuntime>(); }

std::vector<uint8_t> HotUpdateRuntime::MakeMetadata(std::string_view assembly, std::span<const uint8_t> payload) {
    std::string header;
    header.append(kMagic).append(kAssemblyKey).append(assembly).push_back('\n');
    std::vector<uint8_t> out(header.size() + payload.size());
    std::memcpy(out.data(), header.data(), header.size());
    if (!payload.empty()) std::memcpy(out.data() + header.size(), payload.data(), payload.size());
    return out;
}

MetadataResult HotUpdateRuntime::RegisterMetadata(std::span<const uint8_t> bytes, MetadataMode mode) {
    if (mode != MetadataMode::SuperSet && mode != MetadataMode::Consistent) return MetadataResult::BadMode;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!text.starts_with(kMagic)) return MetadataResult::BadFormat;
    auto rest = text.substr(kMagic.size());
    if (!rest.starts_with(kAssemblyKey)) return MetadataResult::BadFormat;
    rest = rest.substr(kAssemblyKey.size());
    const auto end = rest.find('\n');
    if (end == std::string_view::npos || end == 0) return MetadataResult::BadFormat;
    const std::string assembly(rest.substr(0, end));
    if (std::find(assemblies_.begin(), assemblies_.end(), assembly) != assemblies_.end())
        return MetadataResult::AlreadyRegistered;
    assemblies_.push_back(assembly);
    return MetadataResult::Ok;
}

std::optional<std::string> HotUpdateRuntime::LoadCode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::string("the code is empty");
    const int fd = memfd_create("kovra-game-logic", MFD_CLOEXEC);
    if (fd < 0) return std::string("memfd_create failed: ") + std::strerror(errno);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string error = std::string("writing the code failed: ") + std::strerror(errno);
            close(fd);
            return error;
        }
        written += static_cast<size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const std::string error = LastDlError();
        close(fd);
        return error;
    }
    auto error = Enter(library, "the code");
    // The loader knows the library by its path, so the descriptor stays open as long
    // as the library (for the process): a later load can then never reuse the number
    // and be handed this library in place of its own.
    if (error && !IsKept(library)) close(fd);
    return error;
}

bool HotUpdateRuntime::IsKept(void* library) const {
    return std::find(loaded_.begin(), loaded_.end(), library) != loaded_.end() ||
           std::find(retained_.begin(), retained_.end(), library) != retained_.end();
}


std::optional<std::string> HotUpdateRuntime::LoadCodeFromFile(const std::string& path) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return LastDlError();
    return Enter(library, path);
}

std::optional<std::string> HotUpdateRuntime::Enter(void* library, const std::string& what) {
    dlerror();
    auto entry = reinterpret_cast<GameLogicEntry>(dlsym(library, kGameLogicEntryName));
    if (!entry) {
        dlclose(library);
        return what + " has no entry " + kGameLogicEntryName;
    }
    GameLogicHost host{&GetRuntime(), &ComponentRegistry::Global()};
    int status = -1;
    std::optional<std::string> error;
    try {
        status = entry(&host, kGameLogicAbiVersion);
        if (status != 0) error = what + " entry returned " + std::to_string(status);
    } catch (const std::exception& e) {
        error = what + " entry failed: " + e.what();
    }
    // A failed entry may have registered types already, so its library is never closed.
    (error ? retained_ : loaded_).push_back(library);
    return error;
}

}  // namespace Engine
