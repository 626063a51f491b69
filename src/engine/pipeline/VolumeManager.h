#pragma once
// The volume system of one runtime. Component types register once per process
// with a menu name and a factory (the only way components are made). Volumes
// register while enabled. Update blends, for one camera, every active global
// volume on a layer of the camera's volume mask into a stack: first each stack
// parameter goes back to its default with its override off, then volumes are
// taken by ascending priority (ties in the order they were enabled), and each
// overridden parameter of each active profile component is blended in by the
// volume's weight (clamped to 0..1), which also sets the stack parameter's
// override state. Volumes that are not global are not modelled and are skipped.
// The pipeline makes a camera's stack the current one before rendering it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/RuntimeService.h"
#include "engine/pipeline/VolumeComponent.h"
#include "engine/pipeline/VolumeStack.h"

namespace Engine {

class Transform;
class Volume;

struct VolumeComponentType {
    std::type_index type;
    std::string menuName;
    std::function<std::unique_ptr<VolumeComponent>()> factory;
};

class VolumeManager : public RuntimeService {
public:
    using Factory = std::function<std::unique_ptr<VolumeComponent>()>;

    explicit VolumeManager(Runtime& runtime);
    ~VolumeManager() override;
    // The current runtime's volume system.
    static VolumeManager& Instance();
    unsigned Phases() const override { return 0; }

    // A second registration of a type is ignored.
    template <class T>
    static void RegisterComponentType(std::string menuName) {
        RegisterComponentType(typeid(T), std::move(menuName), [] { return std::unique_ptr<VolumeComponent>(new T()); });
    }
    static void RegisterComponentType(std::type_index type, std::string menuName, Factory factory);
    static const std::vector<VolumeComponentType>& ComponentTypes();
    static const VolumeComponentType* FindType(std::type_index type);
    template <class T>
    static std::string_view MenuName() {
        const auto* t = FindType(typeid(T));
        return t ? std::string_view(t->menuName) : std::string_view();
    }
    // Throws InvalidOperationError for a type that is not registered.
    static std::unique_ptr<VolumeComponent> Make(std::type_index type);

    // The current stack: the default one until the pipeline sets a camera's.
    VolumeStack& Stack() { return stack_ ? *stack_ : DefaultStack(); }
    void SetStack(VolumeStack* stack) { stack_ = stack; }
    VolumeStack& DefaultStack();
    std::shared_ptr<VolumeStack> CreateStack() { return std::make_shared<VolumeStack>(); }

    void Update(VolumeStack& stack, const Transform* trigger, int32_t layerMask);

    void Register(Volume* volume);
    void Unregister(Volume* volume);
    const std::vector<Volume*>& Volumes() const { return volumes_; }

private:
    std::unique_ptr<VolumeStack> default_;
    VolumeStack* stack_ = nullptr;
    std::vector<Volume*> volumes_;
    std::vector<Volume*> sorted_;
};

}  // namespace Engine
