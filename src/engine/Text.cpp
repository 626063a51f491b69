/*
 * Converts text between UTF-8, UTF-16, Base64, numbers and UUIDs without depending on the locale.
 * The Unicode functions share one decoder that replaces malformed bytes and advances by at least
 * one byte, so their loops end on any input. Number parsing checks the syntax by hand before
 * std::from_chars sees it, and number printing rearranges the shortest digits from std::to_chars.
 * The public functions at the end are mostly thin wrappers over the templates in the unnamed
 * namespace.
 */
#include "engine/Text.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/Errors.h"
#include "engine/Random.h"

namespace Engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Result of one decoding step. When `valid` is false, codePoint is U+FFFD and length covers just
// the bytes to skip. Check the flag, not the code point, to detect damage, since U+FFFD can also
// be validly encoded in the text.
struct Decoded {
    char32_t codePoint;
    size_t length;  // bytes consumed
    bool valid;
};

// One code point at `at`; an invalid sequence yields U+FFFD for its maximal
// subpart, so a truncated sequence costs one replacement and the byte that
// broke it is read again.
Decoded DecodeAt(std::string_view s, size_t at) {
    // char may be signed; without the cast a lead byte such as 0xC3 could compare as negative and
    // pass for ASCII.
    const auto lead = static_cast<uint8_t>(s[at]);
    if (lead < 0x80) return {lead, 1, true};
    size_t trail = 0;
    // Allowed range of the next trail byte. Some leads narrow it for the first trail byte, which
    // is enough to refuse overlong forms, surrogates and values above U+10FFFF.
    uint8_t lower = 0x80;
    uint8_t upper = 0xBF;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) lower = 0xA0;  // overlong
        if (lead == 0xED) upper = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3;
        codePoint = lead & 0x07;
        if (lead == 0xF0) lower = 0x90;  // overlong
        if (lead == 0xF4) upper = 0x8F;  // above U+10FFFF
    } else {
        // A stray trail byte, 0xC0, 0xC1 or anything above 0xF4 cannot start a sequence and costs
        // one byte.
        return {kReplacement, 1, false};
    }
    for (size_t n = 1; n <= trail; ++n) {
        // n equals the bytes accepted so far, lead included. For E2 82 41 the check fails at n =
        // 2, so two bytes become one replacement and 41 is decoded next as "A".
        if (at + n >= s.size()) return {kReplacement, n, false};
        const auto next = static_cast<uint8_t>(s[at + n]);
        if (next < lower || next > upper) return {kReplacement, n, false};
        // The narrowed range applies to the first trail byte alone.
        lower = 0x80;
        upper = 0xBF;
        // Each trail byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {codePoint, trail + 1, true};
}

// Splits the value into six-bit groups behind a lead byte that tells the length; U+FFFD becomes EF
// BF BD. It does not check its argument, so callers must pass no surrogate and nothing above
// U+10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 units needed: code points above U+FFFF take a surrogate pair.
size_t UnitsOf(char32_t c) { return c > 0xFFFF ? 2 : 1; }

bool IsUnicodeWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The white space that number parsing skips.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a view into the caller's buffer; text of nothing but white space comes back empty.
std::string_view TrimNumberSpace(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class ParseResult { Ok, Bad, Overflow };

template <class T>
ParseResult ParseInteger(std::string_view text, T& out) {
    // Cleared first, so the caller finds 0 after any failure.
    out = 0;
    std::string_view s = TrimNumberSpace(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars would stop at the first non-digit and still succeed on "12x". With all characters
    // known to be digits, its one remaining failure is a number beyond 64 bits, hence Overflow
    // below.
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) return ParseResult::Bad;
    uint64_t magnitude = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), magnitude).ec != std::errc()) return ParseResult::Overflow;
    const auto max = static_cast<uint64_t>(std::numeric_limits<T>::max());
    // The negative side reaches one further. For int32_t "-2147483648" has magnitude max + 1 and
    // passes, while "2147483648" overflows.
    if (magnitude > (negative ? max + 1 : max)) return ParseResult::Overflow;
    // Modular negation keeps the minimum value representable.
    out = static_cast<T>(negative ? 0 - magnitude : magnitude);
    return ParseResult::Ok;
}

// Maps the three outcomes to exceptions: missing text, bad syntax and overflow each have their own
// type. Both callers use 32 or 64 bits, which is why the size can choose the message.
template <class T>
T ParseIntegerOrThrow(const std::optional<std::string>& text) {
    if (!text) throw ArgumentNullError("Value cannot be null. (Parameter 's')");
    T value = 0;
    switch (ParseInteger(*text, value)) {
        case ParseResult::Ok:
            return value;
        case ParseResult::Bad:
            throw FormatError("The input string '" + *text + "' was not in a correct format.");
        case ParseResult::Overflow:
            break;
    }
    throw OverflowError(sizeof(T) == 4 ? "Value was either too large or too small for an Int32."
                                       : "Value was either too large or too small for an Int64.");
}

