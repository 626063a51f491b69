/*
 * Expands composite format strings into text. FormatList copies literals and parses each item,
 * then AppendArg chooses a writer by the argument's kind. Most formatted numbers become a Decimal,
 * a digit string with a scale, which RoundAt rounds in base ten before AppendGeneral,
 * AppendStandard or AppendCustom lays it out. Plain integers, D and X skip that step, as do
 * non-finite values and floating values printed as shortest text. Writers append to a caller's
 * string, and bad input throws FormatError.
 */
#include "engine/Format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/Errors.h"
#include "engine/Text.h"

namespace Engine {
namespace {

[[noreturn]] void ThrowBadFormat() { throw FormatError("Input string was not in a correct format."); }
[[noreturn]] void ThrowBadNumberFormat() { throw FormatError("Unknown or unsupported number format."); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// A decimal value 0.d1d2d3... x 10^scale. Digits carry no trailing zeros; no
// digits means zero. Floating values keep their sign when they round to zero.
struct Decimal {
    std::string digits;
    // Position of the decimal point counted from the first digit: 1234.5 is "12345" with scale 4,
    // and 0.00123 is "123" with scale -2.
    int scale = 0;
    bool negative = false;
    bool floating = false;

    bool IsZero() const { return digits.empty(); }
    int Count() const { return static_cast<int>(digits.size()); }
    // Reads as '0' beyond either end, so layout code can ask for places that were trimmed or lie
    // before the first digit. 1200 is stored as "12" with scale 4, and places 2 and 3 still give
    // '0'.
    char DigitAt(int k) const { return k >= 0 && k < Count() ? digits[static_cast<size_t>(k)] : '0'; }
};

void TrimTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

Decimal IntegerDecimal(uint64_t magnitude, bool negative) {
    Decimal d;
    if (magnitude == 0) return d;
    d.negative = negative;
    // The largest 64-bit value has 20 digits, so this is enough.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    d.digits.assign(buffer, result.ptr);
    // The scale must be taken before trimming: 1200 has four digits, so scale 4, and only then
    // shrinks to "12".
    d.scale = d.Count();
    TrimTrailingZeros(d.digits);
    return d;
}

// Every digit of the binary value, so that rounding sees the exact value.
Decimal ExactDecimal(double value) {
    Decimal d;
    d.floating = true;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return d;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    // Exponent of the lowest set bit, found by reading the fraction as a 53-bit integer and
    // skipping its trailing zero bits. For 0.75 the exponent is 0 and the mantissa 3 * 2^51, so
    // the result is -2 and two decimals give the exact value.
    const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
    // A value m * 2^-k has exactly k digits after the point.
    const int fractionDigits = lowestBit < 0 ? -lowestBit : 0;
    // The largest double has 309 digits before the point; the extra 320 characters cover those and
    // the point itself.
    std::string buffer(static_cast<size_t>(fractionDigits) + 320, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, fractionDigits);
    const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    // Without a point, find returns npos, which min turns into the end of the text.
    const size_t point = std::min(text.find('.'), text.size());
    std::string_view integer = text.substr(0, point);
    const std::string_view fractionText = point < text.size() ? text.substr(point + 1) : std::string_view();
    // Drops the lone "0" that fixed notation puts before the point for values below one, leaving
    // the integer part empty and selecting the second branch below.
    integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
    if (!integer.empty()) {
        d.scale = static_cast<int>(integer.size());
        d.digits.assign(integer);
        d.digits.append(fractionText);
    } else {
        // The value is not zero and its integer part is empty, so a nonzero digit must exist here.
        // Each zero before it lowers the scale by one: 0.05 gets scale -1.
        const size_t zeros = fractionText.find_first_not_of('0');
        d.scale = -static_cast<int>(zeros);
        d.digits.assign(fractionText.substr(zeros));
    }
    TrimTrailingZeros(d.digits);
    return d;
}

// Keeps the first `position` digits, rounding half away from zero.
void RoundAt(Decimal& d, int position) {
    // The cut lies at least one whole place above the first digit, so the value is under a tenth
    // of the last kept unit and becomes zero. Position 0 is different: 0.6 rounded to a whole
    // number still looks at its '6' and becomes 1.
    if (position < 0) {
        d.digits.clear();
    } else if (position < d.Count()) {
        // Looking at the first dropped digit is enough for half away from zero: 2.5 at position 1
        // sees '5' and becomes 3.
        const bool up = d.digits[static_cast<size_t>(position)] >= '5';
        size_t kept = static_cast<size_t>(position);
        d.digits.resize(kept);
        if (up) {
            while (kept > 0 && d.digits[kept - 1] == '9') --kept;
            // Nines that overflow are cut off rather than set to '0', since trailing zeros are not
            // stored. "9996" at position 3 loses all three nines, becomes "1" and its scale grows
            // by one, which turns 9.996 into 10.
            d.digits.resize(kept);
            if (kept > 0) {
                ++d.digits[kept - 1];
            } else {
                d.digits.push_back('1');  // all nines carried over
                ++d.scale;
            }
        }
    }
    TrimTrailingZeros(d.digits);
    // Zero has one form, no digits and scale 0, which the layout code relies on. An integer also
    // loses its sign here, while a floating value keeps it.
    if (d.IsZero()) {
        d.scale = 0;
        if (!d.floating) d.negative = false;
    }
}

void AppendPadded(std::string& out, uint64_t value, int minDigits, int base, bool lower) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    const auto length = static_cast<int>(result.ptr - buffer);
    // A minimum of -1, meaning no precision was given, or one below the length adds nothing. The
    // sign is written by the caller and is not counted.
    if (minDigits > length) out.append(static_cast<size_t>(minDigits - length), '0');
    for (const char* p = buffer; p != result.ptr; ++p) out += lower ? *p : Upper(*p);
}

void AppendExponent(std::string& out, int exponent, int minDigits, bool positiveSign) {
    if (exponent < 0) {
        out += '-';
    } else if (positiveSign) {
        out += '+';
    }
    // Widened before negation because the lowest int has no positive counterpart in int.
    AppendPadded(out, static_cast<uint64_t>(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent), minDigits,
                 10, false);
}

// Integer part (grouped by three when asked) and `decimals` digits after the point.
void AppendFixed(std::string& out, const Decimal& d, int decimals, bool grouped) {
    // With no integer digits a single '0' is printed. The decimals then start at a negative index,
    // where DigitAt supplies the zeros: 0.05 with scale -1 reads places -1 and 0, giving "05".
    if (d.scale <= 0) {
        out += '0';
    } else {
        for (int k = 0; k < d.scale; ++k) {
            out += d.DigitAt(k);
            const int left = d.scale - 1 - k;
            // A comma follows a digit when a nonzero multiple of three digits remains: 1234567
            // gets one after the '1' and one after the '4'.
            if (grouped && left > 0 && left % 3 == 0) out += ',';
        }
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) out += d.DigitAt(d.scale + k);
    }
}

// G with a precision: that many significant digits, scientific when the
// exponent is at least the precision or below -4, no trailing zeros.
void AppendGeneral(std::string& out, Decimal d, int precision, char exponentLetter) {
    RoundAt(d, precision);
    // Tested after rounding, since a carry can raise the scale. The printed exponent is scale - 1,
    // so scale > precision means an exponent of at least the precision: 1234567 with G3 gives
    // "1.23E+06".
    const bool scientific = d.scale > precision || d.scale < -3;
    int position = scientific ? 1 : d.scale;
    if (d.negative) out += '-';
    int next = 0;
    if (position > 0) {
        for (; next < position; ++next) out += d.DigitAt(next);
    } else {
        out += '0';
    }
    // The point appears only if digits remain or zeros must come before them. For 0.00012 the
    // scale is -3, so three zeros are written and then "12". 1200 has used up its digits and gets
    // no point.
    if (next < d.Count() || position < 0) {
        out += '.';
        for (; position < 0; ++position) out += '0';
        out.append(d.digits, static_cast<size_t>(next));
    }
    if (scientific) {
        out += exponentLetter;
        AppendExponent(out, d.scale - 1, 2, true);
    }
}

struct Standard {
    char letter;
    int precision;  // -1 when not given
};

// A letter with optional digits is a standard format; anything else is custom.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty() || !((format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z'))) {
        return std::nullopt;
    }
    int precision = -1;
    for (size_t i = 1; i < format.size(); ++i) {
        // One non-digit after the letter makes the whole text a custom pattern: "E2" is standard,
        // "E+0" is custom.
        if (!IsDigit(format[i])) return std::nullopt;
        // The first digit replaces the -1 marker through max, so "F12" runs -1, 1, 12.
        precision = std::max(precision, 0) * 10 + (format[i] - '0');
        if (precision > 999) ThrowBadNumberFormat();  // keeps a typo from asking for megabytes
    }
    return Standard{format[0], precision};
}

