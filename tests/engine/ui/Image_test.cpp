// Images: an absent sprite, and the native size.
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Runtime.h"
#include "support/EngineTest.h"

namespace {

using Engine::UI::Image;

class ImageTest : public Kovra::Testing::EngineTest {
protected:
    Engine::Ref<Image> image = runtime().CreateObject("_imageAppName")->Add<Image>();
};

TEST_F(ImageTest, NativeSizeTakesTheSpriteSizeAndDoesNothingWithoutOne) {
    image->SetSize(10, 20);
    image->SetNativeSize();
    EXPECT_EQ(image->Width(), 10.0f);
    EXPECT_EQ(image->Height(), 20.0f);

    image->SetSprite(std::make_shared<Engine::Sprite>("app_name_en", 512, 128));
    image->SetNativeSize();
    EXPECT_EQ(image->Width(), 512.0f);
    EXPECT_EQ(image->Height(), 128.0f);

    image->SetSprite(nullptr);
    EXPECT_EQ(image->GetSprite(), nullptr) << "an empty image";
    image->SetNativeSize();
    EXPECT_EQ(image->Width(), 512.0f);
}

TEST_F(ImageTest, TheSceneSetsTheSizeAndTheLoaderCanGetOrAddTheImage) {
    runtime().LoadScene(Engine::SceneAsset("S", Engine::ParseJson(R"({"objects": [{"name": "Logo", "components": [
        {"type": "Image", "fields": {"width": 300, "height": 90}}]}, {"name": "Bare", "components": []}]})")));
    auto logo = runtime().Find("/Logo");
    EXPECT_EQ(logo->Get<Image>()->Width(), 300.0f);
    EXPECT_EQ(logo->GetOrAdd<Image>(), logo->Get<Image>()) << "get-or-add finds the one there";
    auto bare = runtime().Find("/Bare");
    auto added = bare->GetOrAdd<Image>();
    EXPECT_TRUE(added);
    EXPECT_EQ(added->GetSprite(), nullptr);
}

}  // namespace
