#pragma once
// Stored preferences: typed entries (int, float, text) that survive a restart
// once saved. Reading an entry as another kind gives the default.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace Engine {

class PrefsStore {
public:
    using PrefValue = std::variant<int32_t, float, std::string>;
    using Entries = std::map<std::string, PrefValue, std::less<>>;

    virtual ~PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // True for an entry of any kind.
    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = "") const;

    // Each replaces an entry of any kind under the key.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Hands the entries to the backing store.
    void Save();
    int SaveCount() const { return saveCount_; }

protected:
    explicit PrefsStore(Entries initial = {}) : entries_(std::move(initial)) {}
    virtual void Persist(const Entries& entries) = 0;

private:
    void Put(std::string_view key, PrefValue value);

    Entries entries_;
    int saveCount_ = 0;
};

// Kept in memory; a restart is simulated by building a new store from the snapshot.
class MemoryPrefs final : public PrefsStore {
public:
    MemoryPrefs() = default;
    explicit MemoryPrefs(Entries snapshot) : PrefsStore(snapshot), snapshot_(std::move(snapshot)) {}

    // What a restart would see.
    const Entries& SnapshotAtLastSave() const { return snapshot_; }

protected:
    void Persist(const Entries& entries) override { snapshot_ = entries; }

private:
    Entries snapshot_;
};

// A JSON file {"key": {"int": 1}, "k2": {"float": 0.5}, "k3": {"text": "a"}}.
// Loaded at construction: a missing file is an empty store; a corrupt one is
// moved to "<file>.corrupt" with one warning and the store starts empty.
// Save replaces the file atomically (temporary file in the same folder, synced,
// renamed over it), creating the folder when needed; a failure is a warning.
// Floats read back bit-exact; non-finite ones are stored as "NaN", "Infinity"
// and "-Infinity". Bytes that are not UTF-8 are written as U+FFFD.
class FilePrefs final : public PrefsStore {
public:
    using WarningSink = std::function<void(const std::string&)>;

    FilePrefs(std::filesystem::path file, WarningSink warn);

    const std::filesystem::path& File() const { return file_; }

protected:
    void Persist(const Entries& entries) override;

private:
    std::filesystem::path file_;
    WarningSink warn_;
};

}  // namespace Engine
