/*
 * Loads built-in resources by a path without extension, where the requested type decides which
 * file is read and how. The fixture writes good, broken and misplaced files to a temporary folder
 * and makes its builtin subfolder the store's root. The tests then load through the static
 * BuiltinResources or the runtime's own store, which read the same content.
 */
#include "engine/BuiltinStore.h"

#include <gtest/gtest.h>

#include "engine/BuiltinResources.h"
#include "support/EngineTest.h"
#include "support/TestFiles.h"

namespace {

using Kovra::Testing::MakePng;
using Kovra::Testing::TempDir;

// Stands for a resource type defined outside the engine, read from .json through FromJson. Its
// JsonError for anything but an object is what makes the "Array" load give null.
class Record : public Engine::Object {
public:
    int value = 0;
    static std::shared_ptr<Record> FromJson(const Engine::Json& json) {
        if (!json.is_object()) throw Engine::JsonError("not an object");
        auto r = std::make_shared<Record>();
        Engine::JsonRead(json, "value", r->value);
        return r;
    }
};

class BuiltinStoreTest : public Kovra::Testing::EngineTest {
protected:
    BuiltinStoreTest() {
        dir.Write("builtin/AOTConfig/languageconfig.bytes", std::string_view("\x01\x02", 2));
        dir.Write("builtin/AppNameIcon/logo.png", MakePng(64, 32));
        dir.Write("builtin/Boot.scene.json", R"({"objects": []})");
        dir.Write("builtin/Settings.json", R"({"value": 7})");
        dir.Write("builtin/Broken.json", "{nope");
        dir.Write("builtin/Array.json", "[1]");
        dir.Write("builtin/Fake.png", "not a picture");
        // Valid JSON placed just outside the root, so "../secret" can't fail merely because the
        // file is missing or unreadable.
        dir.Write("secret.json", R"({"value": 1})");
        runtime().Builtin().SetRoot(dir.Path() / "builtin");
    }
    TempDir dir;
};

TEST_F(BuiltinStoreTest, EachTypeReadsItsOwnFile) {
    auto bytes = Engine::BuiltinResources::Load<Engine::BytesAsset>("AOTConfig/languageconfig");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->Bytes(), (std::vector<uint8_t>{1, 2}));
    auto sprite = Engine::BuiltinResources::Load<Engine::Sprite>("AppNameIcon/logo");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width(), 64);
    EXPECT_EQ(sprite->Height(), 32);
    EXPECT_EQ(sprite->Name(), "logo");
    EXPECT_TRUE(Engine::BuiltinResources::Load<Engine::SceneAsset>("Boot"));
    auto record = Engine::BuiltinResources::Load<Record>("Settings");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->value, 7);
    // Shared pointers compare by address, so this demands the same object, not an equal copy.
    EXPECT_EQ(Engine::BuiltinResources::Load<Record>("Settings"), record) << "loaded once, then cached";
}

TEST_F(BuiltinStoreTest, MissingWrongTypeUnsafeOrBrokenGiveNull) {
    auto& store = runtime().Builtin();
    EXPECT_FALSE(store.Load<Engine::BytesAsset>("Missing"));
    EXPECT_FALSE(store.Load<Engine::Sprite>("AOTConfig/languageconfig")) << "no .png for that path";
    EXPECT_FALSE(store.Load<Record>("../secret"));
    EXPECT_FALSE(store.Load<Record>("/etc/passwd"));
    EXPECT_FALSE(store.Load<Record>("Broken"));
    EXPECT_FALSE(store.Load<Record>("Array"));
    EXPECT_FALSE(store.Load<Engine::Sprite>("Fake"));
    // Seven loads fail above but three errors are logged, so at least four of them give null
    // silently.
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 3u) << DumpLog();
}

TEST_F(BuiltinStoreTest, InMemoryResourcesWinAndKeepTheirType) {
    auto& store = runtime().Builtin();
    auto mine = std::make_shared<Record>();
    mine->value = 99;
    store.Add("Settings", mine);
    EXPECT_EQ(store.Load<Record>("Settings"), mine);
    EXPECT_FALSE(store.Load<Engine::BytesAsset>("Settings")) << "a wrong type gives null";
    store.Remove("Settings");
    // Removing the added object uncovers the file again, with its own value 7 instead of 99.
    EXPECT_EQ(store.Load<Record>("Settings")->value, 7);
}

}  // namespace
