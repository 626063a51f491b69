/*
 * Covers a counter that keeps a camera's texture flag on for as long as someone has asked for it.
 * Each request raises the camera's count and sets the flag, and each release lowers the count and
 * clears the flag once nothing is left. The flag is chosen by a member pointer given at
 * construction, so one class serves both the colour and the depth texture.
 */
#include "render/TextureRequestCounts.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;
using Core::TextureRequestCounts;

class TextureRequestCountsTest : public Kovra::Testing::EngineTest {
protected:
    TextureRequestCounts counts{&PipelineCameraData::showColorTextrue};
    Ref<SceneObject> object = runtime().CreateObject("Cam");
    Ref<PipelineCameraData> data = object->Add<PipelineCameraData>();
};

// Runs each script on a fresh counter and checks count and flag after every step, so a failure
// names the step. SetFlagOutside stands for other code raising the flag: a release without an
// entry still clears it, and the count stays at 0 instead of going negative.
TEST_F(TextureRequestCountsTest, SequencesOfRequestsAndReleases) {
    enum class Op { Add, Remove, SetFlagOutside };
    struct Step {
        Op op;
        int32_t count;
        bool flag;
    };
    struct Row {
        const char* what;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"two then two releases", {{Op::Add, 1, true}, {Op::Add, 2, true}, {Op::Remove, 1, true}, {Op::Remove, 0, false}}},
        {"a release with no entry clears the flag", {{Op::SetFlagOutside, 0, true}, {Op::Remove, 0, false}}},
        {"a second release after the last", {{Op::Add, 1, true}, {Op::Remove, 0, false}, {Op::SetFlagOutside, 0, true},
                                              {Op::Remove, 0, false}}},
    };
    for (const auto& row : rows) {
        TextureRequestCounts fresh(&PipelineCameraData::showColorTextrue);
        // The camera data is shared by all rows, so its flag has to be lowered again before each
        // script.
        data->showColorTextrue = false;
        int i = 0;
        for (const auto& s : row.steps) {
            if (s.op == Op::Add) fresh.Add(data);
            if (s.op == Op::Remove) fresh.Remove(data);
            if (s.op == Op::SetFlagOutside) data->showColorTextrue = true;
            EXPECT_EQ(fresh.Count(data), s.count) << row.what << ", step " << i;
            EXPECT_EQ(data->showColorTextrue, s.flag) << row.what << ", step " << i;
            ++i;
        }
    }
}

TEST_F(TextureRequestCountsTest, NoneChangesNothingAndAGoneCameraOnlyLosesItsEntry) {
    counts.Add({});
    counts.Remove({});
    EXPECT_EQ(counts.Size(), 0u);

    counts.Add(data);
    counts.Add(data);
    // Destroying the object turns the reference false, but it still works as a key: the count of 2
    // can be read and the entry removed.
    runtime().DestroyNow(object);
    ASSERT_FALSE(data);
    counts.Add(data);  // gone: not counted
    EXPECT_EQ(counts.Count(data), 2);
    // One release drops the whole entry although the count was 2, since a destroyed camera has no
    // use for the remaining request.
    counts.Remove(data);
    EXPECT_FALSE(counts.HasEntry(data));
    EXPECT_TRUE(data->showColorTextrue) << "the flag of a destroyed camera is not written";
}

// Two counters on the same camera keep separate counts, so releasing colour leaves the depth
// request standing.
TEST_F(TextureRequestCountsTest, EachCounterWritesOnlyItsOwnFlag) {
    TextureRequestCounts depth(&PipelineCameraData::showDepthTextrue);
    counts.Add(data);
    EXPECT_TRUE(data->showColorTextrue);
    EXPECT_FALSE(data->showDepthTextrue);
    EXPECT_EQ(depth.Count(data), 0);
    depth.Add(data);
    counts.Remove(data);
    EXPECT_FALSE(data->showColorTextrue);
    EXPECT_TRUE(data->showDepthTextrue);
}

}  // namespace
