#pragma once
// Composite formatting, invariant culture: Format("{0} {1,-8} {2:X2}", a, b, c).
//
// An item is {index[,alignment][:format]}; "{{" and "}}" are literal braces.
// Alignment pads with spaces to that many 16-bit units: positive right-aligns,
// negative left-aligns. A lone brace, a malformed item or an index out of range
// throws FormatError.
//
// Numbers take the standard formats C, D, E, F, G, N, P, R and X (letter plus
// optional precision) or custom patterns of 0 # . , % ‰ E0 with quotes, '\' and
// ';' sections. Rounding is half away from zero on the exact binary value,
// except that custom patterns first round a double to 15 and a float to 7
// significant digits; a negative floating value that rounds to zero keeps its
// sign ("-0.00"). An unknown letter, D or X on a floating value, or a precision
// above 999 throws FormatError. Without a format a float or double prints its
// shortest round-trip text (see DoubleToText). Flags print True/False, absent
// values as empty text, and a format string on text, a flag or an absent value
// is ignored.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

enum class FormatArgKind : uint8_t { Null, Bool, Signed, Unsigned, Float, Double, Text };

namespace FormatDetail {
template <class T>
concept Character = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
                    std::same_as<T, char16_t> || std::same_as<T, char32_t>;
template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !Character<T>;
// Found by argument-dependent lookup beside the enumeration.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string_view>;
};
}  // namespace FormatDetail

// One value to format. Integers remember their signedness and width, so that
// X prints a negative value in its own width (int32 -1 is "FFFFFFFF").
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(std::nullopt_t) {}
    FormatArg(bool value) : kind_(FormatArgKind::Bool), bool_(value) {}
    template <FormatDetail::Integer T>
    FormatArg(T value) : bits_(static_cast<uint8_t>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = FormatArgKind::Signed;
            signed_ = value;
        } else {
            kind_ = FormatArgKind::Unsigned;
            unsigned_ = value;
        }
    }
    // A character is neither a number nor a text here; convert it explicitly.
    template <FormatDetail::Character T>
    FormatArg(T) = delete;
    // Any other pointer would otherwise print as a flag.
    template <class T>
        requires(!FormatDetail::Character<std::remove_cv_t<T>>)
    FormatArg(T*) = delete;
    FormatArg(float value) : kind_(FormatArgKind::Float), double_(value) {}
    FormatArg(double value) : kind_(FormatArgKind::Double), double_(value) {}
    FormatArg(const char* text) {
        if (text) SetText(text);
    }
    FormatArg(std::string text) { SetText(std::move(text)); }
    FormatArg(std::string_view text) { SetText(std::string(text)); }
    // Absent is null.
    template <class T>
    FormatArg(const std::optional<T>& value) {
        if (value) *this = FormatArg(*value);
    }
    // An enumeration prints its name when EnumName(e) gives a non-empty one
    // (numeric formats such as D still print the number), else its number.
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E value) : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {
        if constexpr (FormatDetail::NamedEnum<E>) {
            const auto& name = EnumName(value);
            if constexpr (std::is_pointer_v<std::decay_t<decltype(name)>>) {
                if (name) text_ = name;
            } else {
                text_ = std::string(std::string_view(name));
            }
            named_ = !text_.empty();
        }
    }

    FormatArgKind Kind() const { return kind_; }
    bool BoolValue() const { return bool_; }
    int64_t SignedValue() const { return signed_; }
    uint64_t UnsignedValue() const { return unsigned_; }
    double DoubleValue() const { return double_; }  // a float widened exactly
    // 8, 16, 32 or 64 for integers.
    int Bits() const { return bits_; }
    // Text, or an enumeration's name.
    const std::string& Text() const { return text_; }
    bool HasName() const { return named_; }

private:
    void SetText(std::string text) {
        kind_ = FormatArgKind::Text;
        text_ = std::move(text);
    }

    FormatArgKind kind_ = FormatArgKind::Null;
    bool bool_ = false;
    bool named_ = false;
    uint8_t bits_ = 0;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double double_ = 0;
    std::string text_;
};

// An argument list as one value, so that a plain message and a format with
// arguments never pick each other's overload.
struct FormatArgs {
    std::vector<FormatArg> items;
    FormatArgs() = default;
    FormatArgs(std::initializer_list<FormatArg> list) : items(list) {}
};

std::string FormatList(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, const FormatArgs& args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatList(format, list);
}

}  // namespace Engine
