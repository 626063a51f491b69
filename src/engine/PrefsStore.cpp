/*
 * Keeps typed preferences in a map and, for FilePrefs, in a JSON file. Setters change only the
 * map; Save passes it to the subclass's Persist, which for FilePrefs builds a JSON document and
 * swaps it into place through a temporary file. The FilePrefs constructor goes the other way and
 * turns the file's text back into entries. A file that is corrupt or cannot be written is reported
 * through the warning sink.
 */
#include "engine/PrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

namespace Engine {

// The map's transparent comparator lets a string_view be looked up without building a std::string.
bool PrefsStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

namespace {

// Null both when the key is absent and when its entry is of another kind, so the getters treat the
// two alike. The pointer leads into the map and holds only until the entry is changed or erased.
template <class T>
const T* Lookup(const PrefsStore::Entries& entries, std::string_view key) {
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* value = Lookup<int32_t>(entries_, key);
    return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Lookup<float>(entries_, key);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string defaultValue) const {
    const std::string* value = Lookup<std::string>(entries_, key);
    return value != nullptr ? *value : defaultValue;
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PrefsStore::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }

// Assigning the variant replaces the kind too: after SetInt("volume", 3) and SetFloat("volume",
// 0.5f), GetInt("volume") gives its default.
void PrefsStore::Put(std::string_view key, PrefValue value) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
}

// Found first and erased by iterator, because std::map::erase by key would need a std::string in
// C++20.
void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

void PrefsStore::DeleteAll() { entries_.clear(); }

void PrefsStore::Save() {
    Persist(entries_);
    // Counts completed Persist calls, not successful writes: FilePrefs only warns when the file
    // could not be saved.
    ++saveCount_;
}

namespace {

using Json = nlohmann::json;
using Entries = PrefsStore::Entries;

// JSON has no number for these three values, so they are stored as strings; reading and writing
// share the same spellings.
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

std::string Quoted(const std::filesystem::path& path) {
    std::string text = path.string();
    text.insert(text.begin(), '"');
    text.push_back('"');
    return text;
}

// An empty sink is allowed; the line is then dropped.
void Warn(const FilePrefs::WarningSink& warn, const std::string& line) {
    if (warn) warn(line);
}

Json FloatToJson(float value) {
    if (std::isnan(value)) return std::string(kNaN);
    if (std::isinf(value)) return std::string(value > 0 ? kInfinity : kNegativeInfinity);
    // Every float is exactly a double, and doubles print in round-trip form.
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& json) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (text == kInfinity) return std::numeric_limits<float>::infinity();
        if (text == kNegativeInfinity) return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    // Integers count as numbers here, so a hand-written 2 loads as 2.0f.
    if (!json.is_number()) return std::nullopt;
    const double value = json.get<double>();
    // Never written by us, and out of range for the conversion.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(value);
}

// The parser holds non-negative integers as unsigned and negative ones as signed, so each is
// range-checked in its own type. 2147483647 is accepted, 2147483648 is refused, and so is 1.0,
// which is not an integer.
std::optional<int32_t> IntFromJson(const Json& json) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    if (!json.is_number_integer()) return std::nullopt;
    const auto value = json.get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<PrefsStore::PrefValue> EntryFromJson(const Json& entry) {
    // Exactly one member, so that the kind is never ambiguous: {"int": 1, "float": 2} is refused.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto first = entry.begin();
    const std::string& kind = first.key();
    const Json& value = first.value();
    if (kind == "int") {
        if (auto parsed = IntFromJson(value)) return *parsed;
    } else if (kind == "float") {
        if (auto parsed = FloatFromJson(value)) return *parsed;
    } else if (kind == "text" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

Json EntryToJson(const PrefsStore::PrefValue& value) {
    Json entry = Json::object();
    if (const auto* integer = std::get_if<int32_t>(&value)) {
        entry["int"] = *integer;
    } else if (const auto* real = std::get_if<float>(&value)) {
        entry["float"] = FloatToJson(*real);
    } else {
        // The last of the variant's three kinds. A new kind would need its own branch above, or
        // std::get would throw here.
        entry["text"] = std::get<std::string>(value);
    }
    return entry;
}

// Why the text is not a preferences document, or nullopt when it is one.
std::optional<std::string> ParseEntries(const std::string& text, Entries& entries) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception&) {
        return "not JSON";
    }
    if (!document.is_object()) return "not a JSON object";
    // Stops at the first bad entry. By then entries may hold the ones before it, so a caller must
    // not use them after a failure.
    for (const auto& [key, entry] : document.items()) {
        std::optional<PrefsStore::PrefValue> value = EntryFromJson(entry);
        if (!value) return "entry \"" + key + "\" is not {\"int\": n}, {\"float\": x} or {\"text\": s}";
        entries.emplace(key, std::move(*value));
    }
    return std::nullopt;
}

Entries LoadEntries(const std::filesystem::path& file, const FilePrefs::WarningSink& warn) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    if (!std::filesystem::is_regular_file(file, error)) {
        Warn(warn, "preferences file " + Quoted(file) + " is not a regular file; starting empty");
        return {};
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Warn(warn, "preferences file " + Quoted(file) + " could not be read; starting empty");
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    stream.close();

    Entries entries;
    const std::optional<std::string> problem = ParseEntries(text, entries);
    if (!problem) return entries;

    std::filesystem::path aside = file;
    aside += ".corrupt";
    // This overload reports through error instead of throwing, and error then selects the wording
    // of the warning. An earlier ".corrupt" file is replaced.
    std::filesystem::rename(file, aside, error);
    Warn(warn, "preferences file " + Quoted(file) + " is corrupt (" + *problem + "); " +
                   (error ? "could not move it to " + Quoted(aside) + " (" + error.message() + ")"
                          : "moved it to " + Quoted(aside)) +
                   "; starting empty");
    return {};
}

// Closes the descriptor and removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    // mkstemp writes the final name over the trailing XXXXXX, so it needs a writable,
    // NUL-terminated copy; path_ then takes the name it chose.
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {
        std::vector<char> name(path_.begin(), path_.end());
        name.push_back('\0');
        fd_ = mkstemp(name.data());
        path_ = name.data();
        created_ = fd_ >= 0;
    }
    // Cleans up after each early return in WriteAtomically. created_ is separate from fd_ because
    // Close has already reset fd_ by the time a rename can fail.
    ~TemporaryFile() {
        Close();
        if (created_ && !committed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    bool WriteAll(std::string_view bytes) {
        // write may accept less than it was given: if 60 of 100 bytes are taken, the next turn
        // offers the remaining 40. An interrupted call that wrote nothing is repeated.
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file. The descriptor is closed even when the sync fails.
    bool SyncAndClose() {
        const bool synced = ::fsync(fd_) == 0;
        return Close() && synced;
    }
    void Commit() { committed_ = true; }

private:
    bool Close() {
        if (fd_ < 0) return true;
        const bool closed = ::close(fd_) == 0;
        // Reset even when close fails, so the destructor cannot close a number that has since been
        // given to another file.
        fd_ = -1;
        return closed;
    }

    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool committed_ = false;
};

std::string Failure(std::string_view what, const std::string& path, int code) {
    return std::string(what) + " \"" + path + "\": " + std::strerror(code);
}

// Makes the rename itself durable; a failure here leaves a good file, so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    // An empty folder means the file was named without one, so it lies in the working directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// An empty text on success, else why it failed.
std::string WriteAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) return "cannot create folder " + Quoted(folder) + ": " + error.message();
    }
    // Placed beside the target because rename cannot cross file systems.
    TemporaryFile temporary(file.string() + ".tmp-XXXXXX");
    if (!temporary.IsOpen()) return Failure("cannot create", temporary.Path(), errno);
    if (!temporary.WriteAll(bytes)) return Failure("cannot write", temporary.Path(), errno);
    if (!temporary.SyncAndClose()) return Failure("cannot flush", temporary.Path(), errno);
    if (::rename(temporary.Path().c_str(), file.c_str()) != 0) {
        return Failure("cannot rename", temporary.Path(), errno);
    }
    // From here on the temporary name is gone, and the destructor must not unlink it.
    temporary.Commit();
    SyncFolder(folder);
    return {};
}

}  // namespace

// The base class is initialised before the members, so LoadEntries uses file and warn before they
// are moved from.
FilePrefs::FilePrefs(std::filesystem::path file, WarningSink warn)
    : PrefsStore(LoadEntries(file, warn)), file_(std::move(file)), warn_(std::move(warn)) {}

void FilePrefs::Persist(const Entries& entries) {
    // Built from the whole map each time, so deleted keys disappear from the file as well.
    Json document = Json::object();
    for (const auto& [key, value] : entries) document[key] = EntryToJson(value);
    // Stray bytes that are not UTF-8 become U+FFFD instead of making the dump throw.
    std::string text = document.dump(1, '\t', false, Json::error_handler_t::replace);
    text += '\n';
    const std::string problem = WriteAtomically(file_, text);
    if (!problem.empty()) Warn(warn_, "preferences not saved to " + Quoted(file_) + ": " + problem);
}

}  // namespace Engine
