/*
 * Turns JSON text into a Base64 body and back. Both directions run the same in-place inversion:
 * before the Base64 step when encoding, after it when decoding.
 */
#include "net/BodyScramble.h"

#include <vector>

#include "engine/Errors.h"
#include "engine/Text.h"

namespace Kovra::Net {

void ScrambleBytes(std::span<uint8_t> bytes, const ScrambleSteps& steps) {
    // All steps are checked before the first byte changes, so a refused table leaves the bytes as
    // they were.
    for (const int32_t step : steps)
        if (step <= 0) throw Engine::ArgumentError("every step of the body scramble must be positive");
    uint64_t position = 1;
    size_t k = 0;
    // A table starting 2, 3 inverts bytes 1, 3 and 6.
    while (position < bytes.size()) {
        bytes[position] = static_cast<uint8_t>(~bytes[position]);
        position += static_cast<uint64_t>(steps[k % steps.size()]);
        ++k;
    }
}

std::string EncodeBody(std::string_view jsonText, const ScrambleSteps& steps) {
    std::vector<uint8_t> bytes(jsonText.begin(), jsonText.end());
    ScrambleBytes(bytes, steps);
    return Engine::Base64Encode(bytes);
}

std::optional<std::string> DecodeBody(std::string_view body, const ScrambleSteps& steps) {
    auto bytes = Engine::Base64Decode(body);
    if (!bytes) return std::nullopt;
    ScrambleBytes(*bytes, steps);
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace Kovra::Net
