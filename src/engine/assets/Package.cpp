/*
 * Runs one resource package in three modes: an editor manifest read from disk, built-in files, or
 * a remote host with a local cache. Calls on the package mostly create an operation and queue a
 * step with Defer; Tick runs those steps, then the asset store, then the live downloaders. In the
 * offline and host modes a manifest passes through Verify before Activate makes it current and
 * rebuilds the lookup tables. The store gets its data back from the package through FindAsset and
 * ReadAsset, which choose between source files, built-in files and the cache. Initialisation has
 * to run in a Tick before the host operations can work, because that step sets the mode, key and
 * cache.
 */
#include "engine/assets/Package.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/assets/AppFiles.h"
#include "engine/assets/ContentFetch.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/MainThreadQueue.h"
#include "engine/assets/PackageCache.h"
#include "engine/assets/PackageSystem.h"
#include "engine/assets/Signing.h"

namespace Engine::Assets {

namespace {

std::string ModeName(EPlayMode mode) {
    switch (mode) {
        case EPlayMode::EditorSimulateMode: return "editor simulation";
        case EPlayMode::HostPlayMode: return "host";
        case EPlayMode::OfflinePlayMode: return "offline";
        case EPlayMode::None: break;
    }
    return "no";
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

// The store receives this object as its AssetSource, so its loads come back to FindAsset and
// ReadAsset here.
Package::Package(PackageSystem& system, std::string name)
    : system_(system), name_(std::move(name)), store_(*this, system.Queue()) {}

Package::~Package() = default;

// ---------------------------------------------------------------- initialisation

OperationRef Package::InitializeAsync(const InitializeParameters& parameters) {
    auto op = std::make_shared<AsyncOperation>();
    op->SetProcessing();
    if (initStarted_) {
        Defer([op, name = name_] { op->Fail("package \"" + name + "\" is already initialised"); });
        return op;
    }
    // Set at the call, not in the queued step, so a second call in the same frame is already
    // turned down. Nothing here resets it, so a failed initialisation cannot be repeated on this
    // object either.
    initStarted_ = true;
    // The parameters are copied into the step because it runs in a later Tick, when the caller's
    // object may be gone.
    Defer([this, op, parameters] {
        if (auto* editor = std::get_if<EditorSimulateModeParameters>(&parameters)) InitEditor(*editor, *op);
        else if (auto* host = std::get_if<HostPlayModeParameters>(&parameters)) InitHost(*host, *op);
        else InitOffline(*op);
        // Empty after a success. UpdatePackageManifestAsync appends it to its own failure, so the
        // caller learns why host mode is not ready.
        initError_ = op->Error();
    });
    return op;
}

void Package::InitEditor(const EditorSimulateModeParameters& p, AsyncOperation& op) {
    mode_ = EPlayMode::EditorSimulateMode;
    auto bytes = PackageCache::ReadAll(p.simulateManifestFilePath);
    if (!bytes) return op.Fail("the simulated manifest " + p.simulateManifestFilePath + " cannot be read");
    try {
        auto manifest = SimulatedManifest::Parse(AsText(*bytes));
        // Checked before simulated_ is filled, so a manifest for another package leaves nothing
        // behind for the lookups to find.
        if (manifest.package != name_)
            return op.Fail("the simulated manifest is for package \"" + manifest.package + "\", not \"" + name_ + "\"");
        simulated_ = std::move(manifest);
    } catch (const PackageError& e) {
        return op.Fail(e.what());
    }
    // Only simulated_ and the version are set in this mode. active_ stays empty, so
    // ActiveManifest() gives null although loads work.
    activeVersion_ = kSimulateVersion;
    op.Succeed();
}

std::optional<std::string> Package::LoadTrustKey(std::string& error) const {
    auto pem = system_.GetRuntime().Builtin().ReadFile("PackageTrustKey", ".pem");
    // An empty key file counts as no key. That lets UpdatePackageManifestAsync treat an empty
    // trustKey_ as host mode not being set up.
    if (!pem || pem->empty()) {
        error = "this build has no package trust key (builtin/PackageTrustKey.pem); unsigned content is refused";
        return std::nullopt;
    }
    return AsText(*pem);
}

// The order matters for what survives a failure. The mode is set first, then the key, then the
// cache; once the cache exists, a failure over the saved manifest still leaves enough for
// UpdatePackageManifestAsync to fetch another version.
void Package::InitHost(const HostPlayModeParameters& p, AsyncOperation& op) {
    mode_ = EPlayMode::HostPlayMode;
    query_ = p.buildinQueryServices;
    remote_ = p.remoteServices;
    std::string error;
    auto key = LoadTrustKey(error);
    if (!key) return op.Fail("host mode: " + error);
    trustKey_ = std::move(*key);
    if (!remote_) return op.Fail("host mode needs the remote address services");
    if (!system_.CacheRoot()) return op.Fail("host mode needs a cache folder (PackageSystem::SetCacheRoot)");
    try {
        cache_ = std::make_shared<PackageCache>(*system_.CacheRoot(), name_);
    } catch (const PackageError& e) {
        return op.Fail(e.what());
    }
    AppFiles::Current().Initialize();
    // The version saved by the last manifest update comes up without the network.
    auto saved = cache_->SavedVersion();
    // With no saved version, as on a first start, the package is initialised but has no active
    // manifest. Loads fail and downloaders are empty until a manifest update succeeds.
    if (!saved) return op.Succeed();
    auto stored = cache_->ReadManifest(name_, *saved);
    if (!stored) return op.Fail("the saved version " + *saved + " has no cached manifest");
    try {
        // The cached copy goes through the same signature, name and version checks as a fetched
        // one, since the files may have changed on disk since they were stored.
        Activate(Verify(stored->manifest, stored->signature, *saved));
    } catch (const PackageError& e) {
        return op.Fail("the cached manifest of version " + *saved + " is refused: " + e.what());
    }
    op.Succeed();
}

void Package::InitOffline(AsyncOperation& op) {
    mode_ = EPlayMode::OfflinePlayMode;
    std::string error;
    auto key = LoadTrustKey(error);
    if (!key) return op.Fail("offline mode: " + error);
    trustKey_ = std::move(*key);
    auto& files = AppFiles::Current();
    files.Initialize();
    const std::string folder = std::string(kBuildinFolderName) + "/" + name_ + "/";
    auto versionBytes = files.ReadAll(folder + VersionFileName(name_));
    if (!versionBytes) return op.Fail("offline mode: the application has no built-in version of package \"" + name_ + "\"");
    const std::string version = ParseVersionText(*versionBytes);
    // Checked before the version is used to build the manifest and signature file names below.
    if (!IsValidVersion(version)) return op.Fail("offline mode: the built-in version file holds no valid version");
    auto manifest = files.ReadAll(folder + ManifestFileName(name_, version));
    auto signature = files.ReadAll(folder + SignatureFileName(name_, version));
    if (!manifest || !signature) return op.Fail("offline mode: the built-in manifest of version " + version + " is missing");
    try {
        Activate(Verify(*manifest, *signature, version));
    } catch (const PackageError& e) {
        return op.Fail(std::string("offline mode: ") + e.what());
    }
    op.Succeed();
}

// Turns raw manifest bytes into a parsed manifest or throws PackageError, and changes no state.
// Callers pass the result straight to Activate, so after a refusal the earlier manifest stays
// active.
PackageManifest Package::Verify(const std::vector<uint8_t>& manifest, const std::vector<uint8_t>& signature,
                                const std::string& expectedVersion) const {
    std::string text = AsText(signature);
    // Line breaks and spaces are dropped before decoding, so a signature file with a trailing
    // newline or wrapped lines is accepted.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == ' '; }),
               text.end());
    auto raw = Base64Decode(text);
    // The empty text is tested on its own because decoding nothing need not count as an error.
    // FetchManifest relies on this when the signature could not be fetched.
    if (text.empty() || !raw) throw PackageError("the manifest has no signature");
    // The signature covers the exact bytes as received, so it is checked before they are converted
    // or parsed. Reformatting the manifest, even in whitespace only, would invalidate it.
    if (auto why = Signing::Verify(trustKey_, manifest, *raw)) throw PackageError("the manifest's signature is refused: " + *why);
    auto parsed = PackageManifest::Parse(AsText(manifest));
    if (parsed.package != name_) throw PackageError("the manifest is for package \"" + parsed.package + "\"");
    // A good signature does not say which version was asked for. If 1.2 is requested and the
    // server answers with a correctly signed 1.1, it is refused here.
    if (parsed.version != expectedVersion)
        throw PackageError("the manifest is of version " + parsed.version + ", not " + expectedVersion);
    return parsed;
}

// Replaces the manifest and both tables together. The tables hold positions in the manifest's
// vectors: if assets[2] has location "ui/logo", assetIndex_["ui/logo"] is 2. They must be rebuilt
// whenever active_ changes. If a location or name occurs twice, the later entry wins.
void Package::Activate(PackageManifest manifest) {
    assetIndex_.clear();
    fileIndex_.clear();
    for (size_t i = 0; i < manifest.assets.size(); ++i) assetIndex_[manifest.assets[i].location] = i;
    for (size_t i = 0; i < manifest.files.size(); ++i) fileIndex_[manifest.files[i].name] = i;
    // Copied before the move on the next line, which would leave manifest.version unspecified.
    activeVersion_ = manifest.version;
    active_ = std::move(manifest);
}

// ---------------------------------------------------------------- version and manifest

std::vector<std::string> Package::Addresses(const std::string& fileName) const {
    std::vector<std::string> urls;
    // Without remote services the list is empty. Otherwise the main address comes first, and
    // CreateResourceDownloader depends on that order.
    if (!remote_) return urls;
    urls.push_back(remote_->GetRemoteMainURL(fileName));
    const std::string fallback = remote_->GetRemoteFallbackURL(fileName);
    // A fallback that is empty or equal to the main address is left out, so the list has one or
    // two entries.
    if (!fallback.empty() && fallback != urls.front()) urls.push_back(fallback);
    return urls;
}

std::shared_ptr<RequestPackageVersionOperation> Package::RequestPackageVersionAsync(bool appendTimeTicks, int timeoutSec) {
    auto op = std::make_shared<RequestPackageVersionOperation>();
    op->SetProcessing();
    // These modes have no server to ask, so the answer is the version active at the time of the
    // call.
    if (mode_ == EPlayMode::EditorSimulateMode || mode_ == EPlayMode::OfflinePlayMode) {
        Defer([op, version = activeVersion_] {
            op->SetPackageVersion(version);
            op->Succeed();
        });
        return op;
    }
    // The mode is still None until Tick has run the initialisation step, so a request made in the
    // same frame as InitializeAsync ends here.
    if (mode_ != EPlayMode::HostPlayMode || !remote_) {
        Defer([op, name = name_] { op->Fail("package \"" + name + "\" is not initialised in host mode"); });
        return op;
    }
    auto urls = Addresses(VersionFileName(name_));
    if (appendTimeTicks) {
        const std::string stamp = std::to_string(system_.GetRuntime().Wall().UtcNowUnixMillis());
        // The stamp must extend a query that is already there: "a?x=1" becomes "a?x=1&t=5000",
        // while "a" becomes "a?t=5000". Both addresses get the same stamp.
        for (auto& url : urls) url += (url.find('?') == std::string::npos ? "?t=" : "&t=") + stamp;
    }
    FetchWhole(system_.Content(), system_.Queue(), std::move(urls), timeoutSec, [op](FetchResult result) {
        if (!result.body) return op->Fail("the version request failed: " + result.error);
        std::string version = ParseVersionText(*result.body);
        if (!IsValidVersion(version)) return op->Fail("the version file holds no valid version");
        op->SetPackageVersion(std::move(version));
        op->Succeed();
    });
    return op;
}

OperationRef Package::UpdatePackageManifestAsync(const std::optional<std::string>& version, bool savePackageVersion,
                                                 int timeoutSec) {
    auto op = std::make_shared<AsyncOperation>();
    op->SetProcessing();
    // Queues the failure for the next Tick and returns the operation, so the caller can register
    // its callbacks first. The lambda refers to locals and is used only inside this call; the
    // queued step holds its own copies.
    auto fail = [&](std::string error) {
        Defer([op, error = std::move(error)] { op->Fail(error); });
        return op;
    };
    if (!version) return fail("the manifest update needs a version, and none was given");
    if (mode_ == EPlayMode::EditorSimulateMode || mode_ == EPlayMode::OfflinePlayMode) {
        // A single version exists in these modes, so asking for it succeeds without any work and
        // asking for another fails.
        if (*version != activeVersion_)
            return fail("in " + ModeName(mode_) + " mode the only version is " + activeVersion_);
        Defer([op] { op->Succeed(); });
        return op;
    }
    if (mode_ != EPlayMode::HostPlayMode || !cache_ || trustKey_.empty())
        return fail("package \"" + name_ + "\" is not initialised in host mode" + (initError_.empty() ? "" : ": " + initError_));
    // The version becomes part of file names and addresses, so it is checked before the cache or
    // the server is asked.
    if (!IsValidVersion(*version)) return fail("\"" + *version + "\" is not a valid version");
    // A manifest fetched before is checked again, not fetched again.
    if (auto stored = cache_->ReadManifest(name_, *version)) {
        Defer([this, op, v = *version, save = savePackageVersion, timeoutSec, stored = std::move(*stored)] {
            try {
                Activate(Verify(stored.manifest, stored.signature, v));
                if (save) cache_->SaveVersion(v);
                op->Succeed();
            } catch (const PackageError&) {
                // A refused cached copy does not end the operation. It stays in Processing and the
                // same version is fetched from the server, so a damaged cache repairs itself when
                // the network allows.
                FetchManifest(op, v, save, timeoutSec);
            }
        });
        return op;
    }
    FetchManifest(op, *version, savePackageVersion, timeoutSec);
    return op;
}

// Fetches in sequence: the signature is requested only once the manifest has arrived. The
// operation travels through both callbacks and ends in one of them.
void Package::FetchManifest(std::shared_ptr<AsyncOperation> op, std::string version, bool save, int timeoutSec) {
    auto source = system_.Content();
    auto queue = system_.Queue();
    auto sigUrls = Addresses(SignatureFileName(name_, version));
    FetchWhole(source, queue, Addresses(ManifestFileName(name_, version)), timeoutSec,
               [this, op, version, save, timeoutSec, source, queue, sigUrls](FetchResult manifest) {
                   if (!manifest.body) return op->Fail("the manifest of version " + version + " could not be fetched: " + manifest.error);
                   FetchWhole(source, queue, sigUrls, timeoutSec,
                              [this, op, version, save, body = std::move(*manifest.body)](FetchResult signature) {
                                  if (!signature.body) signature.body.emplace();  // refused below as unsigned
                                  try {
                                      Activate(Verify(body, *signature.body, version));
                                      // Stored only after Verify has accepted it, and before the
                                      // version is saved. InitHost fails when the saved version
                                      // has no cached manifest, so saving the version first could
                                      // leave the next start with a version it cannot open.
                                      cache_->StoreManifest(name_, version, {body, *signature.body});
                                      if (save) cache_->SaveVersion(version);
                                      op->Succeed();
                                  } catch (const PackageError& e) {
                                      op->Fail("the manifest of version " + version + " is refused: " + e.what());
                                  }
                              });
               });
}

// ---------------------------------------------------------------- download

std::string Package::BuiltinPath(const std::string& fileName) const {
    return std::string(kBuildinFolderName) + "/" + name_ + "/" + fileName;
}

bool Package::IsBuiltin(const ManifestFile& file) const {
    // Without a query service no file counts as built in. The checksum is passed with the name so
    // that the service can tell apart files that share a name but differ in content.
    return query_ && query_->Query(name_, file.name, Crc32Text(file.crc32));
}

std::shared_ptr<Downloader> Package::CreateResourceDownloader(int downloadingMaxNumber, int failedTryAgain, int timeoutSec) {
    Downloader::Context context;
    context.source = system_.Content();
    context.queue = system_.Queue();
    context.cache = cache_;
    std::vector<DownloadItem> items;
    // In other modes, or without a manifest, the downloader is still created, just with no items,
    // so callers need no special case.
    if (mode_ == EPlayMode::HostPlayMode && active_ && cache_) {
        std::vector<std::string> seen;
        for (const auto& file : active_->files) {
            // Files with equal content are listed once, by hash. For entries A, B and C with
            // hashes h1, h2 and h1, only A and B are considered. The list keeps manifest order.
            if (std::find(seen.begin(), seen.end(), file.sha256) != seen.end()) continue;
            seen.push_back(file.sha256);
            if (IsBuiltin(file) || cache_->HasFile(file)) continue;
            auto urls = Addresses(file.name);
            DownloadItem item{file, urls.empty() ? "" : urls[0], urls.size() > 1 ? urls[1] : "", cache_->PartialPath(file),
                              cache_->FilePath(file)};
            items.push_back(std::move(item));
        }
        auto root = cache_->Folder();
        context.freeBytes = [this, root] { return system_.FreeBytes(root); };
    }
    auto downloader = std::make_shared<Downloader>(
        std::move(context), std::move(items),
        DownloadScheduler::Settings{downloadingMaxNumber, failedTryAgain, timeoutSec});
    // Kept as a weak pointer: the caller owns the downloader, and Tick only drives it while it
    // exists.
    downloaders_.push_back(downloader);
    return downloader;
}

// ---------------------------------------------------------------- loads

std::variant<AssetSource::Found, std::string> Package::FindAsset(const std::string& location) const {
    if (mode_ == EPlayMode::EditorSimulateMode && simulated_) {
        const auto* asset = simulated_->FindAsset(location);
        if (!asset) return "package \"" + name_ + "\" has no asset at \"" + location + "\"";
        // The second value is the source path here, but the content hash in the other modes. With
        // hashes, two locations in the same file give the same value.
        return Found{asset->type, asset->path};
    }
    if (!active_) return "package \"" + name_ + "\" has no active manifest";
    auto it = assetIndex_.find(location);
    if (it == assetIndex_.end()) return "package \"" + name_ + "\" has no asset at \"" + location + "\"";
    const auto& asset = active_->assets[it->second];
    // Goes from location to asset to file name to file entry. at() throws std::out_of_range if the
    // asset names a file that the manifest does not list.
    return Found{asset.type, active_->files[fileIndex_.at(asset.file)].sha256};
}

std::variant<std::vector<uint8_t>, std::string> Package::ReadBuiltin(const ManifestFile& file) {
    auto bytes = AppFiles::Current().ReadAll(BuiltinPath(file.name));
    if (!bytes) return "built-in file \"" + file.name + "\" is missing from the application";
    // Hashing is done once per content. The hash is recorded only after a match, so a file that
    // fails is checked and refused again on the next read.
    if (std::find(builtinVerified_.begin(), builtinVerified_.end(), file.sha256) == builtinVerified_.end()) {
        // The size is compared first, so a file of the wrong length is refused without hashing it.
        if (bytes->size() != file.size || Sha256::Hex(*bytes) != file.sha256)
            return "built-in file \"" + file.name + "\" does not match the manifest (size or SHA-256)";
        builtinVerified_.push_back(file.sha256);
    }
    return std::move(*bytes);
}

std::variant<std::vector<uint8_t>, std::string> Package::ReadAsset(const std::string& location) {
    if (mode_ == EPlayMode::EditorSimulateMode && simulated_) {
        const auto* asset = simulated_->FindAsset(location);
        if (!asset) return "package \"" + name_ + "\" has no asset at \"" + location + "\"";
        auto bytes = PackageCache::ReadAll(simulated_->source / asset->path);
        if (!bytes) return "the source file " + (simulated_->source / asset->path).string() + " cannot be read";
        return std::move(*bytes);
    }
    if (!active_) return "package \"" + name_ + "\" has no active manifest";
    auto it = assetIndex_.find(location);
    if (it == assetIndex_.end()) return "package \"" + name_ + "\" has no asset at \"" + location + "\"";
    const ManifestFile& file = active_->files[fileIndex_.at(active_->assets[it->second].file)];
    // Offline mode has no cache and no query service, so it reads everything from the application.
    // In host mode a file that is not built in must come from the cache; nothing is downloaded
    // here.
    if (mode_ == EPlayMode::OfflinePlayMode || IsBuiltin(file)) return ReadBuiltin(file);
    if (!cache_) return "package \"" + name_ + "\" has no cache";
    auto bytes = cache_->Read(file);
    // The failure is logged and also returned, so the load that asked for the file still gets the
    // reason.
    if (auto* why = std::get_if<std::string>(&bytes)) system_.Log(LogLevel::Warning, *why);
    return bytes;
}

std::shared_ptr<AssetHandle> Package::LoadAssetAsync(const std::string& location, uint32_t acceptedTypes,
                                                     std::string_view typeName, uint32_t priority) {
    return store_.Load(location, acceptedTypes, typeName, priority);
}

std::shared_ptr<SceneHandle> Package::LoadSceneAsync(std::string_view location, LoadSceneMode mode, bool suspendLoad,
                                                     uint32_t priority) {
    auto scene = std::make_shared<SceneHandle>(std::string(location));
    scene->SetProcessing();
    if (suspendLoad) {
        Defer([scene] { scene->Fail("suspended scene activation is not supported"); });
        return scene;
    }
    // The scene's own load is never released: the scene keeps its asset.
    auto asset = store_.Load(std::string(location), TypeBit(AssetType::Scene), "scene", priority);
    // If the scene asset is already loaded, the callback runs inside this call and the returned
    // handle has already ended. Otherwise the callback keeps the scene handle alive until the load
    // ends.
    asset->OnCompleted([this, scene, mode](AsyncOperation& op) {
        auto& handle = static_cast<AssetHandle&>(op);
        auto data = handle.AssetAs<SceneAsset>();
        // Missing data covers both a failed load and one that ended without a scene; the second
        // has no error text of its own, hence the general message.
        if (!data) return scene->Fail(handle.Error().empty() ? "the scene could not be loaded" : handle.Error());
        try {
            auto& runtime = system_.GetRuntime();
            if (mode == LoadSceneMode::Single) runtime.LoadScene(*data);
            else runtime.Instantiate(*data);
        } catch (const std::exception& e) {
            // Must be caught here. AsyncOperation::Finish would otherwise catch and log the
            // exception, and the scene handle would stay in Processing.
            return scene->Fail(std::string("the scene could not be built: ") + e.what());
        }
        scene->Succeed();
    });
    return scene;
}

OperationRef Package::UnloadUnusedAssetsAsync() {
    auto op = std::make_shared<AsyncOperation>();
    op->SetProcessing();
    // The unload waits for Tick, so assets are not dropped in the middle of the caller's code.
    Defer([this, op] {
        store_.UnloadUnused();
        op->Succeed();
    });
    return op;
}

void Package::Tick() {
    if (!deferred_.empty()) {
        // The list is taken out first because a step may call Defer, which would otherwise grow
        // the vector during the loop. Steps added that way run in the next Tick.
        auto steps = std::move(deferred_);
        deferred_.clear();
        for (auto& step : steps) {
            try {
                step();
            } catch (const std::exception& e) {
                // An exception that a step lets out is logged, and the remaining steps still run.
                system_.Log(LogLevel::Exception, ExceptionTypeName(e) + ": " + e.what());
            }
        }
    }
    // Runs after the queued steps, so the store already sees a manifest activated or an unload
    // done in this Tick.
    store_.Tick();
    // Updates each live downloader and forgets it once it is done or its owner has dropped it. The
    // locked pointer keeps it alive during its own update, even if a callback releases the last
    // other owner.
    std::erase_if(downloaders_, [](const std::weak_ptr<Downloader>& d) {
        auto live = d.lock();
        if (!live) return true;
        live->Update();
        return live->IsDone();
    });
}

}  // namespace Engine::Assets
