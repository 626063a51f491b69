/*
 * Turns the parsed JSON of a scene asset into live objects in two passes over the data. The first
 * pass registers each object, sets its flags, attaches its components and queues every component
 * together with its field block. The second pass fills the fields, when the map of file paths is
 * complete and a reference can point forward. Problems are logged with the scene's name and the
 * pass goes on; data without an "objects" array gives an empty result.
 */
#include "engine/SceneBuilder.h"

#include <map>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"

namespace Engine {

namespace {

// Resolves the object references met while fields are read. It holds references to the runtime and
// to Build's local map, so it must not outlive the call that made it.
class FileContext final : public FieldContext {
public:
    FileContext(const Runtime& runtime, const std::map<std::string, std::shared_ptr<SceneObject>, std::less<>>& local)
        : runtime_(runtime), local_(local) {}
    Ref<SceneObject> FindObject(std::string_view path) const override {
        // The file's own objects win over those in the scene: if a "/Door" already exists and the
        // file brings another, its fields get the new one. Keys start with "/", so a bare name
        // goes on to the runtime's search.
        if (auto it = local_.find(path); it != local_.end()) return Ref<SceneObject>(it->second);
        return runtime_.Find(path);
    }

private:
    const Runtime& runtime_;
    const std::map<std::string, std::shared_ptr<SceneObject>, std::less<>>& local_;
};

// A component waiting for the second pass. `fields` points into the asset's JSON, not at a copy,
// so the asset must stay unchanged until Build returns; null means there is nothing to set.
struct PendingComponent {
    const ComponentTypeInfo* type;
    std::shared_ptr<Component> component;
    const Json* fields;
    std::string objectPath;
};

}  // namespace

std::vector<std::shared_ptr<SceneObject>> SceneBuilder::Build(Runtime& runtime, const SceneAsset& asset,
                                                              SceneObject* parent) {
    const std::string where = "scene \"" + asset.Name() + "\": ";
    auto& log = runtime.Log();
    std::vector<std::shared_ptr<SceneObject>> built;
    const Json& data = asset.Data();
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        log.Write(LogLevel::Error, where + "expects {\"objects\": [...]}");
        return built;
    }

    // Paths inside the file, so that a template's references resolve to its own objects.
    std::map<std::string, std::shared_ptr<SceneObject>, std::less<>> byPath;
    std::vector<PendingComponent> pending;
    const auto& registry = ComponentRegistry::Global();

    for (const auto& entry : data["objects"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            log.Write(LogLevel::Error, where + "an object without a name is skipped");
            continue;
        }
        const std::string name = entry["name"].get<std::string>();
        // Paths are counted from the file, not from the scene: with a `parent` at "/UI", a root
        // object "Panel" is keyed "/Panel", and its children must name "/Panel" as their parent.
        SceneObject* host = parent;
        std::string path = "/" + name;
        if (auto p = entry.find("parent"); p != entry.end() && !p->is_null()) {
            // A parent that is not a string becomes "", which matches no key, so it takes the
            // error branch below.
            const std::string parentPath = p->is_string() ? p->get<std::string>() : std::string();
            if (auto it = byPath.find(parentPath); it != byPath.end()) {
                host = it->second.get();
                path = parentPath + "/" + name;
            } else {
                log.Write(LogLevel::Error, where + "parent \"" + parentPath + "\" of \"" + name +
                                               "\" is not earlier in the file; made a root");
            }
        }
        auto object = runtime.RegisterObject(name, host);
        if (auto a = entry.find("active"); a != entry.end()) {
            // Written straight to the field, because SetActive could activate or deactivate the
            // tree while the object is still half built.
            if (a->is_boolean()) object->activeSelf_ = a->get<bool>();
            else log.Write(LogLevel::Error, where + "\"active\" of \"" + path + "\" expects a flag");
        }
        if (auto t = entry.find("tag"); t != entry.end() && t->is_string() && !t->get<std::string>().empty())
            object->SetTag(t->get<std::string>());
        if (auto l = entry.find("layer"); l != entry.end()) {
            // Checked at 64 bits before narrowing; read as 32 bits at once, 4294967296 could wrap
            // to 0 and pass.
            if (l->is_number_integer() && l->get<int64_t>() >= 0 && l->get<int64_t>() <= 31)
                object->SetLayer(l->get<int32_t>());
            else log.Write(LogLevel::Error, where + "\"layer\" of \"" + path + "\" expects 0 to 31");
        }
        // emplace keeps the first entry, so of two objects with the same path both are built, but
        // children and references go to the earlier one.
        byPath.emplace(path, object);
        built.push_back(object);

        if (auto comps = entry.find("components"); comps != entry.end() && comps->is_array()) {
            for (const auto& c : *comps) {
                // A malformed entry leaves the name empty and is reported below as an unknown
                // type.
                const std::string typeName = c.is_object() && c.contains("type") && c["type"].is_string()
                                                 ? c["type"].get<std::string>()
                                                 : std::string();
                const auto* type = registry.Find(typeName);
                if (!type) {
                    log.Write(LogLevel::Error, where + "unknown component type \"" + typeName + "\" on \"" + path + "\"");
                    continue;
                }
                auto component = type->AddTo(*object).Shared();
                const Json* fields = c.contains("fields") ? &c["fields"] : nullptr;
                pending.push_back({type, component, fields, path});
            }
        }
    }

    FileContext context(runtime, byPath);
    for (auto& p : pending) {
        if (!p.fields) continue;
        if (!p.fields->is_object()) {
            log.Write(LogLevel::Error, where + "\"fields\" of \"" + p.type->Name() + "\" on \"" + p.objectPath +
                                           "\" expects an object");
            continue;
        }
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const auto* field = p.type->FindField(it.key());
            if (!field) {
                log.Write(LogLevel::Error, where + "unknown field \"" + it.key() + "\" of \"" + p.type->Name() +
                                               "\" on \"" + p.objectPath + "\"");
                continue;
            }
            // An empty result means success; otherwise the text completes the sentence begun here.
            const auto error = field->read(*p.component, it.value(), context);
            if (!error.empty())
                log.Write(LogLevel::Error, where + "field \"" + it.key() + "\" of \"" + p.type->Name() + "\" on \"" +
                                               p.objectPath + "\" " + error);
        }
    }
    return built;
}

}  // namespace Engine
