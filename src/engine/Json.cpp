/*
 * Parses JSON text into trees, reads single values out of them with range checks, and writes trees
 * back as compact text. The readers test kind and range before they assign, which is what lets
 * callers preload defaults. The writer walks the tree recursively and appends everything to one
 * string; keys and string values share the same escaping, while doubles are left to the library's
 * printer.
 */
#include "engine/Json.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/Errors.h"
#include "engine/Text.h"

namespace Engine {
namespace {

template <class T>
void AppendNumber(std::string& out, T value) {
    // The longest 64-bit integer takes 20 characters, so 24 are enough. to_chars adds no
    // terminator, hence the append up to its end pointer.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

// The tree's own number printer: shortest round-trip digits, ".0" kept on
// integral values, exponent as e+XX; NaN and infinities print null.
void AppendDouble(std::string& out, double value) { out += Json(value).dump(); }

void AppendEscapedUnit(std::string& out, char16_t unit) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    out += "\\u";
    // Takes four bits at a time from the top, which keeps leading zeros: 0x00E9 gives 00E9.
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

// Strings avoid the library's dump, which by default throws on invalid UTF-8. A discarded value
// prints as null, so the output stays valid JSON.
void AppendValue(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            out += "null";
            return;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::number_integer:
            AppendNumber(out, value.get<int64_t>());
            return;
        case Json::value_t::number_unsigned:
            AppendNumber(out, value.get<uint64_t>());
            return;
        case Json::value_t::number_float:
            AppendDouble(out, value.get<double>());
            return;
        case Json::value_t::string:
            AppendJsonString(out, value.get_ref<const std::string&>());
            return;
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& element : value) {
                if (!first) out += ',';
                first = false;
                AppendValue(out, element);
            }
            out += ']';
            return;
        }
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, element] : value.items()) {
                if (!first) out += ',';
                first = false;
                AppendJsonString(out, key);
                out += ':';
                AppendValue(out, element);
            }
            out += '}';
            return;
        }
        case Json::value_t::binary: {
            // Never produced by parsing; written in the serializer's own shape.
            const auto& binary = value.get_binary();
            out += "{\"bytes\":[";
            for (size_t i = 0; i < binary.size(); ++i) {
                if (i > 0) out += ',';
                AppendNumber(out, static_cast<unsigned>(binary[i]));
            }
            out += "],\"subtype\":";
            if (binary.has_subtype()) {
                AppendNumber(out, binary.subtype());
            } else {
                out += "null";
            }
            out += '}';
            return;
        }
    }
}

}  // namespace

// The whole text must be one JSON value; empty text or trailing characters are errors. Library
// exceptions are converted here, so callers need to catch only JsonError.
Json ParseJson(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
}

std::optional<Json> TryParseJson(std::string_view text) {
    // With exceptions turned off, a syntax error comes back as a discarded value. A parsed JSON
    // null is not discarded and counts as success.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

bool JsonReadValue(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool JsonReadValue(const Json& value, int64_t& out) {
    // Unsigned must be tested first, because is_number_integer is also true for it.
    // 9223372036854775808 is stored unsigned and is refused here instead of wrapping to a negative
    // number.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(number);
        return true;
    }
    if (!value.is_number_integer()) return false;
    out = value.get<int64_t>();
    return true;
}

bool JsonReadValue(const Json& value, int32_t& out) {
    // Reads into a local, so a value that fits 64 bits but not 32, such as 2147483648, leaves the
    // target untouched.
    int64_t number = 0;
    if (!JsonReadValue(value, number) || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int32_t>(number);
    return true;
}

bool JsonReadValue(const Json& value, uint32_t& out) {
    if (!value.is_number_integer()) return false;
    // Each storage kind is compared in its own type: -1 fails the signed test rather than turning
    // into a huge unsigned value, and 4294967296 fails the upper bound.
    const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= std::numeric_limits<uint32_t>::max()
                                                 : value.get<int64_t>() >= 0 &&
                                                       value.get<int64_t>() <= std::numeric_limits<uint32_t>::max();
    if (!fits) return false;
    out = static_cast<uint32_t>(value.get<uint64_t>());
    return true;
}

bool JsonReadValue(const Json& value, double& out) {
    if (!value.is_number()) return false;
    // Integers are accepted too; beyond 2^53 they may round to the nearest double.
    out = value.get<double>();
    return true;
}

bool JsonReadValue(const Json& value, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // Beyond the midpoint between the largest float and 2^128 the value has no float.
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    // The midpoint itself would round to infinity, hence >=. Values between the largest float and
    // the midpoint round down to that float. NaN and infinities skip the test and carry over.
    if (std::isfinite(number) && std::fabs(number) >= limit) return false;
    out = static_cast<float>(number);
    return true;
}

bool JsonReadValue(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get_ref<const std::string&>();
    return true;
}

bool JsonReadValue(const Json& value, std::optional<std::string>& out) {
    // Null is a successful read that clears the target, whereas the plain string overload refuses
    // null and keeps the default.
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) return false;
    out = value.get_ref<const std::string&>();
    return true;
}

std::string WriteJson(const Json& value) {
    std::string out;
    AppendValue(out, value);
    return out;
}

// Copies unescaped characters in runs and breaks a run only where something must be escaped. For
// a, newline, b: at index 1 the "a" is copied and the run restarts at 2, the escape is written,
// and "b" is copied after the loop.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    size_t plain = 0;  // start of the printable run not yet copied
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c <= 0x7E && c != '"' && c != '\\') continue;
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        // Each continue moves the outer loop to the next character; only characters without a
        // short escape get past the switch.
        switch (c) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\r':
                out += "\\r";
                continue;
            default:
                break;
        }
        // The remaining control characters and DEL (0x7F) are single units and need no decoding.
        if (c < 0x80) {
            AppendEscapedUnit(out, c);
            continue;
        }
        // A non-ASCII run: decode it as a whole, replacing invalid bytes.
        size_t end = i;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
        for (char16_t unit : ToUtf16(text.substr(i, end - i))) AppendEscapedUnit(out, unit);
        // The loop's own increment then lands on end, and moving the run start there keeps the raw
        // bytes out of the output.
        i = end - 1;
        plain = end;
    }
    out.append(text.substr(plain));
    out += '"';
}

}  // namespace Engine
