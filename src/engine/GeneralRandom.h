#pragma once
// New general-purpose random generators, as game code makes them on the spot
// (unlike the runtime's one shared source). Each new generator is seeded from
// the runtime's shared source, so a seeded runtime stays reproducible; a test
// can hand out generators of its own instead.
#include <functional>
#include <memory>

#include "engine/Random.h"
#include "engine/RuntimeService.h"

namespace Engine {

class GeneralRandom : public RuntimeService {
public:
    using Factory = std::function<std::unique_ptr<RandomSource>()>;
    using RuntimeService::RuntimeService;

    unsigned Phases() const override { return 0; }

    // A new generator of the current runtime.
    static std::unique_ptr<RandomSource> New();
    std::unique_ptr<RandomSource> Make();
    // Empty: back to generators seeded from the shared source.
    void SetFactory(Factory factory) { factory_ = std::move(factory); }

private:
    Factory factory_;
};

}  // namespace Engine
