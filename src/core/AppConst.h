#pragma once
// Entry constants: the supplementary-metadata assets and the stored-preference keys.
#include <array>
#include <string_view>

namespace Kovra {

struct AppConst {
    // File names of the supplementary-metadata assets in the resource package, which
    // are also their locations there, in registration order: the language core
    // library, the system library, the system core library, the protocol-buffer
    // library and the JSON library.
    static constexpr std::array<std::string_view, 5> MetadataAOTDllList = {
        "corelib.meta.bytes", "system.meta.bytes", "system.core.meta.bytes", "protowire.meta.bytes",
        "jsonlib.meta.bytes"};

    struct PlayerPrefKeys {
        static constexpr std::string_view SERVER_CLUSTER_NAME = "InternalPackageName";
        static constexpr std::string_view VERSION_SERVER_URL = "VersionServerUrl";
        static constexpr std::string_view CUSTOM_ACCOUNT = "CustomAccount";
    };
};

}  // namespace Kovra