// Folds ASCII letters only, which is enough for the fixed words it is compared with.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

// Rough decimal exponent of a syntactically valid number, enough to tell an
// overflow from an underflow when from_chars reports one.
bool MagnitudeAboveOne(std::string_view body) {
    // Power of ten of the first non-zero digit: "123.4" gives 2. For fractions it is one too high
    // ("0.05" gives -1), which does no harm because values out of range lie dozens of powers away
    // from one.
    int64_t position = 0;
    bool seenPoint = false;
    bool found = false;
    size_t i = 0;
    for (; i < body.size() && body[i] != 'e' && body[i] != 'E'; ++i) {
        if (body[i] == '.') {
            seenPoint = true;
        } else if (!found && body[i] != '0') {
            found = true;
        } else if (!found && seenPoint) {
            --position;
        } else if (found && !seenPoint) {
            ++position;
        }
    }
    int64_t exponent = 0;
    if (i < body.size()) {
        ++i;
        bool negative = false;
        // Indexing is in bounds because ParseReal has already insisted on a digit after the "e".
        if (body[i] == '+' || body[i] == '-') negative = body[i++] == '-';
        // The cap keeps a very long exponent from overflowing the sum.
        for (; i < body.size(); ++i) exponent = std::min<int64_t>(exponent * 10 + (body[i] - '0'), 1000000000);
        if (negative) exponent = -exponent;
    }
    return position + exponent >= 0;
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
    std::string_view s = TrimNumberSpace(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        // The sign is taken off here because from_chars refuses a leading "+"; it is put back at
        // the end.
        s.remove_prefix(1);
    }
    if (EqualsIgnoreCase(s, "Infinity")) {
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (EqualsIgnoreCase(s, "NaN")) return std::numeric_limits<T>::quiet_NaN();
    // from_chars alone would also take "inf", hexadecimal and "nan(...)".
    size_t i = 0;
    size_t digits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) ++digits;
    }
    // Digits on either side of the point will do: ".5" and "5." pass, "." does not.
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponentDigits = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i) ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    T value{};
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars leaves the value unset when it is out of range, so the result is picked here:
    // "1e999" becomes infinity and "1e-999" becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
        value = MagnitudeAboveOne(s) ? std::numeric_limits<T>::infinity() : T(0);
    } else if (result.ec != std::errc() || result.ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    // Negating last also gives "-0" its negative zero.
    return negative ? -value : value;
}

// Lays out shortest round-trip digits the way the formatter prints by default.
template <class T>
std::string ShortestText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Negative zero equals zero, so the sign has to be read from its bit.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    // text is "[-]d[.ddd]e(+|-)dd"
    const size_t e = text.find('e');
    // Collects the digits without sign and point: -1.25e+01 gives "125" with exponent 1, and the
    // layout below needs just these two and the sign.
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (IsDigit(c)) digits += c;
    }
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    // from_chars accepts a leading "-" but not a "+".
    if (expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    std::string out = value < 0 ? "-" : "";
    // Exponents from -5 to 14 print in plain notation: 0.00001 stays as it is, 0.000001 becomes
    // "1E-06" and 1e15 becomes "1E+15".
    if (exponent < -5 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0.";
        // Zeros between the point and the first digit: 0.05 has exponent -2 and needs one.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // Digits before the point. 1200 has digits "12" and exponent 3, so two zeros are added;
        // 12.5 has "125" and exponent 1, so the point goes after "12".
        const auto integerDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits);
            out += '.';
            out.append(digits, integerDigits);
        }
    }
    return out;
}

// Six-bit value of a character of the standard alphabet. "=" gives -1 too, so padding anywhere but
// at the end is refused by the decoder.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

// Counts units without building the string; each malformed sequence counts as one, the same as
// ToUtf16 would produce.
size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const Decoded d = DecodeAt(utf8, i);
        units += UnitsOf(d.codePoint);
        i += d.length;
    }
    return units;
}

