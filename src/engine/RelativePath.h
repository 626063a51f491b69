#pragma once
#include <string_view>

namespace Engine {

// A relative path of plain segments that cannot leave the folder it is joined to:
// no leading "/", no "\\" or NUL, no empty, "." or ".." segment.
bool IsSafeRelativePath(std::string_view path);

}  // namespace Engine
