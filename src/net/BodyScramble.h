#pragma once
// The body of a request to the game's servers: the JSON text's UTF-8 bytes with
// some bytes inverted, as standard padded Base64. Starting at position 1, a byte
// is inverted and the position moves on by the next step of the table (taken in
// turn, round and round); byte 0 is never changed. Inverting the same positions
// again undoes it. The servers hold the same table.
//
// This only obscures the body: anyone with the program can undo it. Privacy on
// the wire comes from TLS.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Kovra::Net {

using ScrambleSteps = std::array<int32_t, 10>;

// Its own inverse. Positions are counted in 64 bits, so no step can wrap them.
// A step that is not positive would never move on: ArgumentError.
void ScrambleBytes(std::span<uint8_t> bytes, const ScrambleSteps& steps);

// JSON text to body text; an empty text gives an empty body.
std::string EncodeBody(std::string_view jsonText, const ScrambleSteps& steps);
// Body text back to the JSON text; absent when the body is not Base64.
std::optional<std::string> DecodeBody(std::string_view body, const ScrambleSteps& steps);

}  // namespace Kovra::Net
