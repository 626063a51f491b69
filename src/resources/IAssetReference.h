#pragma once
// An owned asset load handle, as the watcher holds it.
namespace Kovra::Resources {

class IAssetReference {
public:
    virtual ~IAssetReference() = default;
    virtual void Release() = 0;
};

}  // namespace Kovra::Resources
