/*
 * Takes generators from a set factory, else spends one draw of the shared source per generator, so
 * creation order affects later seeds.
 */
#include "engine/GeneralRandom.h"

#include "engine/Runtime.h"

namespace Engine {

std::unique_ptr<RandomSource> GeneralRandom::New() { return Runtime::Current().Service<GeneralRandom>().Make(); }

std::unique_ptr<RandomSource> GeneralRandom::Make() {
    if (factory_) return factory_();
    return std::make_unique<SeededRandom>(GetRuntime().Random().Next64());
}

}  // namespace Engine
