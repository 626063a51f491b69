/*
 * Creates the SDK facade on first use and returns that instance afterwards; the null check takes
 * no lock, so callers stay on one thread.
 */
#include "sdk/SdkZuvo.h"

#include "core/AppSettings.h"
#include "sdk/SdkZuvo_Simulator.h"
#include "sdk/SdkZuvo_Wuno.h"

namespace Kovra::SDK {

ISdkZuvo& SdkZuvo::current() {
    if (!_current) _current = Create();
    return *_current;
}

std::unique_ptr<ISdkZuvo> SdkZuvo::Create() {
    if (AppSettings::Instance().EnableSdk()) return std::make_unique<SdkZuvo_Wuno>();
    return std::make_unique<SdkZuvo_Simulator>();
}

}  // namespace Kovra::SDK
