/*
 * Runs package downloads against an in-memory content source whose faults, latency and request log
 * the tests control, with time advancing by frames. Ready() builds a package, publishes it at a
 * main and a fallback address and takes in its manifest; the helpers that turn a location into a
 * URL or cache path read that manifest, so they work only after it. A Recorder attached before
 * BeginDownload() keeps the callbacks in order, to be compared with the request log, the files on
 * disk and the final status.
 */
#include "engine/assets/Downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PackageTest.h"
#include "engine/DiskSpace.h"

namespace {

namespace fs = std::filesystem;
using Engine::Assets::EOperationStatus;
using Fault = Engine::Assets::MemoryContent::Fault;
using Kovra::Testing::PackageKit;

// Every callback of one download, in order.
struct Recorder {
    std::vector<std::string> events;
    std::vector<int64_t> progressBytes;
    std::vector<int64_t> progressFrames;

    // The callbacks refer to this recorder and to the runtime, so both have to outlive the
    // downloader's reporting. Attach before BeginDownload(), which can already report a failure
    // itself, as it does when the disk is too full.
    void Attach(Engine::Assets::Downloader& d, Engine::Runtime& runtime) {
        d.SetOnStartDownloadFile([this](const std::string& name, int64_t size) {
            events.push_back("start " + name.substr(0, 8) + " " + std::to_string(size));
        });
        d.SetOnDownloadProgress([this, &runtime](int totalCount, int currentCount, int64_t totalBytes, int64_t currentBytes) {
            events.push_back("progress");
            progressBytes.push_back(currentBytes);
            // The frame number kept beside each byte count lets a test prove that two reports
            // never share a frame.
            progressFrames.push_back(runtime.Clock().FrameCount());
            last = {totalCount, currentCount, totalBytes, currentBytes};
        });
        d.SetOnDownloadOver([this](bool ok) { events.push_back(ok ? "over True" : "over False"); });
        d.SetOnDownloadError([this](const std::string& name, const std::string& error) {
            events.push_back("error " + name.substr(0, 8) + " " + error);
        });
    }
    std::vector<std::string> Without(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e != kind) out.push_back(e);
        return out;
    }
    // Arguments of the latest progress callback in their own order; element 1 is the number of
    // files done. All zero until progress is reported.
    std::tuple<int, int, int64_t, int64_t> last;
};

class DownloaderTest : public Kovra::Testing::PackageTest {
protected:
    // Puts the same build at both addresses and leaves the manifest active without downloading the
    // files. It reassigns `manifest`, so references obtained from FileOf() before a second call no
    // longer hold.
    Engine::Assets::Package& Ready() {
        manifest = kit.Build("1.0.0");
        kit.Publish(*content, kMain);
        kit.Publish(*content, kFallback);
        auto& package = HostPackage();
        EXPECT_EQ(Update(package), "");
        return package;
    }
    const Engine::Assets::ManifestFile& FileOf(const char* location) {
        return *manifest.FindFile(manifest.FindAsset(location)->file);
    }
    std::string MainUrl(const char* location) { return std::string(kMain) + "/" + FileOf(location).name; }
    std::string FallbackUrl(const char* location) { return std::string(kFallback) + "/" + FileOf(location).name; }
    // Finished files are stored under their SHA-256, not their name; an unfinished one has the
    // same path plus ".part".
    fs::path CachePath(const char* location) { return kit.CacheRoot() / PackageKit::kPackage / "files" / FileOf(location).sha256; }

    Engine::Assets::PackageManifest manifest;
    Recorder recorder;
};

TEST_F(DownloaderTest, FetchesMissingFilesAndReportsOnTheMainThread) {
    auto& package = Ready();
    auto downloader = package.CreateResourceDownloader(10, 3, 60);
    ASSERT_EQ(downloader->TotalDownloadCount(), 4);
    int64_t total = 0;
    for (const auto& f : manifest.files) total += static_cast<int64_t>(f.size);
    EXPECT_EQ(downloader->TotalDownloadBytes(), total);
    recorder.Attach(*downloader, runtime());
    downloader->BeginDownload();
    EXPECT_TRUE(recorder.events.empty()) << "nothing is reported inside BeginDownload";
    Await(downloader);
    EXPECT_EQ(downloader->Status(), EOperationStatus::Succeed) << downloader->Error();

    std::vector<std::string> expected;
    // Starts are expected in manifest order. With ten slots for four files, none has to wait for
    // another to finish.
    for (const auto& f : manifest.files) expected.push_back("start " + f.name.substr(0, 8) + " " + std::to_string(f.size));
    expected.push_back("over True");
    EXPECT_EQ(recorder.Without("progress"), expected);
    EXPECT_EQ(recorder.last, std::make_tuple(4, 4, total, total));
    for (size_t i = 1; i < recorder.progressBytes.size(); ++i) {
        EXPECT_GE(recorder.progressBytes[i], recorder.progressBytes[i - 1]);
        EXPECT_GT(recorder.progressFrames[i], recorder.progressFrames[i - 1]) << "at most once per frame";
    }
    // Named by content in the cache; nothing left to fetch.
    EXPECT_TRUE(fs::exists(CachePath(PackageKit::kCode)));
    EXPECT_EQ(package.CreateResourceDownloader(10, 3, 60)->TotalDownloadCount(), 0);
}

