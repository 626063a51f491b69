/*
 * Turns JSON values from a scene into typed fields of components. Registering a type stores one
 * reader per described field; the reader casts the component to its real type and hands the value
 * to the FieldCodec chosen by the field's C++ type. Scene-building code can find a type by name,
 * add it to an object and run its readers, with a FieldContext to resolve object paths. A value of
 * the wrong kind comes back as error text, so the caller decides how to report it.
 */
#pragma once
// Component types by name, with the fields a scene file may set. Types register
// once per process, usually from their own .cpp:
//
//   void UIAotMsgBox::DescribeType(Engine::ComponentType<UIAotMsgBox>& type) {
//       type.Field("_content", &UIAotMsgBox::_content).Field("_txtTitle", &UIAotMsgBox::_txtTitle);
//   }
//   KOVRA_REGISTER_COMPONENT(UIAotMsgBox, "UIAotMsgBox");
//
// Field kinds: bool, integers, floats, text, enumerations (as integers), colours
// ([r,g,b,a] or {"r":..}), vectors ([x,y,...]), lists of these, a reference to an
// object {"object": path} or to a component on it {"object": path, "component": type}.
// Other kinds specialise FieldCodec<T>.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Vector.h"

namespace Engine {

class ComponentTypeInfo;

// What a field reader may look up while a scene is built.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // An empty result means there is no such object; ReadObjectReference turns it into an error
    // that quotes the path.
    virtual Ref<SceneObject> FindObject(std::string_view path) const = 0;
};

// Left undefined on purpose: describing a field of an unsupported kind fails to compile instead of
// failing when a scene loads. Enable lets a specialisation cover a whole family of types through a
// trait.
template <class T, class Enable = void>
struct FieldCodec;  // Read(const Json&, T&, const FieldContext&) -> error text, empty when fine

