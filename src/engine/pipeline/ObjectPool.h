/*
 * Reuses objects through a last-in, first-out idle list, calling the create action when that list
 * is empty. owned_ holds the living objects, handed out or idle, while idle_ holds plain pointers
 * to some of them. Callers therefore never own what Get returns, and must not use it after the
 * pool is gone.
 */
#pragma once
// A pool of objects with create, get, release and destroy actions. Release of an
// object that is already in the pool, or that the pool did not make, throws.
// Objects above `maxSize` idle ones are destroyed on release.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Errors.h"

namespace Engine {

template <class T>
class ObjectPool {
public:
    using Create = std::function<std::unique_ptr<T>()>;
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Create create, Action onGet = {}, Action onRelease = {}, Action onDestroy = {},
                        int32_t maxSize = 10000)
        : create_(std::move(create)),
          onGet_(std::move(onGet)),
          onRelease_(std::move(onRelease)),
          onDestroy_(std::move(onDestroy)),
          maxSize_(maxSize) {}
    // onDestroy_ runs for idle objects; those still handed out are deleted with owned_ without
    // that call.
    ~ObjectPool() { Clear(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T* Get() {
        T* object;
        if (idle_.empty()) {
            owned_.push_back(create_());
            object = owned_.back().get();
        } else {
            object = idle_.back();
            idle_.pop_back();
        }
        if (onGet_) onGet_(*object);
        return object;
    }
    void Release(T* object) {
        auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& o) { return o.get() == object; });
        if (it == owned_.end()) throw InvalidOperationError("the object does not belong to this pool");
        if (std::find(idle_.begin(), idle_.end(), object) != idle_.end())
            throw InvalidOperationError("the object was already released to the pool");
        // Runs even for an object about to be destroyed. Neither action may change owned_, or the
        // iterator used by the erase below could become invalid.
        if (onRelease_) onRelease_(*object);
        // The limit counts idle objects, not living ones: with maxSize 2 and two idle, a third
        // release destroys its object.
        if (static_cast<int32_t>(idle_.size()) < maxSize_) {
            idle_.push_back(object);
            return;
        }
        if (onDestroy_) onDestroy_(*object);
        owned_.erase(it);
    }
    void Clear() {
        // The loop walks idle_ itself, so onDestroy_ must not get from or release to this pool.
        for (T* o : idle_) {
            if (onDestroy_) onDestroy_(*o);
            std::erase_if(owned_, [&](const auto& p) { return p.get() == o; });
        }
        idle_.clear();
    }

    int32_t CountAll() const { return static_cast<int32_t>(owned_.size()); }
    int32_t CountInactive() const { return static_cast<int32_t>(idle_.size()); }
    int32_t CountActive() const { return CountAll() - CountInactive(); }

private:
    Create create_;
    Action onGet_, onRelease_, onDestroy_;
    int32_t maxSize_;
    std::vector<std::unique_ptr<T>> owned_;
    std::vector<T*> idle_;
};

}  // namespace Engine
