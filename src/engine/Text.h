#pragma once
// Text helpers. Texts are UTF-8 in std::string; lengths and positions that
// users see count 16-bit units, as the game's own strings do. Invalid UTF-8 is
// read as U+FFFD, one per maximal invalid subpart (so Utf16Length(s) equals
// ToUtf16(s).size()). Numbers are parsed and printed in the invariant culture.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class RandomSource;

// UTF-16 view of UTF-8 storage.
size_t Utf16Length(std::string_view utf8);
// Units [start, start + count), clamped to the text; half of a surrogate pair
// cut at either edge becomes U+FFFD.
std::string Utf16Slice(std::string_view utf8, size_t start, size_t count);
std::u16string ToUtf16(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view utf16);
bool IsValidUtf8(std::string_view bytes);
std::string SanitizeUtf8(std::string_view bytes);

// Standard alphabet, padded, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);
// Strict: standard alphabet, padding required, no white space.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

// Version-4 UUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case.
std::string NewUuid(RandomSource& random);

// [white space][+|-]digits[white space]. Absent throws ArgumentNullError, bad
// text FormatError, a value outside the type OverflowError.
int32_t ParseInt32(const std::optional<std::string>& text);
int64_t ParseInt64(const std::optional<std::string>& text);
// Same syntax; false (and 0) on any failure.
bool TryParseInt32(std::string_view text, int32_t& out);
// [white space][+|-](digits[.digits]|.digits)[(e|E)[+|-]digits][white space],
// or NaN / Infinity; "." is the only decimal point. Too large gives infinity.
std::optional<float> ParseFloatInvariant(std::string_view text);
std::optional<double> ParseDoubleInvariant(std::string_view text);
// Shortest text that parses back to the same value; "E+XX" exponent when the
// decimal exponent is below -5 or at least 15; "NaN", "Infinity", "-Infinity".
std::string FloatToText(float value);
std::string DoubleToText(double value);

bool IsNullOrEmpty(const std::optional<std::string>& text);
// True when absent or made only of Unicode White_Space characters.
bool IsNullOrWhiteSpace(const std::optional<std::string>& text);
std::string OrEmpty(const std::optional<std::string>& text);
// The text after the last '/', the whole path when it has none.
std::string FileNamePart(std::string_view path);
// Toward zero, saturating at the int32 limits; NaN gives 0.
int32_t TruncToInt32(double value);

// Ordinal (byte-wise) tests.
inline bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
inline bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace Engine
