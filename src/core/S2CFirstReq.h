#pragma once
// The version server's answer as a record; each field is read from the key of the
// same name, and a missing key (or one of another kind) leaves the field at 0 or absent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace Kovra {

struct S2CFirstReq {
    int32_t code = 0;
    std::optional<std::string> error_msg;
    int32_t is_White = 0;
    std::optional<std::string> server_url;
    std::optional<std::string> cdn_url;
    std::optional<std::string> gm_url;
    std::optional<std::string> package_url;

    static S2CFirstReq FromJson(const Engine::Json& json);
    // Null when the text is not a JSON object.
    static std::optional<S2CFirstReq> Parse(std::string_view text);
};

}  // namespace Kovra
