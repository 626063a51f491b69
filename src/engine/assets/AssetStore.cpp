/*
 * Turns load requests into handles and shares one entry among loads of the same location and file
 * content. Load either counts onto an entry already in the map and ends the handle there, or
 * queues the request. Tick drains that queue: it reads, decodes, enters the object in the map and
 * ends the handle. Counts rise in Complete and are given back by the handle; an entry at zero
 * stays in the map until UnloadUnused, so loading it again before then needs no read.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>

#include "engine/Json.h"
#include "engine/Png.h"
#include "engine/Text.h"
#include "engine/assets/MainThreadQueue.h"

namespace Engine::Assets {

namespace {
// The newline ends the location part, which LoadCount relies on to match by prefix. The same
// location with a different file key gets an entry of its own.
std::string EntryKey(const std::string& location, const std::string& fileKey) { return location + '\n' + fileKey; }
}  // namespace

std::shared_ptr<AssetHandle> AssetStore::Load(const std::string& location, uint32_t acceptedTypes,
                                              std::string_view typeName, uint32_t priority) {
    auto handle = std::make_shared<AssetHandle>(location, queue_);
    handle->SetProcessing();
    Pending pending{handle, {}, {}, priority};
    auto found = source_.FindAsset(location);
    if (auto* why = std::get_if<std::string>(&found)) {
        pending.error = *why;
    } else {
        const auto& asset = std::get<AssetSource::Found>(found);
        if (!(acceptedTypes & TypeBit(asset.type))) {
            pending.error = "asset \"" + location + "\" is of type " + std::string(AssetTypeName(asset.type)) +
                            " and cannot be loaded as " + std::string(typeName);
        } else {
            pending.key = EntryKey(location, asset.fileKey);
            if (auto it = entries_.find(pending.key); it != entries_.end()) {
                Complete(*handle, it->second);
                return handle;
            }
        }
    }
    // A load that is already known to fail is queued too, so its handle fails in Tick and not
    // before the caller has it.
    pending_.push_back(std::move(pending));
    return handle;
}

void AssetStore::Complete(AssetHandle& handle, const std::shared_ptr<AssetEntry>& entry) {
    // A handle released while it waited takes no count.
    if (!handle.IsReleased()) {
        ++entry->loadCount;
        handle.entry_ = entry;
    }
    // A handle released early still ends as succeeded, but it has no entry, so AssetObject gives
    // null.
    handle.Succeed();
}

void AssetStore::Tick() {
    if (pending_.empty()) return;
    std::vector<Pending> due;
    // The swap empties pending_ first, so a load queued while this loop runs waits for the next
    // Tick and cannot disturb the iteration.
    due.swap(pending_);
    // Stable, so loads of equal priority keep the order in which they were requested.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.priority > b.priority; });
    for (auto& p : due) {
        if (!p.error.empty()) {
            p.handle->Fail(p.error);
            continue;
        }
        // Two loads of one asset queued in the same frame meet here: the first reads and decodes
        // it, the second finds the entry and raises its count to 2.
        if (auto it = entries_.find(p.key); it != entries_.end()) {
            Complete(*p.handle, it->second);
            continue;
        }
        // The source may have changed since the load began (a manifest update).
        auto found = source_.FindAsset(p.handle->Location());
        if (auto* why = std::get_if<std::string>(&found)) {
            p.handle->Fail(*why);
            continue;
        }
        const auto type = std::get<AssetSource::Found>(found).type;
        auto bytes = source_.ReadAsset(p.handle->Location());
        if (auto* why = std::get_if<std::string>(&bytes)) {
            p.handle->Fail(*why);
            continue;
        }
        auto decoded = Decode(type, p.handle->Location(), std::move(std::get<std::vector<uint8_t>>(bytes)));
        if (auto* why = std::get_if<std::string>(&decoded)) {
            p.handle->Fail(*why);
            continue;
        }
        auto entry = std::make_shared<AssetEntry>();
        entry->key = p.key;
        entry->object = std::move(std::get<std::shared_ptr<Object>>(decoded));
        entries_[p.key] = entry;
        Complete(*p.handle, entry);
    }
}

std::variant<std::shared_ptr<Object>, std::string> AssetStore::Decode(AssetType type, const std::string& location,
                                                                      std::vector<uint8_t> bytes) {
    const std::string name = FileNamePart(location);
    switch (type) {
        case AssetType::Bytes:
            return std::shared_ptr<Object>(std::make_shared<BytesAsset>(name, std::move(bytes)));
        case AssetType::Sprite: {
            // Just the picture's size is taken from the bytes; the sprite is built from name,
            // width and height.
            auto size = ReadPngSize(bytes);
            if (!size) return "asset \"" + location + "\" is not a PNG picture";
            return std::shared_ptr<Object>(std::make_shared<Sprite>(name, size->first, size->second));
        }
        case AssetType::Template:
        case AssetType::Scene: {
            auto json = TryParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            if (!json || !json->is_object()) return "asset \"" + location + "\" is not a scene file";
            return std::shared_ptr<Object>(std::make_shared<SceneAsset>(name, std::move(*json)));
        }
    }
    return "asset \"" + location + "\" has an unknown type";
}

void AssetStore::UnloadUnused() {
    // This also drops an entry whose handle was released while it waited, as that load left the
    // count at 0.
    std::erase_if(entries_, [](const auto& e) { return e.second->loadCount <= 0; });
}

size_t AssetStore::LoadedCount() const { return entries_.size(); }

int AssetStore::LoadCount(const std::string& location) const {
    // The newline is part of the comparison, so asking for "ui/a" does not match an entry of
    // "ui/ab". With several entries for one location, the first in key order answers.
    for (const auto& [key, entry] : entries_)
        if (key.compare(0, location.size() + 1, location + '\n') == 0) return entry->loadCount;
    return -1;
}

}  // namespace Engine::Assets
