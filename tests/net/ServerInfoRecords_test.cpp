#include <gtest/gtest.h>

#include "engine/Json.h"
#include "net/C2S_ServerInfo.h"
#include "net/S2C_ServerInfo.h"

namespace {

TEST(ServerInfoRecordsTest, RequestFieldsGoOutInDeclarationOrder) {
    const C2S_ServerInfo info("cluster-a", "1.0.5", "dev-1");
    EXPECT_EQ(Engine::WriteJson(info.ToJson()), R"({"serverName":"cluster-a","version":"1.0.5","device":"dev-1"})");
    EXPECT_EQ(Engine::WriteJson(C2S_Base().ToJson()), "{}");
}

TEST(ServerInfoRecordsTest, AnswerFieldsReadTolerantly) {
    const auto info = S2C_ServerInfo::FromJson(Engine::ParseJson(
        R"({"code": 3, "serverUrl": "s", "gmUrl": 7, "isWhite": 1, "settings": {"b": 2, "a": 1, "bad": "x"}})"));
    EXPECT_EQ(info.code, 3);
    EXPECT_EQ(info.serverUrl, "s");
    EXPECT_EQ(info.gmUrl, "");  // another kind keeps the default
    EXPECT_EQ(info.cdnUrl, "");
    EXPECT_EQ(info.isWhite, 1);
    ASSERT_EQ(info.settings.Count(), 2u);
    EXPECT_EQ(info.settings.begin()->first, "b");  // insertion order
    EXPECT_EQ(*info.settings.Find("a"), 1);
    EXPECT_EQ(S2C_ServerInfo::FromJson(Engine::ParseJson("[1]")).code, 0);
}

}  // namespace
