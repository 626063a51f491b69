#pragma once
// Builds the objects of a scene or template file without waking them:
//   {"objects": [{"name": "A", "active": true, "tag": "", "layer": 0, "parent": null,
//                 "components": [{"type": "T", "fields": {...}}]}, ...]}
// Objects are made in file order ("parent" is the path of an object earlier in the
// file), then components are added, then fields are set, so references may point
// anywhere in the file or at objects already in the scene. Problems are error lines:
// the object is built without an unknown component, and a bad field keeps its default.
#include <memory>
#include <vector>

#include "engine/Assets.h"
#include "engine/SceneObject.h"

namespace Engine {

class Runtime;

class SceneBuilder {
public:
    // Objects in file order; the first one is the template's root. `parent` hosts the
    // file's root objects (null: they become scene roots).
    static std::vector<std::shared_ptr<SceneObject>> Build(Runtime& runtime, const SceneAsset& asset, SceneObject* parent);
};

}  // namespace Engine
