#pragma once
// The asset-package system: named packages, one of them the default.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RuntimeService.h"
#include "engine/assets/Package.h"

namespace Engine::Assets {

class PackageSystem : public RuntimeService {
public:
    explicit PackageSystem(Runtime& runtime) : RuntimeService(runtime) {}
    int Order() const override { return 30; }

    // The system of the current runtime.
    static PackageSystem& Current();

    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // A second package of the same name is refused with PackageError.
    Package& CreatePackage(const std::string& name);
    Package* TryGetPackage(std::string_view name) const;
    void SetDefaultPackage(Package& package) { default_ = &package; }
    Package* DefaultPackage() const { return default_; }

private:
    std::vector<std::unique_ptr<Package>> packages_;
    Package* default_ = nullptr;
    bool initialized_ = false;
};

}  // namespace Engine::Assets
