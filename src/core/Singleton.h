#pragma once
// Process-wide single instance of a plain service. The first access creates it and
// runs Init(); the instance is stored before Init() runs, so Init() (or anything it
// calls) that reads Instance() gets the same, not yet initialised object. An
// exception from Init() reaches the caller and Init() is not tried again.
// Main thread only.
#include <memory>

namespace Kovra {

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        if (!instance_) {
            instance_.reset(new T());
            static_cast<Singleton*>(instance_.get())->Init();
        }
        return *instance_;
    }
    static T& GetInstance() { return Instance(); }

    // Spelled as the game code knows it. Runs Release(), then forgets the instance.
    static void DestoryInstance() {
        if (!instance_) return;
        static_cast<Singleton*>(instance_.get())->Release();
        instance_.reset();
    }

protected:
    Singleton() = default;
    virtual void Init() {}
    virtual void Release() {}

private:
    inline static std::unique_ptr<T> instance_;
};

}  // namespace Kovra