std::string Utf16Slice(std::string_view utf8, size_t start, size_t count) {
    if (count == 0) return {};
    // Saturates instead of wrapping, so a huge count means "to the end".
    const size_t end = count > std::numeric_limits<size_t>::max() - start ? std::numeric_limits<size_t>::max()
                                                                             : start + count;
    std::string out;
    size_t position = 0;
    for (size_t i = 0; i < utf8.size() && position < end;) {
        const Decoded d = DecodeAt(utf8, i);
        const size_t next = position + UnitsOf(d.codePoint);
        // Characters wholly before the start are skipped. In "a", U+1F600, "b" the middle one
        // covers units 1 and 2; a slice from 2 with count 2 cuts it in half and returns U+FFFD and
        // "b".
        if (next > start) {
            if (position >= start && next <= end) {
                if (d.valid) {
                    out.append(utf8.substr(i, d.length));
                } else {
                    AppendUtf8(out, kReplacement);
                }
            } else {
                AppendUtf8(out, kReplacement);  // one half of a pair
            }
        }
        position = next;
        i += d.length;
    }
    return out;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // No byte yields more than one unit (four bytes make a pair at most), so this reservation is
    // enough.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const Decoded d = DecodeAt(utf8, i);
        if (d.codePoint > 0xFFFF) {
            // U+1F600 leaves 0xF600: the upper ten bits give D83D, the lower ten DE00.
            const char32_t v = d.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(d.codePoint);
        }
        i += d.length;
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // A high surrogate counts only with a low one right after it; the bound is tested before
        // the next unit is read. A half on its own becomes U+FFFD, since UTF-8 cannot carry
        // surrogates.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const Decoded d = DecodeAt(bytes, i);
        if (!d.valid) return false;
        i += d.length;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    for (size_t i = 0; i < bytes.size();) {
        const Decoded d = DecodeAt(bytes, i);
        if (d.valid) {
            out.append(bytes.substr(i, d.length));
        } else {
            AppendUtf8(out, kReplacement);
        }
        i += d.length;
    }
    return out;
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    // Four characters for each started group of three bytes: 5 bytes give (5 + 2) / 3 * 4 = 8.
    // Empty input gives an empty string and skips the loop.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    // The encoder takes an int length; whole groups of three keep chunks seamless.
    // It also writes a terminator, which lands on the string's own at the end.
    constexpr size_t kChunk = 3 * (1 << 20);
    size_t written = 0;
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
        const size_t n = std::min(kChunk, bytes.size() - at);
        written += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                                       bytes.data() + at, static_cast<int>(n)));
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    // Also guarantees that non-empty text has at least four characters, so looking at the last two
    // is in bounds.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        // Padding shortens the last group alone. "TQ==" has two significant characters, 19 and 16,
        // which make the group 0x4D0000 and so the single byte 0x4D.
        const size_t significant = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            int v = 0;
            if (k < significant) {
                v = Base64Value(text[at + k]);
                if (v < 0) return std::nullopt;
            }
            group = (group << 6) | static_cast<uint32_t>(v);
        }
        out.push_back(static_cast<uint8_t>(group >> 16));
        if (significant > 2) out.push_back(static_cast<uint8_t>(group >> 8));
        if (significant > 3) out.push_back(static_cast<uint8_t>(group));
    }
    return out;
}

// Takes two 64-bit draws from the source and lays them out by shifting, lowest byte first, so
// equal draws give the same text whatever the machine's byte order.
std::string NewUuid(RandomSource& random) {
    std::array<uint8_t, 16> bytes{};
    for (size_t half = 0; half < 2; ++half) {
        const uint64_t bits = random.Next64();
        for (size_t k = 0; k < 8; ++k) bytes[half * 8 + k] = static_cast<uint8_t>(bits >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    constexpr std::string_view hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t k = 0; k < bytes.size(); ++k) {
        // Dashes before these bytes give groups of 8-4-4-4-12 digits, 36 characters in all.
        if (k == 4 || k == 6 || k == 8 || k == 10) out += '-';
        out += hex[bytes[k] >> 4];
        out += hex[bytes[k] & 0x0F];
    }
    return out;
}

int32_t ParseInt32(const std::optional<std::string>& text) { return ParseIntegerOrThrow<int32_t>(text); }

int64_t ParseInt64(const std::optional<std::string>& text) { return ParseIntegerOrThrow<int64_t>(text); }

bool TryParseInt32(std::string_view text, int32_t& out) { return ParseInteger(text, out) == ParseResult::Ok; }

// Empty means the text is not a number; one too large for the type still comes back as an
// infinity.
std::optional<float> ParseFloatInvariant(std::string_view text) { return ParseReal<float>(text); }

std::optional<double> ParseDoubleInvariant(std::string_view text) { return ParseReal<double>(text); }

std::string FloatToText(float value) { return ShortestText(value); }

std::string DoubleToText(double value) { return ShortestText(value); }

bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

bool IsNullOrWhiteSpace(const std::optional<std::string>& text) {
    if (!text) return true;
    for (size_t i = 0; i < text->size();) {
        const Decoded d = DecodeAt(*text, i);
        // Malformed bytes count as visible content, so such text is not blank.
        if (!d.valid || !IsUnicodeWhiteSpace(d.codePoint)) return false;
        i += d.length;
    }
    return true;
}

std::string OrEmpty(const std::optional<std::string>& text) { return text ? *text : std::string(); }

// Text after the last "/": "a/b" gives "b", "a/" gives an empty string, and a path without a slash
// comes back whole.
std::string FileNamePart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Drops the fraction toward zero (-3.7 gives -3). The limits are tested first because casting a
// NaN or an out-of-range double is undefined; here they give 0 and the nearest limit.
int32_t TruncToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace Engine
