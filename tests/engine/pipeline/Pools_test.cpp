/*
 * Checks that the list, object and command buffer pools reset what they lend, reuse it instead of
 * making more, and throw InvalidOperationError when given something that is not on loan. Each test
 * first takes items through a full cycle and then checks that the pool's counts stay flat.
 */
#include <gtest/gtest.h>

#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/ListPool.h"
#include "engine/pipeline/ObjectPool.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;

struct Fade {
    int cells = 0;
};

TEST(ListPoolTest, ListsComeBackEmptyAndAreReusedOnceWarm) {
    auto* a = ListPool<Vector2Int>::Get();
    a->push_back({1, 2});
    ListPool<Vector2Int>::Release(a);
    // Read after one list has gone round, so each round below finds a free one. The pool is
    // static, so an absolute count could depend on other users.
    const auto allocations = ListPool<Vector2Int>::Counts().allocations;
    for (int i = 0; i < 3; ++i) {
        auto* b = ListPool<Vector2Int>::Get();
        EXPECT_TRUE(b->empty());
        ListPool<Vector2Int>::Release(b);
    }
    EXPECT_EQ(ListPool<Vector2Int>::Counts().allocations, allocations);
    // The list is already back in the pool; accepting it twice could lend one list to two callers.
    EXPECT_THROW(ListPool<Vector2Int>::Release(a), InvalidOperationError);
}

TEST(ObjectPoolTest, ActionsRunAndCountsStayFlatOverASecondCycle) {
    int gets = 0, releases = 0;
    ObjectPool<Fade> pool([] { return std::make_unique<Fade>(); }, [&](Fade&) { ++gets; },
                          [&](Fade& f) {
                              ++releases;
                              // The reset happens on release, so the 4 stored below is gone by the
                              // time the object is taken again.
                              f.cells = 0;
                          });
    for (int cycle = 0; cycle < 2; ++cycle) {
        Fade* x = pool.Get();
        Fade* y = pool.Get();
        x->cells = 4;
        pool.Release(x);
        pool.Release(y);
        EXPECT_EQ(pool.CountAll(), 2);
        EXPECT_EQ(pool.CountActive(), 0);
        EXPECT_EQ(pool.CountInactive(), 2);
    }
    // Two objects over two cycles make 2 x 2 = 4 calls of each action, while CountAll stays at 2.
    EXPECT_EQ(gets, 4);
    EXPECT_EQ(releases, 4);
    Fade* z = pool.Get();
    EXPECT_EQ(z->cells, 0);
    pool.Release(z);
    EXPECT_THROW(pool.Release(z), InvalidOperationError);
    Fade foreign;
    EXPECT_THROW(pool.Release(&foreign), InvalidOperationError);
}

class CommandBufferPoolTest : public Kovra::Testing::EngineTest {};

TEST_F(CommandBufferPoolTest, BuffersComeNamedAndClearedAndTheOutstandingCountFollows) {
    auto cmd = CommandBufferPool::Get("CustomPost");
    EXPECT_EQ(cmd->Name(), "CustomPost");
    cmd->SetGlobalFloat("_X", 1);
    EXPECT_EQ(CommandBufferPool::Current().Outstanding(), 1);
    CommandBufferPool::Release(cmd);
    EXPECT_EQ(CommandBufferPool::Current().Outstanding(), 0);
    auto again = CommandBufferPool::Get("CustomPost");
    EXPECT_EQ(again, cmd) << "a free buffer of the name is reused";
    EXPECT_EQ(again->Size(), 0u);
    // Asks for a different name, the empty one, while the other buffer is still on loan, so a
    // distinct buffer comes back.
    auto unnamed = CommandBufferPool::Get();
    EXPECT_NE(unnamed, again);
    EXPECT_EQ(unnamed->Name(), "");
    CommandBufferPool::Release(again);
    CommandBufferPool::Release(unnamed);
    // Both names now have a free buffer, so the four rounds below can all be served without a new
    // one.
    const size_t warm = CommandBufferPool::Current().Size();
    for (const char* name : {"", "CustomPost", "", "CustomPost"}) CommandBufferPool::Release(CommandBufferPool::Get(name));
    EXPECT_EQ(CommandBufferPool::Current().Size(), warm) << "a warm pool does not grow";
    EXPECT_THROW(CommandBufferPool::Release(CommandBuffer::Create()), InvalidOperationError);
}

}  // namespace
