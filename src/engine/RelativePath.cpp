/*
 * Judges a path purely as text, one segment at a time, without touching the file system.
 */
#include "engine/RelativePath.h"

#include <algorithm>

namespace Engine {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // With <=, a trailing slash yields an empty last segment: for "a/" start reaches 2, the size,
    // and the path is refused.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace Engine