// C, E, F, N and P, shared by integers and floating values.
void AppendStandard(std::string& out, Decimal d, Standard standard) {
    const int precision = standard.precision;
    switch (Upper(standard.letter)) {
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            // RoundAt counts digits from the first one, so the integer digits, d.scale, are added
            // to the wanted decimals. 12.345 with two decimals keeps 2 + 2 digits.
            RoundAt(d, d.scale + decimals);
            if (d.negative) out += '-';
            AppendFixed(out, d, decimals, Upper(standard.letter) == 'N');
            return;
        }
        case 'E': {
            const int decimals = precision < 0 ? 6 : precision;
            // One digit stands before the point, so decimals + 1 are kept: 1234.5 with E2 keeps
            // "123" and prints "1.23E+003".
            RoundAt(d, decimals + 1);
            if (d.negative) out += '-';
            out += d.DigitAt(0);
            if (decimals > 0) {
                out += '.';
                for (int k = 1; k <= decimals; ++k) out += d.DigitAt(k);
            }
            out += standard.letter;
            // Zero has scale 0, which would otherwise print an exponent of -1.
            AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, 3, true);
            return;
        }
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            // Multiplies by 100 by moving the point, so no precision is lost: 0.1234 goes from
            // scale 0 to 2 and prints "12.34 %".
            if (!d.IsZero()) d.scale += 2;
            RoundAt(d, d.scale + decimals);
            if (d.negative) out += '-';
            AppendFixed(out, d, decimals, true);
            out += " %";
            return;
        }
        case 'C': {
            // The invariant currency sign; negatives in parentheses.
            const int decimals = precision < 0 ? 2 : precision;
            RoundAt(d, d.scale + decimals);
            out += d.negative ? "(\xC2\xA4" : "\xC2\xA4";
            AppendFixed(out, d, decimals, true);
            if (d.negative) out += ')';
            return;
        }
        default:
            // An integer with an unknown letter ends here; AppendFloating rejects such letters
            // before calling.
            ThrowBadNumberFormat();
    }
}

