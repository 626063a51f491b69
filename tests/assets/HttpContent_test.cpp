/*
 * Drives the package system through real HTTP on loopback: update, download with retries, refusal
 * of bad content, and resuming after a restart. The fixture builds one package with an added large
 * file; each test starts a main and a fallback server over the kit's server folder, hosts the
 * package on them, updates, then downloads or loads. A new runtime comes before new servers so
 * that open connections are closed first, and Host() needs servers that are already running.
 * Request logs and cached files show what was really transferred.
 */
#include "engine/assets/HttpContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>

#include "PackTool.h"
#include "PackageTest.h"
#include "engine/Json.h"
#include "engine/Text.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/Signing.h"
#include "support/ContentServer.h"
#include "support/RawHttpServer.h"

namespace {

namespace fs = std::filesystem;
using Engine::Assets::EOperationStatus;
using Kovra::Testing::ContentServer;
using Kovra::Testing::PackageKit;
using ServerFault = ContentServer::Fault;
using Kovra::Testing::RawHttpServer;
using Kovra::Testing::RawReply;
using Kovra::Testing::RawRequest;

constexpr const char* kBig = "Big/File";

std::string DigestOf(const fs::path& file) {
    auto digest = Engine::Assets::DigestFile(file);
    return digest ? digest->sha256 : "(unreadable)";
}

// The package system over libcurl against loopback servers serving a package made by the tool.
class HttpContentTest : public Kovra::Testing::PackageTest {
public:
    // The large file has to be added before Build() for the manifest to list it. `manifest` keeps
    // this first build for the whole test; later rebuilds from the same sources are expected to
    // give the same file names.
    HttpContentTest() {
        kit.AddBytes(kBig, 256 * 1024, 42);
        manifest = kit.Build("1.0.0");
        realContent = true;
        Attach(std::make_shared<Engine::Assets::HttpContent>());
    }
    // The runtime goes first, so its connections close before the servers stop.
    ~HttpContentTest() override { runtime_.reset(); }

    // Both old servers are gone before new ones start, so request logs and faults do not carry
    // over between cases. Host() reads the base URLs, so it has to be called again afterwards.
    void StartServers() {
        main.reset();
        fallback.reset();
        main = std::make_unique<ContentServer>(kit.ServerFolder());
        fallback = std::make_unique<ContentServer>(kit.ServerFolder());
    }
    Engine::Assets::Package& Host(const std::string& mainBase = {}) {
        return HostPackage(mainBase.empty() ? main->BaseUrl() : mainBase, fallback->BaseUrl());
    }
    const Engine::Assets::ManifestFile& FileOf(const char* location) const {
        return *manifest.FindFile(manifest.FindAsset(location)->file);
    }
    std::string PathOf(const char* location) const { return "/" + FileOf(location).name; }
    fs::path CachePath(const char* location) const {
        return kit.CacheRoot() / PackageKit::kPackage / "files" / FileOf(location).sha256;
    }
    // Packages belong to the runtime, so references obtained before this call must not be used
    // after it.
    void NewStart() {
        Restart(std::make_shared<Engine::Assets::HttpContent>());
    }

