#pragma once
// One live scene component per type, all on one shared host object named
// "SingletonComponent". The host is not kept across scene loads, so a single-mode
// load destroys it with every singleton on it; the next Instance() makes a new one.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace Kovra {

inline constexpr const char* kSingletonHostName = "SingletonComponent";

template <class T>
class SingletonComponent : public Engine::Component {
public:
    // A remembered component that was destroyed counts as absent and is replaced.
    static Engine::Ref<T> Instance() {
        if (!instance_) {
            auto host = Engine::SceneObject::Find(kSingletonHostName);
            if (!host) host = Engine::SceneObject::Create(kSingletonHostName);
            // The component wakes inside Add(), while instance_ still holds the old value.
            auto added = host->template Add<T>();
            instance_ = added;
        }
        return instance_;
    }

    // Never creates; may return a destroyed component.
    static Engine::Ref<T> GetInstance() { return instance_; }

    // Destroys the shared host, with every other singleton component on it.
    static void DestroyInstance() {
        if (!instance_) return;
        Engine::Runtime::Current().Destroy(instance_->GetSceneObject());
        instance_ = nullptr;
    }

private:
    inline static Engine::Ref<T> instance_;
};

}  // namespace Kovra
