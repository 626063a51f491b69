#include "engine/assets/PackageSystem.h"

#include "engine/Errors.h"
#include "engine/Runtime.h"

namespace Engine::Assets {

PackageSystem& PackageSystem::Current() { return Runtime::Current().Service<PackageSystem>(); }

void PackageSystem::Initialize() { initialized_ = true; }

Package& PackageSystem::CreatePackage(const std::string& name) {
    if (TryGetPackage(name)) throw PackageError("package \"" + name + "\" already exists");
    packages_.push_back(std::make_unique<Package>(name));
    return *packages_.back();
}

Package* PackageSystem::TryGetPackage(std::string_view name) const {
    for (const auto& p : packages_)
        if (p->Name() == name) return p.get();
    return nullptr;
}

}  // namespace Engine::Assets