namespace detail {
std::string ReadObjectReference(const Json& value, const FieldContext& context, Ref<SceneObject>& out,
                                std::string* componentType);
std::shared_ptr<Component> FindComponentByType(SceneObject& object, std::string_view typeName);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static std::string Read(const Json& v, bool& out, const FieldContext&) {
        // Numbers are not taken as flags, so 0 and 1 are errors.
        if (!v.is_boolean()) return "expects a flag";
        out = v.get<bool>();
        return {};
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Read(const Json& v, T& out, const FieldContext&) {
        if (!v.is_number_integer()) return "expects an integer";
        // The JSON library stores unsigned and signed integers apart. Comparing as uint64_t keeps
        // values above the int64_t maximum from turning negative: for uint8_t, 255 passes and 256
        // is refused.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return "integer out of range";
            out = static_cast<T>(u);
            return {};
        }
        const auto i = v.get<int64_t>();
        // For an unsigned T the minimum is 0, so this refuses negative numbers. The i > 0 guard is
        // needed because -1 cast to uint64_t would be huge and fail the upper test, although it
        // fits a signed T.
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
            return "integer out of range";
        out = static_cast<T>(i);
        return {};
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Read(const Json& v, T& out, const FieldContext&) {
        // Whole numbers pass too, so 1 is as good as 1.0.
        if (!v.is_number()) return "expects a number";
        out = v.get<T>();
        return {};
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string Read(const Json& v, T& out, const FieldContext&) {
        if (!v.is_number_integer()) return "expects an enumeration value (integer)";
        out = static_cast<T>(v.get<std::underlying_type_t<T>>());
        return {};
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Read(const Json& v, std::string& out, const FieldContext&) {
        if (!v.is_string()) return "expects a text";
        out = v.get<std::string>();
        return {};
    }
};

// Keeps "no text" apart from "empty text": null resets the optional, while "" stores an empty
// string.
template <>
struct FieldCodec<std::optional<std::string>> {
    static std::string Read(const Json& v, std::optional<std::string>& out, const FieldContext&) {
        if (v.is_null()) {
            out.reset();
            return {};
        }
        if (!v.is_string()) return "expects a text or null";
        out = v.get<std::string>();
        return {};
    }
};

namespace detail {
std::string ReadFloats(const Json& v, float* out, size_t count, const char* const* names, size_t minimum);
}

template <>
struct FieldCodec<Color> {
    static std::string Read(const Json& v, Color& out, const FieldContext&) {
        static const char* const names[] = {"r", "g", "b", "a"};
        // Alpha starts at 1, not at the field's current value, so [0.2, 0.4, 0.6] is opaque even
        // where the field was transparent. The local array also leaves the field unchanged when
        // reading fails partway.
        float c[4] = {out.r, out.g, out.b, 1.0f};
        auto error = detail::ReadFloats(v, c, 4, names, 3);
        if (error.empty()) out = Color(c[0], c[1], c[2], c[3]);
        return error;
    }
};

template <>
struct FieldCodec<Vector2> {
    static std::string Read(const Json& v, Vector2& out, const FieldContext&) {
        static const char* const names[] = {"x", "y"};
        // The components are written as an array that starts at x, so Vector2 must keep x and y as
        // adjacent floats in this order. The same holds for the larger vectors below.
        return detail::ReadFloats(v, &out.x, 2, names, 2);
    }
};
template <>
struct FieldCodec<Vector3> {
    static std::string Read(const Json& v, Vector3& out, const FieldContext&) {
        static const char* const names[] = {"x", "y", "z"};
        return detail::ReadFloats(v, &out.x, 3, names, 3);
    }
};
template <>
struct FieldCodec<Vector4> {
    static std::string Read(const Json& v, Vector4& out, const FieldContext&) {
        static const char* const names[] = {"x", "y", "z", "w"};
        return detail::ReadFloats(v, &out.x, 4, names, 4);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Read(const Json& v, std::vector<T>& out, const FieldContext& context) {
        if (!v.is_array()) return "expects a list";
        // Items are read into a separate list, so an error leaves the field's old list whole. Item
        // errors nest: a bad third entry gives "item 2 expects an integer". T must be
        // default-constructible.
        std::vector<T> items(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            auto error = FieldCodec<T>::Read(v[i], items[i], context);
            if (!error.empty()) return "item " + std::to_string(i) + " " + error;
        }
        out = std::move(items);
        return {};
    }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string Read(const Json& v, Ref<SceneObject>& out, const FieldContext& context) {
        // The null argument makes a "component" key an error for plain object fields.
        return detail::ReadObjectReference(v, context, out, nullptr);
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string Read(const Json& v, Ref<T>& out, const FieldContext& context) {
        // Null has to be handled before the lookup: ReadObjectReference would report success with
        // an empty object, which is dereferenced below.
        if (v.is_null()) {
            out = {};
            return {};
        }
        Ref<SceneObject> object;
        std::string typeName;
        auto error = detail::ReadObjectReference(v, context, object, &typeName);
        if (!error.empty()) return error;
        // Without a type name, the object's own lookup for T decides. With one, the registry finds
        // the component and the cast checks that it fits the field, so naming an unrelated type
        // ends in the "finds no" error. The name may be that of a type derived from T.
        std::shared_ptr<T> typed = typeName.empty()
                                       ? object->Get<T>().Shared()
                                       : std::dynamic_pointer_cast<T>(detail::FindComponentByType(*object, typeName));
        if (!typed)
            return "finds no " + (typeName.empty() ? std::string("suitable component") : "\"" + typeName + "\"") +
                   " on \"" + object->Path() + "\"";
        out = Ref<T>(typed);
        return {};
    }
};

// A field with its C++ type hidden behind a function, so fields of different kinds share one list.
struct FieldInfo {
    std::string name;
    std::function<std::string(Component&, const Json&, const FieldContext&)> read;
};

// The view of a component type that needs no template parameter. adder_ and isInstance_ start
// empty and are set by the ComponentType constructor; calling them before that throws
// std::bad_function_call.
class ComponentTypeInfo {
public:
    ComponentTypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    // Adds a new component of this type to the object (woken per the usual rules).
    Ref<Component> AddTo(SceneObject& object) const { return adder_(object); }
    bool IsInstance(const Component& c) const { return isInstance_(c); }

protected:
    std::string name_;
    std::type_index type_;
    std::vector<FieldInfo> fields_;
    std::function<Ref<Component>(SceneObject&)> adder_;
    std::function<bool(const Component&)> isInstance_;
};

template <class T>
class ComponentType : public ComponentTypeInfo {
public:
    explicit ComponentType(std::string name) : ComponentTypeInfo(std::move(name), typeid(T)) {
        adder_ = [](SceneObject& o) -> Ref<Component> { return o.Add<T>(); };
        // The dynamic cast also accepts types derived from T, which FindComponentByType relies on.
        isInstance_ = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }

    // Owner is deduced apart from T because a pointer to an inherited member has the base class in
    // its type. This lets a type describe fields it inherits.
    template <class F, class Owner>
        requires std::is_base_of_v<Owner, T>
    ComponentType& Field(std::string name, F Owner::*member) {
        fields_.push_back({std::move(name), [member](Component& c, const Json& v, const FieldContext& context) {
                               // The cast to T is unchecked, so a reader may only be given a
                               // component for which IsInstance holds.
                               return FieldCodec<F>::Read(v, static_cast<T&>(c).*member, context);
                           }});
        return *this;
    }
};

class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    template <class T>
    ComponentType<T>& Register(std::string name) {
        auto type = std::make_unique<ComponentType<T>>(name);
        auto& ref = *type;
        // DescribeType is optional; a type without one registers with no fields. It must be
        // accessible from here, since the test is also false for a private one. Running it before
        // Insert means a lookup never meets a half-described type.
        if constexpr (requires { T::DescribeType(ref); }) T::DescribeType(ref);
        Insert(std::move(type));
        return ref;
    }

    const ComponentTypeInfo* Find(std::string_view name) const;
    const ComponentTypeInfo* Find(std::type_index type) const;

private:
    void Insert(std::unique_ptr<ComponentTypeInfo> type);
    // Owns the descriptions. std::less<> allows lookup by string_view without building a
    // std::string.
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> byName_;
    // Points at descriptions owned by byName_, so an entry there must not be removed on its own.
    std::map<std::type_index, ComponentTypeInfo*> byType_;
};

}  // namespace Engine

#define KOVRA_REGISTRATION_CAT2(a, b) a##b
#define KOVRA_REGISTRATION_CAT(a, b) KOVRA_REGISTRATION_CAT2(a, b)
// Registers a component type under a name when the library holding it loads.
#define KOVRA_REGISTER_COMPONENT(Type, Name)                                                   \
    namespace {                                                                                \
    [[maybe_unused]] const bool KOVRA_REGISTRATION_CAT(kovraRegistered_, __LINE__) =           \
        (::Engine::ComponentRegistry::Global().Register<Type>(Name), true);                    \
    }
