#pragma once
// One answered request as a line: "<METHOD> <path> <status> <bytes> bytes", then
// " range=<Range header>" when one was sent and " request=<decoded body>" for a POST.
#include <string>

#include "DevServer.h"

namespace Kovra::DevTools {

inline std::string RequestLine(const ServedRequest& served) {
    std::string line = served.method + " " + served.path + " " + std::to_string(served.status) + " " +
                       std::to_string(served.bytes) + " bytes";
    if (!served.range.empty()) line += " range=" + served.range;
    if (!served.request.empty()) line += " request=" + served.request;
    return line;
}

}  // namespace Kovra::DevTools
