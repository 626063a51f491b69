#pragma once
// Files for tests: a temporary folder removed at the end, and small valid PNGs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Kovra::Testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // Writes `content` to Path()/relative, creating folders.
    std::filesystem::path Write(const std::string& relative, std::string_view content) const;
    std::filesystem::path Write(const std::string& relative, const std::vector<uint8_t>& content) const;

private:
    std::filesystem::path path_;
};

std::string ReadText(const std::filesystem::path& file);

// A complete RGB PNG of the given size (one colour), valid to any strict reader.
std::vector<uint8_t> MakePng(uint32_t width, uint32_t height);

}  // namespace Kovra::Testing
