/*
 * Checks which implementation SdkZuvo::current() creates and that it keeps returning the same
 * object. Each case sets the editor flag and the SDK type first, makes the first call, then
 * changes both inputs and calls again. The first call fixes the choice for the process, so two
 * cases cannot share one.
 */
#include "sdk/SdkZuvo.h"

#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "sdk/SdkZuvo_Simulator.h"
#include "sdk/SdkZuvo_Wuno.h"
#include "support/EngineTest.h"

namespace {

using Kovra::SDK::SdkZuvo;
using SdkType = AppEntrySettings::ESdkType;

struct Choice {
    bool editor;
    SdkType type;
    bool channel;  // else the simulator
};

// Gives failure messages readable words in place of the raw bytes of the struct.
void PrintTo(const Choice& c, std::ostream* os) {
    *os << (c.editor ? "editor " : "device ") << EnumName(c.type);
}

class SdkZuvoChoiceTest : public Kovra::Testing::EngineTest, public ::testing::WithParamInterface<Choice> {};

// The choice is made once per process; ctest runs each case in its own.
TEST_P(SdkZuvoChoiceTest, EditorOrDeviceAndTheSdkTypeChooseTheImplementationOnce) {
    // Everything up to the first current() is input to the choice, so it has to be in place before
    // that call.
    const Choice c = GetParam();
    runtime().App().isEditor = c.editor;
    auto settings = std::make_shared<AppEntrySettings>();
    settings->SdkType = c.type;
    Kovra::AppSettings::Instance().SetAppEntrySettings(settings);

    auto& first = SdkZuvo::current();
    // Both casts are checked, so an object of some third type would fail as well.
    EXPECT_EQ(dynamic_cast<Kovra::SDK::SdkZuvo_Wuno*>(&first) != nullptr, c.channel);
    EXPECT_EQ(dynamic_cast<Kovra::SDK::SdkZuvo_Simulator*>(&first) != nullptr, !c.channel);

    // Later changes of the settings do not change the choice.
    runtime().App().isEditor = !c.editor;
    // Picks a type that differs from the first. For the device with WunoSdk this gives the editor
    // with None, which would choose the simulator if asked afresh.
    settings->SdkType = c.type == SdkType::None ? SdkType::WunoSdk : SdkType::None;
    EXPECT_EQ(&SdkZuvo::current(), &first);
}

// The channel is chosen only on a device with a type other than None; the editor gets the
// simulator for all three types.
INSTANTIATE_TEST_SUITE_P(Cases, SdkZuvoChoiceTest,
                         ::testing::Values(Choice{true, SdkType::None, false}, Choice{true, SdkType::TivarnOversea, false},
                                           Choice{true, SdkType::WunoSdk, false}, Choice{false, SdkType::None, false},
                                           Choice{false, SdkType::TivarnOversea, true},
                                           Choice{false, SdkType::WunoSdk, true}),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                             return std::string(info.param.editor ? "Editor" : "Device") +
                                    std::string(EnumName(info.param.type));
                         });

}  // namespace