TEST_F(DownloaderTest, SkipsBuiltinFilesAndAsksWithTheDecimalCrc) {
    auto& package = Ready();
    // Set after Ready(), since FileOf() needs the manifest, and before the downloader is created,
    // because the files to fetch are picked then: 4 - 1 = 3.
    query->names = {FileOf(PackageKit::kIcon).name};
    auto downloader = package.CreateResourceDownloader(10, 3, 60);
    EXPECT_EQ(downloader->TotalDownloadCount(), 3);
    const auto& icon = FileOf(PackageKit::kIcon);
    const std::string asked = std::string(PackageKit::kPackage) + "/" + icon.name + "/" + std::to_string(icon.crc32);
    EXPECT_NE(std::find(query->asked.begin(), query->asked.end(), asked), query->asked.end());
}

// Each case meets its fault on the first request to the main address and must still end with the
// right file. Six need one retry, which goes to the fallback; an ignored range needs none.
TEST_F(DownloaderTest, RecoversFromEachFaultOnTheNextAttempt) {
    struct Case {
        Fault fault;
        bool partialFirst;  // a partial file is on disk before the download
        int fallbackRequests;
    };
    // A whole answer to a range request is used as it is: the partial file is dropped.
    const std::vector<Case> cases = {{Fault::NotFound, false, 1},  {Fault::ServerError, false, 1},
                                     {Fault::Reset, false, 1},     {Fault::Truncated, false, 1},
                                     {Fault::WrongBytes, false, 1}, {Fault::NoProgress, false, 1},
                                     {Fault::IgnoreRange, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        Restart();
        // Files cached by the previous case would leave nothing to fetch, and the fault would
        // never be met.
        fs::remove_all(kit.CacheRoot());
        auto& package = Ready();
        const auto& file = FileOf(PackageKit::kCode);
        const auto bytes = kit.ContentOf(PackageKit::kCode);
        if (c.partialFirst) {
            // An ofstream creates no folders, so the cache folder must exist by now. The stream is
            // a temporary that closes at the end of the statement, so the bytes are written out
            // before the download begins.
            std::ofstream(CachePath(PackageKit::kCode).string() + ".part", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), 1000);
        }
        content->SetFaults(MainUrl(PackageKit::kCode), {c.fault});
        EXPECT_EQ(Download(package), "");
        EXPECT_EQ(content->RequestCount(MainUrl(PackageKit::kCode)), 1);
        EXPECT_EQ(content->RequestCount(FallbackUrl(PackageKit::kCode)), c.fallbackRequests) << "a retry goes to the fallback";
        EXPECT_EQ(Kovra::Testing::ReadText(CachePath(PackageKit::kCode)), std::string(bytes.begin(), bytes.end()));
        EXPECT_FALSE(fs::exists(CachePath(PackageKit::kCode).string() + ".part"));
        EXPECT_EQ(file.size, bytes.size());
    }
}

// Three retries on top of the first try make four attempts, alternating between the addresses. Two
// faults queued on each cover all four, so the file can never arrive.
TEST_F(DownloaderTest, TriesMainAndFallbackInTurnAndReportsAFileThatNeverArrivesOnce) {
    auto& package = Ready();
    content->SetFaults(MainUrl(PackageKit::kCode), {Fault::NotFound, Fault::NotFound});
    content->SetFaults(FallbackUrl(PackageKit::kCode), {Fault::ServerError, Fault::ServerError});
    auto downloader = package.CreateResourceDownloader(10, 3, 60);
    recorder.Attach(*downloader, runtime());
    downloader->BeginDownload();
    Await(downloader);
    EXPECT_EQ(downloader->Status(), EOperationStatus::Failed);

    std::vector<std::string> order;
    for (const auto& r : content->Requests())
        if (r.url.ends_with(FileOf(PackageKit::kCode).name)) order.push_back(r.url.substr(0, r.url.find('/', 6)));
    EXPECT_EQ(order, (std::vector<std::string>{"mem://main", "mem://fallback", "mem://main", "mem://fallback"}));

    const std::string name = FileOf(PackageKit::kCode).name;
    // The reported reason is that of the last attempt: the main address answered 404, but the
    // fourth request went to the fallback, which gave 500.
    const std::string error = "error " + name.substr(0, 8) + " HTTP 500 (4 attempts)";
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), error), 1);
    EXPECT_EQ(recorder.events.back(), "over False");
    EXPECT_EQ(std::get<1>(recorder.last), 3) << "the other files arrived";
    EXPECT_EQ(downloader->Error(), "1 of 4 files failed: " + name + ": HTTP 500 (4 attempts)");
}

