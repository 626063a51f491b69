#pragma once
// The account of the current login, as GetSdkAccountInfo hands it out: a new
// record per call, owned by the caller.
#include <cstdint>
#include <optional>
#include <string>

namespace Kovra::SDK {

struct SDKAccountInfo {
    std::string uid;
    std::optional<std::string> device_token;
    std::string login_type;  // "visitor" or "wuno"
    std::string time_stamp;  // UTC file time, see UtcFileTimeNow
    std::string sign;
    std::string avatar;
    std::optional<std::string> nick;
    int32_t userID = 0;
    std::optional<std::string> sdkUserID;

    // Now as 100 ns intervals since 1601-01-01 UTC, in decimal digits.
    static std::string UtcFileTimeNow();
};

}  // namespace Kovra::SDK
