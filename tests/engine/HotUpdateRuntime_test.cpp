#include "engine/hotupdate/HotUpdateRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/ComponentRegistry.h"
#include "support/EngineTest.h"

namespace {

using Engine::MetadataMode;
using Engine::MetadataResult;

std::vector<uint8_t> ReadBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HotUpdateRuntimeTest : public Kovra::Testing::EngineTest {
protected:
    Engine::HotUpdateRuntime& hot() { return runtime().Service<Engine::HotUpdateRuntime>(); }
};

TEST_F(HotUpdateRuntimeTest, MetadataIsValidatedAndRecordedOnce) {
    const std::vector<uint8_t> payload = {1, 2, 3};
    const auto blob = Engine::HotUpdateRuntime::MakeMetadata("corelib", payload);
    EXPECT_EQ(hot().RegisterMetadata(blob, MetadataMode::SuperSet), MetadataResult::Ok);
    EXPECT_EQ(hot().RegisterMetadata(blob, MetadataMode::SuperSet), MetadataResult::AlreadyRegistered);
    const std::string garbage = "MZ\x90\x00";
    EXPECT_EQ(hot().RegisterMetadata({reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size()},
                                     MetadataMode::SuperSet),
              MetadataResult::BadFormat);
    const std::string unnamed = "KMETA1\nassembly=\npayload";
    EXPECT_EQ(hot().RegisterMetadata({reinterpret_cast<const uint8_t*>(unnamed.data()), unnamed.size()},
                                     MetadataMode::SuperSet),
              MetadataResult::BadFormat);
    EXPECT_EQ(hot().RegisterMetadata(blob, static_cast<MetadataMode>(9)), MetadataResult::BadMode);
    EXPECT_EQ(hot().RegisteredAssemblies(), (std::vector<std::string>{"corelib"}));
    EXPECT_EQ(Engine::EnumName(MetadataResult::AlreadyRegistered), "AlreadyRegistered");
}

TEST_F(HotUpdateRuntimeTest, CodeLoadedFromBytesRegistersItsTypes) {
    ASSERT_FALSE(Engine::ComponentRegistry::Global().Find("HotLoadedProbe"));
    const auto bytes = ReadBytes(GAME_LOGIC_OK);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(hot().LoadCode(bytes), std::nullopt);
    EXPECT_EQ(hot().LoadedCodeCount(), 1);
    const auto* type = Engine::ComponentRegistry::Global().Find("HotLoadedProbe");
    ASSERT_TRUE(type);
    type->AddTo(*runtime().CreateObject("Probe"));
    EXPECT_TRUE(log().Has(Engine::LogLevel::Info, "hot-loaded probe woke"));
}

TEST_F(HotUpdateRuntimeTest, BadCodeIsAnErrorAndNothingIsLoaded) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    const std::string notElf = "this is not a shared object";
    const Case cases[] = {
        {"empty", {}, "the code is empty"},
        {"not a library", std::vector<uint8_t>(notElf.begin(), notElf.end()), "/proc/self/fd/"},
        {"no entry", ReadBytes(GAME_LOGIC_NO_ENTRY), "has no entry KovraGameLogicEntry"},
        {"wrong version", ReadBytes(GAME_LOGIC_BAD_ABI), "entry returned 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = hot().LoadCode(c.bytes);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
    }
    EXPECT_EQ(hot().LoadedCodeCount(), 0);
}

TEST_F(HotUpdateRuntimeTest, ALibraryKeptAfterAFailedEntryIsNotHandedToTheNextLoad) {
    // The failed library stays mapped under its descriptor's path; the next load from
    // bytes must get a path of its own, or the loader hands back the failed library.
    const auto failed = hot().LoadCode(ReadBytes(GAME_LOGIC_BAD_ABI));
    ASSERT_TRUE(failed);
    EXPECT_EQ(hot().LoadCode(ReadBytes(GAME_LOGIC_OK)), std::nullopt);
    EXPECT_EQ(hot().LoadedCodeCount(), 1);
    EXPECT_TRUE(Engine::ComponentRegistry::Global().Find("HotLoadedProbe"));
}

TEST_F(HotUpdateRuntimeTest, CodeLoadsFromAFileInTheEditor) {
    EXPECT_EQ(hot().LoadCodeFromFile(GAME_LOGIC_OK), std::nullopt);
    EXPECT_TRUE(hot().LoadCodeFromFile("/nonexistent/game.so"));
}

}  // namespace
