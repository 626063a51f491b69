#pragma once
// The process's SDK facade. The first read of current() chooses it, once and
// for good: the channel implementation when AppSettings::EnableSdk() holds
// (a device with an SDK type other than None), else the simulator. It is never
// replaced or released, so the entry settings must be loaded before that read.
#include <memory>

#include "sdk/ISdkZuvo.h"

namespace Kovra::SDK {

class SdkZuvo {
public:
    static ISdkZuvo& current();

private:
    static std::unique_ptr<ISdkZuvo> Create();
    inline static std::unique_ptr<ISdkZuvo> _current;
};

}  // namespace Kovra::SDK