    Engine::Assets::PackageManifest manifest;
    // Members of the derived class are destroyed before inherited ones, so the servers would go
    // before the runtime if the destructor did not reset it first.
    std::unique_ptr<ContentServer> main;
    std::unique_ptr<ContentServer> fallback;
};

TEST_F(HttpContentTest, DownloadsThroughEachServerFault) {
    // Which server answers at the main address.
    enum class Main { Content, RawReset, RawIgnoringRanges };
    struct Case {
        const char* what;
        Main main;
        ServerFault fault;    // on the content server, for the big file
        int times;            // requests of the big file that meet it, on each content server
        bool partialFirst;    // 1000 bytes of the big file are on disk before the download
        int fallbackRequests; // requests of the big file that reach the fallback
        bool succeeds;
    };
    // With three retries the attempts go main, fallback, main, fallback. One fault at the main
    // address costs one fallback request; "never there" needs two on each server to use up all
    // four. The slow trickle and the ignored range must succeed on the first attempt.
    const std::vector<Case> cases = {
        {"404", Main::Content, ServerFault::NotFound, 1, false, 1, true},
        {"500", Main::Content, ServerFault::ServerError, 1, false, 1, true},
        {"reset mid-body", Main::RawReset, ServerFault::None, 0, false, 1, true},
        {"truncated body", Main::Content, ServerFault::Truncated, 1, false, 1, true},
        {"wrong bytes", Main::Content, ServerFault::WrongBytes, 1, false, 1, true},
        {"slow trickle", Main::Content, ServerFault::Trickle, 1, false, 0, true},
        {"range ignored", Main::RawIgnoringRanges, ServerFault::None, 0, true, 0, true},
        {"never there", Main::Content, ServerFault::NotFound, 2, false, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewStart();
        fs::remove_all(kit.CacheRoot());
        StartServers();
        const auto big = kit.ContentOf(kBig);
        const std::string bigPath = PathOf(kBig);
        RawHttpServer raw;
        if (c.main == Main::RawIgnoringRanges) raw.ServeFolderIgnoringRanges("/", kit.ServerFolder());
        if (c.main == Main::RawReset) {
            // The captured flag starts true and std::exchange clears it on the first request for
            // the large file, so only that one is cut, after half its bytes. `mutable` lets the
            // handler change its own copy.
            raw.SetHandler([&, first = true](const RawRequest& r) mutable {
                const std::string path = r.target.substr(0, r.target.find('?'));
                // The leading slash has to go: joining an absolute path with `/` would replace the
                // server folder instead of extending it.
                if (!fs::is_regular_file(kit.ServerFolder() / path.substr(1))) return RawReply::Respond(404, "");
                const std::string body = Kovra::Testing::ReadText(kit.ServerFolder() / path.substr(1));
                if (path == bigPath && std::exchange(first, false)) return RawReply::ResetMidBody(200, body, body.size() / 2);
                return RawReply::Respond(200, body);
            });
        }
        auto& package = Host(c.main == Main::Content ? std::string() : raw.Url(""));
        // Faults are aimed at the large file alone, so the update runs undisturbed. It has to
        // precede the partial file, whose folder the stream would not create.
        ASSERT_EQ(Update(package), "");
        if (c.partialFirst)
            std::ofstream(CachePath(kBig).string() + ".part", std::ios::binary).write(reinterpret_cast<const char*>(big.data()), 1000);
        main->SetFault(bigPath, c.fault, c.times);
        if (!c.succeeds) fallback->SetFault(bigPath, c.fault, c.times);

        std::vector<std::string> errors;
        std::vector<std::thread::id> callbackThreads;
        auto downloader = package.CreateResourceDownloader(10, 3, 5);
        downloader->SetOnDownloadError([&](const std::string& name, const std::string& error) {
            errors.push_back(name + ": " + error);
            callbackThreads.push_back(std::this_thread::get_id());
        });
        downloader->SetOnStartDownloadFile([&](const std::string&, int64_t) { callbackThreads.push_back(std::this_thread::get_id()); });
        downloader->SetOnDownloadProgress([&](int, int, int64_t, int64_t) { callbackThreads.push_back(std::this_thread::get_id()); });
        downloader->BeginDownload();
        Await(downloader, 100000);

        EXPECT_EQ(fallback->RequestsOf(bigPath).size(), static_cast<size_t>(c.fallbackRequests));
        // Without this, a lack of callbacks would let the loop below pass with nothing checked.
        EXPECT_FALSE(callbackThreads.empty());
        for (const auto& id : callbackThreads) EXPECT_EQ(id, std::this_thread::get_id()) << "callbacks run on the main thread";
        if (!c.succeeds) {
            EXPECT_EQ(downloader->Status(), EOperationStatus::Failed);
            // One error for the file, not one per attempt.
            EXPECT_EQ(errors, (std::vector<std::string>{FileOf(kBig).name + ": HTTP 404 (4 attempts)"}));
            EXPECT_FALSE(fs::exists(CachePath(kBig)));
            continue;
        }
        EXPECT_EQ(downloader->Status(), EOperationStatus::Succeed) << downloader->Error();
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(DigestOf(CachePath(kBig)), Engine::Assets::Sha256::Hex(big));
        if (c.partialFirst) {
            // With 1000 bytes held, the request asks for offset 1000 to the end. The server sends
            // the whole file instead, and the digest above shows that it was not appended to the
            // old bytes.
            std::string range;
            for (const auto& r : raw.Requests())
                if (r.target == bigPath) range = r.Header("Range");
            EXPECT_EQ(range, "bytes=1000-") << "asked to resume, answered whole";
        }
        auto loaded = package.LoadAssetAsync<Engine::BytesAsset>(kBig);
        Await(loaded);
        ASSERT_TRUE(loaded->AssetAs<Engine::BytesAsset>()) << loaded->Error();
        EXPECT_EQ(Engine::Assets::Sha256::Hex(loaded->AssetAs<Engine::BytesAsset>()->Bytes()), Engine::Assets::Sha256::Hex(big));
        // The runtime (and its connections) goes before the raw server of this case.
        NewStart();
    }
}

// Each case spoils one thing and names the stage that has to refuse it; the stages before it must
// pass. Init errors are compared whole, later ones as part of the message.
TEST_F(HttpContentTest, RefusesWhatTheTrustKeyDoesNotVouchFor) {
    enum class Stage { Init, Update, Load };
    // Replaces the served manifest with one listing `name`, signed with the right key.
    auto badName = [](const std::string& name) {
        return [name](HttpContentTest& t) {
            auto m = t.manifest;
            m.files[0].name = name;
            // Assets are renamed along with the file; otherwise the manifest would be refused for
            // an unlisted file rather than for the name.
            for (auto& a : m.assets)
                if (a.file == t.manifest.files[0].name) a.file = name;
            const auto text = m.ToJson();
            // The signature covers the exact bytes written below. Binary mode keeps them
            // unchanged, so the signature matches and the name is what gets refused.
            const auto sig = Engine::Assets::Signing::Sign(Kovra::Testing::ReadText(t.kit.PrivateKey()),
                                                            {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
            std::ofstream(t.kit.ServerFolder() / "DefaultPackage_1.0.0.manifest.json", std::ios::binary) << text;
            std::ofstream(t.kit.ServerFolder() / "DefaultPackage_1.0.0.manifest.sig") << Engine::Base64Encode(sig);
        };
    };
    struct Case {
        const char* what;
        std::function<void(HttpContentTest&)> setup;
        Stage stage;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"no trust key", [](auto& t) { fs::remove(t.kit.AppDir() / "builtin" / "PackageTrustKey.pem"); }, Stage::Init,
         "host mode: this build has no package trust key (builtin/PackageTrustKey.pem); unsigned content is refused"},
        {"unsigned manifest", [](auto& t) { fs::remove(t.kit.ServerFolder() / "DefaultPackage_1.0.0.manifest.sig"); }, Stage::Update,
         "the manifest of version 1.0.0 is refused: the manifest has no signature"},
        {"another key", [](auto& t) { Kovra::Pack::BuildPackage(t.kit.SourceFolder(), t.kit.OtherPrivateKey(), t.kit.ServerFolder(), "1.0.0"); },
         Stage::Update, "the manifest of version 1.0.0 is refused: the manifest's signature is refused: the signature does not match the trust key"},
        {"name with ..", badName(".." + std::string(64, 'a')), Stage::Update, "holds \"..\""},
        {"name with a separator", badName("sub/" + std::string(64, 'a')), Stage::Update, "holds a path separator"},
        {"absolute name", badName("/etc/passwd"), Stage::Update, "is an absolute path"},
        {"cached file changed", [](auto&) {}, Stage::Load, "does not match its SHA-256; it was removed and must be downloaded again"},
        {"built-in file differs", [](auto& t) {
             // The built-in copy is written first, then made one byte longer than the manifest
             // says. The query then claims the file as built in, so the load turns to that copy.
             Kovra::Pack::WriteBuiltinFiles(t.kit.ServerFolder(), t.kit.AppDir(), {PackageKit::kCode});
             std::ofstream(t.kit.AppDir() / "raw" / "BuildinFiles" / "DefaultPackage" / t.FileOf(PackageKit::kCode).name, std::ios::app) << "x";
             t.query->names = {t.FileOf(PackageKit::kCode).name};
         }, Stage::Load, "does not match the manifest (size or SHA-256)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewStart();
        fs::remove_all(kit.CacheRoot());
        fs::remove_all(kit.AppDir() / "raw");
        // Earlier cases delete or replace the trust key, the signature, the manifest or the
        // built-in files, so all are reset before the next setup.
        kit.Build("1.0.0");
        kit.Publish(*content, "unused");
        { std::ofstream(kit.AppDir() / "builtin" / "PackageTrustKey.pem") << Kovra::Testing::ReadText(kit.PublicKey()); }
        query->names.clear();
        StartServers();
        // Runs after the rebuild, which would undo the change, and before Host(), where a lack of
        // the trust key has to show.
        c.setup(*this);
        auto& package = Host();
        if (c.stage == Stage::Init) {
            EXPECT_EQ(lastError, c.error);
            EXPECT_NE(Update(package).find(c.error), std::string::npos) << "and no manifest is taken in";
            continue;
        }
        ASSERT_EQ(lastError, "");
        const std::string update = Update(package);
        if (c.stage == Stage::Update) {
            EXPECT_NE(update.find(c.error), std::string::npos) << update;
            EXPECT_EQ(package.ActiveVersion(), "");
            continue;
        }
        ASSERT_EQ(update, "");
        ASSERT_EQ(Download(package), "");
        if (query->names.empty()) {
            // Changed behind the cache's back; the next start reads it for the first time.
            std::ofstream(CachePath(PackageKit::kCode), std::ios::binary | std::ios::trunc) << std::string(3000, 'z');
            NewStart();
            Host();
        }
        // After a new start `package` refers to something the old runtime owned, so the package is
        // looked up again. In the cached-file case it has its version from the cache, without a
        // second update.
        auto& current = *system().TryGetPackage(PackageKit::kPackage);
        auto load = current.LoadAssetAsync<Engine::BytesAsset>(PackageKit::kCode);
        Await(load);
        EXPECT_EQ(load->Status(), EOperationStatus::Failed);
        EXPECT_NE(load->LastError().find(c.error), std::string::npos) << load->LastError();
        if (query->names.empty()) {
            EXPECT_FALSE(fs::exists(CachePath(PackageKit::kCode)));
            EXPECT_EQ(current.CreateResourceDownloader(10, 3, 60)->TotalDownloadCount(), 1) << "fetched again next time";
        }
    }
}

TEST_F(HttpContentTest, ARestartResumesThePartialFileAndSkipsVerifiedOnes) {
    StartServers();
    auto& package = Host();
    ASSERT_EQ(Update(package), "");
    // Less than the large file's 256 KiB, so the server stops mid-body, after 102400 of 262144
    // bytes.
    constexpr size_t kHeld = 100 * 1024;
    main->HoldAfter(PathOf(kBig), kHeld);
    auto downloader = package.CreateResourceDownloader(10, 3, 60);
    int64_t others = 0;
    for (const auto& f : manifest.files)
        if (f.name != FileOf(kBig).name) others += static_cast<int64_t>(f.size);
    downloader->BeginDownload();
    // Every other file is verified and the big one has its first bytes on disk.
    Until([&] {
        // Count and bytes both have to match: the four other files are complete and the large one
        // has exactly the held part, so the partial file's size is known before the cut.
        return main->IsHolding(PathOf(kBig)) && downloader->CurrentDownloadCount() == 4 &&
               downloader->CurrentDownloadBytes() == others + static_cast<int64_t>(kHeld);
    }, 100000);
    ASSERT_FALSE(downloader->IsDone());
    downloader.reset();

    NewStart();  // the runtime goes away in the middle of the download
    // Released only once the client is gone: earlier, more of the body could arrive and the
    // partial file would not stay at kHeld bytes.
    main->ReleaseHolds();
    EXPECT_EQ(fs::file_size(CachePath(kBig).string() + ".part"), kHeld);

    auto& again = Host();
    // No Update() is called here: the version comes from what the first run left in the cache.
    EXPECT_EQ(lastError, "");
    EXPECT_EQ(again.ActiveVersion(), "1.0.0");
    auto resumed = again.CreateResourceDownloader(10, 3, 60);
    EXPECT_EQ(resumed->TotalDownloadCount(), 1) << "verified files are not fetched again";
    resumed->BeginDownload();
    Await(resumed, 100000);
    ASSERT_EQ(resumed->Status(), EOperationStatus::Succeed) << resumed->Error();

    // The same server is used through both runs, so one request per file means the second run did
    // not ask again.
    for (const auto& f : manifest.files) {
        if (f.name == FileOf(kBig).name) continue;
        EXPECT_EQ(main->RequestsOf("/" + f.name).size(), 1u) << f.name;
    }
    // The first run asked without a range. The resumed one asks from byte 102400, and status 206
    // means a partial answer.
    std::vector<ContentServer::Request> ranged;
    for (const auto& r : main->RequestsOf(PathOf(kBig)))
        if (!r.range.empty()) ranged.push_back(r);
    ASSERT_EQ(ranged.size(), 1u);
    EXPECT_EQ(ranged[0].range, "bytes=" + std::to_string(kHeld) + "-");
    EXPECT_EQ(ranged[0].status, 206);
    const auto big = kit.ContentOf(kBig);
    EXPECT_EQ(DigestOf(CachePath(kBig)), Engine::Assets::Sha256::Hex(big));
}

}  // namespace