// The sign takes three bytes in UTF-8, so the scanners must test for it before they read a single
// char, and step over all three.
constexpr std::string_view kPerMille = "\xE2\x80\xB0";

bool PerMilleAt(std::string_view format, size_t at) { return format.substr(at, kPerMille.size()) == kPerMille; }

// Start of section 0 (positive), 1 (negative) or 2 (zero); an absent or empty
// section falls back to the first.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            // Semicolons inside quotes or after a backslash are literal text and do not end a
            // section. Both passes of AppendCustom skip them by the same rule, so the three
            // scanners must stay in step.
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case ';':
                if (--section != 0) break;
                // In "0;;none" section 1 is empty and yields 0, the first section, while section 2
                // yields offset 3.
                return src < format.size() && format[src] != ';' ? src : 0;
            default:
                break;
        }
    }
    return 0;
}

// Custom patterns: 0 # . , % ‰ E0 E+0 E-0, quotes, '\' and ';' sections.
void AppendCustom(std::string& out, Decimal d, std::string_view format) {
    const size_t size = format.size();
    // Offset where the chosen section starts. Zero means the first section, which also decides at
    // the end whether a minus sign is written.
    size_t section = FindSection(format, d.IsZero() ? 2 : d.negative ? 1 : 0);
    int digitCount = 0;
    int decimalPos = 0;
    int firstDigit = 0;
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;
    // First pass over the section: count placeholders, find the point, scale, round.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        // Index of the first '0' placeholder, with INT_MAX meaning none. lastDigit is one past the
        // final '0'. Both count placeholders from the left until they are rebased after this loop.
        firstDigit = INT_MAX;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;
        size_t src = section;
        while (src < size) {
            if (PerMilleAt(format, src)) {
                scaleAdjust += 3;
                src += kPerMille.size();
                continue;
            }
            const char ch = format[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == INT_MAX) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // Between placeholders a comma groups; commas right before the
                    // point (or the end) divide by a thousand each.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            // A second comma at a new position shows that the earlier one stood
                            // between placeholders, so it groups. Only the latest run of commas is
                            // still a candidate for dividing.
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < size && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < size) ++src;
                    break;
                case 'E':
                case 'e':
                    // E counts as an exponent only with a zero right after it or after its sign;
                    // otherwise it is literal text. Zeros consumed here are not counted as
                    // placeholders.
                    if ((src < size && format[src] == '0') ||
                        (src + 1 < size && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
                        while (++src < size && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // The last commas touch the point, so each takes three off the scale. "0,," gives -6,
            // and 1234567 prints as "1".
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!d.IsZero()) {
            d.scale += scaleAdjust;
            // Keeps the integer digits plus one for each placeholder after the point. In
            // scientific form every placeholder is a significant digit, wherever the point is.
            RoundAt(d, scientific ? digitCount : d.scale + digitCount - decimalPos);
            if (d.IsZero()) {
                // Rounded to zero: the zero section, when there is one, takes over.
                const size_t zeroSection = FindSection(format, 2);
                // Scanning starts again because the other section has its own placeholders and
                // scaling. 0.001 with "0.0;-0.0;none" rounds to zero and prints "none". The value
                // is zero on the second round, so the loop ends there.
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!d.floating) d.negative = false;
            d.scale = 0;
        }
        break;
    }

    // Rebased to places around the point. "#00.0#" has the point after 3 placeholders, the first
    // '0' at index 1 and the last ending at 4, so this becomes 2, two forced integer digits, and
    // lastDigit becomes -1, one forced decimal.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // digPos: the place value of the next placeholder (1 = units, 0 = first decimal).
    int digPos = scientific ? decimalPos : std::max(d.scale, decimalPos);
    // adjust > 0: more integer digits than placeholders; < 0: fewer.
    int adjust = scientific ? 0 : d.scale - decimalPos;
    size_t next = 0;
    bool decimalWritten = false;
    // Built apart from out, since the sign goes before any literal text and depends on whether
    // something was printed.
    std::string body;
    const auto appendDigit = [&](char digit) {
        body += digit;
        // digPos is still the place of the digit just written, so the comma follows the thousands
        // digit (place 4), the millions digit (place 7) and so on.
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) body += ',';
    };
    size_t src = section;
    while (src < size) {
        if (PerMilleAt(format, src)) {
            body.append(kPerMille);
            src += kPerMille.size();
            continue;
        }
        char ch = format[src++];
        if (ch == ';') break;
        // Digits that have no placeholder of their own go out before the first placeholder or
        // point, after any leading literal. 12345 with "0-00" has two extra, so the first '0'
        // prints "123" and the result is "123-45".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            for (; adjust > 0; --adjust, --digPos) appendDigit(next < d.digits.size() ? d.digits[next++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = '\0';
                // The value has no digit at this place. '0' is printed from the first '0'
                // placeholder on, so 7 gives "007" with "000" but "7" with "##0". The same branch
                // supplies the zeros after the point in 0.05.
                if (adjust < 0) {
                    ++adjust;
                    if (digPos <= firstDigit) digit = '0';
                } else if (next < d.digits.size()) {
                    digit = d.digits[next++];
                } else if (digPos > lastDigit) {
                    // The digits have run out, so zeros continue only through the last '0'
                    // placeholder: 1.5 with "0.00#" prints "1.50".
                    digit = '0';
                }
                if (digit != '\0') appendDigit(digit);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs a forced decimal or a remaining digit, so 5 with "0.##" prints
                // "5". A second point in the pattern is ignored.
                if (lastDigit < 0 || (decimalPos < digitCount && next < d.digits.size())) {
                    body += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                body += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < size && format[src] != ch) body += format[src++];
                if (src < size) ++src;
                break;
            case '\\':
                if (src < size) body += format[src++];
                break;
            case 'E':
            case 'e': {
                // Copies the letter with its sign and zeros as they stand. This also applies to a
                // second exponent, because the flag is cleared after the first one is written.
                if (!scientific) {
                    body += ch;
                    if (src < size && (format[src] == '+' || format[src] == '-')) body += format[src++];
                    while (src < size && format[src] == '0') body += format[src++];
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (src < size && format[src] == '0') {
                    ++minDigits;
                } else if (src + 1 < size && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (!(src + 1 < size && format[src] == '-' && format[src + 1] == '0')) {
                    body += ch;
                    break;
                }
                while (++src < size && format[src] == '0') ++minDigits;
                body += ch;
                // The exponent makes up for the decimalPos digits placed before the point: 12345
                // with "0.00E+00" has scale 5 and one such digit, so it prints "1.23E+04".
                AppendExponent(body, d.IsZero() ? 0 : d.scale - decimalPos, std::min(minDigits, 10), positiveSign);
                scientific = false;
                break;
            }
            default:
                body += ch;
                break;
        }
    }
    // A negative value printed through a section of its own carries no sign.
    if (d.negative && section == 0 && (d.scale != 0 || !body.empty())) out += '-';
    out += body;
}

// Formats under which a named enumeration prints its name; under others, such as D or X, its
// number is used.
bool IsNameFormat(std::string_view format) {
    return format.empty() || format == "G" || format == "g" || format == "F" || format == "f";
}

void AppendInteger(std::string& out, const FormatArg& arg, std::string_view format) {
    const bool isSigned = arg.Kind() == FormatArgKind::Signed;
    const bool negative = isSigned && arg.SignedValue() < 0;
    // Negation is done on the unsigned type, since the lowest int64 has no positive counterpart;
    // its magnitude comes out as 2^63.
    const uint64_t magnitude = !isSigned ? arg.UnsignedValue()
                               : negative ? 0 - static_cast<uint64_t>(arg.SignedValue())
                                          : static_cast<uint64_t>(arg.SignedValue());
    const auto standard = ParseStandard(format);
    // A missing precision is -1, so <= 0 covers both "G" and "G0". These print every digit without
    // the rounding of AppendGeneral.
    if (format.empty() || (standard && (Upper(standard->letter) == 'R' ||
                                        (Upper(standard->letter) == 'G' && standard->precision <= 0)))) {
        if (negative) out += '-';
        AppendPadded(out, magnitude, 0, 10, false);
        return;
    }
    if (!standard) {
        AppendCustom(out, IntegerDecimal(magnitude, negative), format);
        return;
    }
    switch (Upper(standard->letter)) {
        case 'D':
            if (negative) out += '-';
            AppendPadded(out, magnitude, standard->precision, 10, false);
            return;
        case 'X': {
            // Two's complement in the value's own width.
            const uint64_t mask = arg.Bits() >= 64 ? ~uint64_t{0} : (uint64_t{1} << arg.Bits()) - 1;
            // A negative value is sign-extended to 64 bits, so the mask cuts it back: an int8 of
            // -2 with X4 leaves FE and prints "00FE". Width 64 has its own mask because shifting a
            // 64-bit value by 64 is undefined.
            const uint64_t bits = isSigned ? static_cast<uint64_t>(arg.SignedValue()) & mask : magnitude;
            AppendPadded(out, bits, standard->precision, 16, standard->letter == 'x');
            return;
        }
        case 'G':
            AppendGeneral(out, IntegerDecimal(magnitude, negative), standard->precision,
                          standard->letter == 'g' ? 'e' : 'E');
            return;
        default:
            AppendStandard(out, IntegerDecimal(magnitude, negative), *standard);
    }
}

void AppendFloating(std::string& out, const FormatArg& arg, std::string_view format) {
    const bool single = arg.Kind() == FormatArgKind::Float;
    const double value = arg.DoubleValue();
    const auto standard = ParseStandard(format);
    const char letter = standard ? Upper(standard->letter) : '\0';
    // Runs before the non-finite test, so D or X throws even for infinity or NaN.
    if (standard && std::string_view("CEFGNPR").find(letter) == std::string_view::npos) ThrowBadNumberFormat();
    // Non-finite values must leave here, since ExactDecimal expects a number with digits.
    if (!std::isfinite(value) || format.empty() || letter == 'R' || (letter == 'G' && standard->precision <= 0)) {
        out += single ? FloatToText(static_cast<float>(value)) : DoubleToText(value);
        return;
    }
    Decimal d = ExactDecimal(value);
    // The early rounding can change the result. The double nearest 1.005 lies slightly below it,
    // so F2 prints "1.00", while "0.00" first sees 1.005 at 15 digits and prints "1.01".
    if (!standard) {
        // Custom patterns see the value at its type's customary precision first.
        RoundAt(d, single ? 7 : 15);
        AppendCustom(out, std::move(d), format);
    } else if (letter == 'G') {
        AppendGeneral(out, std::move(d), standard->precision, standard->letter == 'g' ? 'e' : 'E');
    } else {
        AppendStandard(out, std::move(d), *standard);
    }
}

void AppendArg(std::string& out, const FormatArg& arg, std::string_view format) {
    switch (arg.Kind()) {
        case FormatArgKind::Null:
            return;
        case FormatArgKind::Bool:
            out += arg.BoolValue() ? "True" : "False";
            return;
        case FormatArgKind::Text:
            out += arg.Text();
            return;
        case FormatArgKind::Signed:
        case FormatArgKind::Unsigned:
            if (arg.HasName() && IsNameFormat(format)) {
                out += arg.Text();
            } else {
                AppendInteger(out, arg, format);
            }
            return;
        case FormatArgKind::Float:
        case FormatArgKind::Double:
            AppendFloating(out, arg, format);
            return;
    }
}

// Index and alignment stop below a million, which no real text comes near.
size_t ParseItemNumber(std::string_view format, size_t& pos) {
    // At least one digit is required, so "{}" and "{ 0}" throw. On return pos stands just past the
    // number.
    if (pos >= format.size() || !IsDigit(format[pos])) ThrowBadFormat();
    size_t value = 0;
    do {
        value = value * 10 + static_cast<size_t>(format[pos++] - '0');
        if (value >= 1000000) ThrowBadFormat();
    } while (pos < format.size() && IsDigit(format[pos]));
    return value;
}

void SkipSpaces(std::string_view format, size_t& pos) {
    while (pos < format.size() && format[pos] == ' ') ++pos;
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    const size_t size = format.size();
    size_t pos = 0;
    while (pos < size) {
        const size_t brace = std::min(format.find_first_of("{}", pos), size);
        out.append(format.substr(pos, brace - pos));
        pos = brace;
        if (pos == size) break;
        const bool open = format[pos] == '{';
        // Doubled braces are tested before an item is opened, so "{{0}}" prints "{0}". Past this
        // test a closing brace stands alone and is an error.
        if (pos + 1 < size && format[pos + 1] == format[pos]) {
            out += format[pos];
            pos += 2;
            continue;
        }
        if (!open) ThrowBadFormat();
        ++pos;
        const size_t index = ParseItemNumber(format, pos);
        SkipSpaces(format, pos);
        size_t width = 0;
        bool leftAlign = false;
        if (pos < size && format[pos] == ',') {
            ++pos;
            SkipSpaces(format, pos);
            if (pos < size && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            width = ParseItemNumber(format, pos);
            SkipSpaces(format, pos);
        }
        std::string_view itemFormat;
        if (pos < size && format[pos] == ':') {
            const size_t start = ++pos;
            // The item format runs to the next closing brace, so commas and colons may appear in
            // it, as in "{0:#,##0}", but braces may not, even when doubled.
            while (pos < size && format[pos] != '}') {
                if (format[pos] == '{') ThrowBadFormat();
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        }
        if (pos >= size || format[pos] != '}') ThrowBadFormat();
        ++pos;
        if (index >= args.size()) {
            throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size of "
                              "the argument list.");
        }
        // Without an alignment the argument goes straight into the result; otherwise it needs its
        // own string, because its length must be known before left padding.
        if (width == 0) {
            AppendArg(out, args[index], itemFormat);
            continue;
        }
        std::string text;
        AppendArg(text, args[index], itemFormat);
        const size_t length = Utf16Length(text);
        // Text longer than the width is kept whole, and the test keeps the unsigned subtraction
        // from wrapping.
        const size_t padding = width > length ? width - length : 0;
        if (!leftAlign) out.append(padding, ' ');
        out += text;
        if (leftAlign) out.append(padding, ' ');
    }
    return out;
}

std::string Format(std::string_view format, const FormatArgs& args) { return FormatList(format, args.items); }

}  // namespace Engine