TEST_F(DownloaderTest, ResumesAPartialFileWithARangeRequest) {
    auto& package = Ready();
    const auto bytes = kit.ContentOf(PackageKit::kCode);
    std::ofstream(CachePath(PackageKit::kCode).string() + ".part", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), 1200);
    auto downloader = package.CreateResourceDownloader(10, 3, 60);
    recorder.Attach(*downloader, runtime());
    downloader->BeginDownload();
    Await(downloader);
    ASSERT_EQ(downloader->Status(), EOperationStatus::Succeed) << downloader->Error();
    bool ranged = false;
    for (const auto& r : content->Requests())
        if (r.url == MainUrl(PackageKit::kCode)) ranged = r.rangeFrom == 1200;
    EXPECT_TRUE(ranged);
    EXPECT_EQ(Kovra::Testing::ReadText(CachePath(PackageKit::kCode)), std::string(bytes.begin(), bytes.end()));
    EXPECT_GE(recorder.progressBytes.front(), 1200) << "bytes already on disk count from the start";
}

TEST_F(DownloaderTest, DropsAPartialFileThatDoesNotMatchAndFetchesItWhole) {
    auto& package = Ready();
    const auto bytes = kit.ContentOf(PackageKit::kCode);
    // These 1500 bytes are not the file's real start. The range request picks up at 1500, and the
    // hash of the joined result is what shows that the beginning is wrong.
    std::string wrong(1500, 'x');
    std::ofstream(CachePath(PackageKit::kCode).string() + ".part", std::ios::binary) << wrong;
    EXPECT_EQ(Download(package), "");
    // The resumed attempt fails its hash and is dropped; the retry fetches the file whole.
    std::vector<uint64_t> ranges;
    for (const auto& r : content->Requests())
        if (r.url.ends_with(FileOf(PackageKit::kCode).name)) ranges.push_back(r.rangeFrom);
    EXPECT_EQ(ranges, (std::vector<uint64_t>{1500, 0}));
    EXPECT_EQ(Kovra::Testing::ReadText(CachePath(PackageKit::kCode)), std::string(bytes.begin(), bytes.end()));
}

// The space check runs inside BeginDownload(), so status, error and callbacks are all there before
// a frame passes. The normal path reports nothing until later. The error belongs to no single file
// and comes with an empty name, hence the two spaces in the expected entry.
TEST_F(DownloaderTest, TooLittleFreeSpaceFailsBeginWithWhatIsNeededAndWhatIsFree) {
    auto& package = Ready();
    system().SetDiskSpace(std::make_shared<Engine::FakeDiskSpace>(100));
    auto downloader = package.CreateResourceDownloader(10, 3, 60);
    ASSERT_NE(downloader, nullptr);
    recorder.Attach(*downloader, runtime());
    downloader->BeginDownload();
    EXPECT_EQ(downloader->Status(), EOperationStatus::Failed);
    const std::string error = "not enough free disk space: " + std::to_string(downloader->TotalDownloadBytes()) +
                              " bytes needed, 100 bytes free";
    EXPECT_EQ(downloader->Error(), error);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"error  " + error, "over False"}));
    const size_t before = content->Requests().size();
    RunFrames(3);
    EXPECT_EQ(content->Requests().size(), before) << "nothing was fetched";
}

TEST_F(DownloaderTest, KeepsAtMostTheAskedNumberOfTransfersRunning) {
    // Has to come before Ready(), whose Build() fixes the manifest. Seven extra files and the
    // kit's four make eleven.
    for (int i = 0; i < 7; ++i) kit.AddBytes("Many/" + std::to_string(i), 50 + i, 100 + i);
    auto& package = Ready();
    content->SetLatencyFrames(3);
    auto downloader = package.CreateResourceDownloader(2, 0, 60);
    ASSERT_EQ(downloader->TotalDownloadCount(), 11);
    downloader->BeginDownload();
    size_t most = 0;
    RunUntil([&] {
        // Sampled each time the condition is checked. The result must equal 2, which rules out
        // both exceeding the limit and running one at a time.
        most = std::max(most, content->ActiveCount());
        return downloader->IsDone();
    });
    EXPECT_EQ(most, 2u);
    EXPECT_EQ(downloader->Status(), EOperationStatus::Succeed);
}

// Even with no work the downloader does not finish within BeginDownload(): it takes one frame,
// then reports only the end, with no start or progress.
TEST_F(DownloaderTest, NothingToDownloadSucceedsNextFrame) {
    auto& package = Ready();
    EXPECT_EQ(Download(package), "");
    auto downloader = package.CreateResourceDownloader(10, 3, 60);
    recorder.Attach(*downloader, runtime());
    downloader->BeginDownload();
    EXPECT_FALSE(downloader->IsDone());
    Tick();
    EXPECT_EQ(downloader->Status(), EOperationStatus::Succeed);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"over True"}));
}

}  // namespace
