/*
 * Compares the captured log lines, character by character, with what each form of the log call
 * should write. A line is the frame number in brackets, the tag in white and then the message,
 * with colour tags round the message if a colour is given. AtFrame sets the frame the expected
 * text refers to and drops earlier lines; a test that does not call it runs at frame 0.
 */
#include "core/Log.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using Engine::Color;
using Engine::FormatArgs;
using Engine::LogLevel;
using Kovra::Common::Log;

class LogTest : public Kovra::Testing::EngineTest {
protected:
    // Only moves forward: a frame already passed is left as it is. Clearing last removes whatever
    // the ticks logged, so line counts cover the test's own calls.
    void AtFrame(int frame) {
        while (runtime().Clock().FrameCount() < frame) Tick();
        log().Clear();
    }
    // Needs at least one captured line, since back() on an empty list is undefined.
    const Engine::LogLine& Last() { return log().Lines().back(); }
};

TEST_F(LogTest, MessageFormsWriteOneLineWithFrameAndTag) {
    AtFrame(42);
    Log::Info("Net", "hi");
    ASSERT_EQ(log().Lines().size(), 1u);
    EXPECT_EQ(Last().level, LogLevel::Info);
    EXPECT_EQ(Last().text, "[42] <color=white>[Net]</color> hi");
}

struct ColorCase {
    Color color;
    const char* line;
};

TEST_F(LogTest, ColouredMessagesTruncateEachChannelAndIgnoreAlpha) {
    AtFrame(42);
    // A channel is multiplied by 255 and cut, not rounded: 0.5 gives 127.5, hence 7F, and 0.999
    // gives 254.7, hence FE. Nothing is clamped either, so a red of 2 gives 510 and prints three
    // digits, 1FE.
    const ColorCase cases[] = {
        {Color(1, 0.5f, 0, 1), "[42] <color=white>[Net]</color> <color=#FF7F00>hi</color>"},
        {Color(0, 0, 0, 0), "[42] <color=white>[Net]</color> <color=#000000>hi</color>"},
        {Color(2, 0.999f, 0.004f, 0.3f), "[42] <color=white>[Net]</color> <color=#1FEFE01>hi</color>"},
    };
    for (const auto& c : cases) {
        Log::Info("Net", "hi", c.color);
        EXPECT_EQ(Last().text, c.line);
    }
}

TEST_F(LogTest, FormatFormsFillThePlaceholdersInsideTheColourTags) {
    AtFrame(7);
    Log::Info("Net", "a={0}", FormatArgs{5});
    EXPECT_EQ(Last().text, "[7] <color=white>[Net]</color> a=5");
    Log::Info("Net", "a={0}", Color(1, 0, 0, 1), FormatArgs{5});
    EXPECT_EQ(Last().text, "[7] <color=white>[Net]</color> <color=#FF0000>a=5</color>");
    Log::Warning("Net", "b={0}", FormatArgs{"x"});
    EXPECT_EQ(Last().level, LogLevel::Warning);
    EXPECT_EQ(Last().text, "[7] <color=white>[Net]</color> b=x");
}

TEST_F(LogTest, WarningAndErrorFormsWriteTheirLevelWithTheSameText) {
    AtFrame(3);
    auto object = runtime().CreateObject("Ctx");
    Log::Warning("T", "w");
    Log::Error("T", "e", object.Get());
    // The format form takes the context object before the format string, while the plain form
    // takes it after the message. Both must record the object's id.
    Log::Error("T", object.Get(), "n={0}", FormatArgs{1});
    ASSERT_EQ(log().Lines().size(), 3u);
    EXPECT_EQ(log().Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log().Lines()[0].text, "[3] <color=white>[T]</color> w");
    EXPECT_EQ(log().Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(log().Lines()[1].context, object->Id());
    EXPECT_EQ(log().Lines()[2].text, "[3] <color=white>[T]</color> n=1");
    EXPECT_EQ(log().Lines()[2].context, object->Id());
}

TEST_F(LogTest, AnEmptyTagOrMessageIsEmptyText) {
    Log::Info("", "");
    // The space after the tag stays even when no message follows it.
    EXPECT_EQ(Last().text, "[0] <color=white>[]</color> ");
}

}  // namespace
