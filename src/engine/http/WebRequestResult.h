#pragma once
// How a web request ended, as game code reads it and as the log prints it.
#include <cstdint>
#include <string>

namespace Engine {

enum class WebRequestResult : int32_t {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,      // no connection, a time-out, or a transfer cut short
    ProtocolError = 3,        // the server answered with a status of 400 or above
    DataProcessingError = 4,  // the answer could not be stored or decoded
};

// The enumerator's name; an unknown value prints its number.
std::string EnumName(WebRequestResult result);

}  // namespace Engine
