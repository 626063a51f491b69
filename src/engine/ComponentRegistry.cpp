/*
 * Keeps the process-wide table of component types and does the part of field reading that needs no
 * templates. Types are found by registered name or by C++ type. The readers answer with error
 * text, empty on success, which the field codecs pass on or extend.
 */
#include "engine/ComponentRegistry.h"

#include <cstdio>

namespace Engine {

ComponentRegistry& ComponentRegistry::Global() {
    // Built on first use, so registrations running during static initialisation find it ready
    // whatever the order of the source files.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Insert(std::unique_ptr<ComponentTypeInfo> type) {
    if (auto it = byName_.find(type->Name()); it != byName_.end()) {
        // The first registration wins; a second one is a packaging mistake, not fatal.
        if (it->second->Type() != type->Type())
            std::fprintf(stderr, "[error] component type name \"%s\" registered twice\n", type->Name().c_str());
        return;
    }
    // Must come before the next line, which moves the pointer away. If one C++ type registers
    // under two names, this index keeps the first while both names stay findable.
    byType_.emplace(type->Type(), type.get());
    byName_.emplace(type->Name(), std::move(type));
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const FieldInfo* ComponentTypeInfo::FindField(std::string_view name) const {
    // With two fields of the same name, the one described first is found.
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

namespace detail {

// Null clears the reference and counts as success, leaving componentType untouched. On an error,
// out keeps its old value.
std::string ReadObjectReference(const Json& value, const FieldContext& context, Ref<SceneObject>& out,
                                std::string* componentType) {
    if (value.is_null()) {
        out = {};
        return {};
    }
    if (!value.is_object() || !value.contains("object") || !value["object"].is_string())
        return "expects a reference {\"object\": path}";
    if (value.contains("component")) {
        // A null componentType means the caller wants a plain object, so naming a component is an
        // error there.
        if (!componentType || !value["component"].is_string()) return "expects an object reference without \"component\"";
        *componentType = value["component"].get<std::string>();
    }
    const auto path = value["object"].get<std::string>();
    auto found = context.FindObject(path);
    if (!found) return "refers to \"" + path + "\", which is not in the scene";
    out = found;
    return {};
}

std::shared_ptr<Component> FindComponentByType(SceneObject& object, std::string_view typeName) {
    const auto* type = ComponentRegistry::Global().Find(typeName);
    if (!type) return nullptr;
    // The first live match in component order wins, and a component derived from the named type
    // matches too. An unknown type name and an object without a match both give null.
    for (const auto& c : object.Components())
        if (!c->IsDestroyed() && type->IsInstance(*c)) return c;
    return nullptr;
}

// Fills out from a list or from an object keyed by names. Entries past the minimum may be absent
// and then keep what the caller put there: with count 4 and minimum 3, a list of three leaves
// out[3] alone. On an error, entries before the bad one are already written.
std::string ReadFloats(const Json& v, float* out, size_t count, const char* const* names, size_t minimum) {
    if (v.is_array()) {
        if (v.size() < minimum || v.size() > count) return "expects a list of " + std::to_string(minimum) +
                                                         (minimum == count ? "" : " to " + std::to_string(count)) +
                                                         " numbers";
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return "expects numbers";
            out[i] = v[i].get<float>();
        }
        return {};
    }
    if (v.is_object()) {
        for (size_t i = 0; i < count; ++i) {
            auto it = v.find(names[i]);
            if (it == v.end()) {
                if (i < minimum) return std::string("misses \"") + names[i] + "\"";
                continue;
            }
            if (!it->is_number()) return "expects numbers";
            out[i] = it->get<float>();
        }
        return {};
    }
    return "expects a list of numbers";
}

}  // namespace detail
}  // namespace Engine
