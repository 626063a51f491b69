#include "engine/HostResolver.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace Engine {

void PrintTo(const IpAddress& address, std::ostream* out) { *out << "v" << address.family << " " << address.text; }

namespace {

using Addresses = std::vector<IpAddress>;

constexpr const char* kHosts =
    "# The static table lookup for host names\n"
    "127.0.0.1\tlocalhost\n"
    "127.0.1.1\tbuildbox.example.org buildbox   # trailing comment\n"
    "\n"
    "   \t \n"
    "::1     localhost ip6-localhost ip6-loopback\n"
    "10.0.0.5 api.example.com API2 #api3\n"
    "fe80::0001%lo  linklocal\n"
    "10.0.0.6 api.example.com\n"
    "10.0.0.5 api.example.com\n"
    "not-an-address api.example.com\n"
    "2001:DB8:0:0::10 api.example.com\n"
    "   192.168.1.9     indented\r\n"
    "#10.9.9.9 api.example.com\n"
    "10.9.9.10\n"
    "10.9.9.11#api.example.com\n";

class SystemResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hosts_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::ofstream(folder_ / "hosts") << kHosts;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(SystemResolverTest, ResolvesFromTheHostsFileInFileOrder) {
    const SystemResolver resolver(folder_ / "hosts");
    const struct {
        const char* name;
        Addresses expected;
    } cases[] = {
        {"localhost", {{4, "127.0.0.1"}, {6, "::1"}}},
        {"buildbox", {{4, "127.0.1.1"}}},
        {"buildbox.example.org", {{4, "127.0.1.1"}}},
        // Repeats once, skips the malformed and the commented lines.
        {"api.example.com", {{4, "10.0.0.5"}, {4, "10.0.0.6"}, {6, "2001:db8::10"}}},
        {"api2", {{4, "10.0.0.5"}}},
        {"LOCALHOST", {{4, "127.0.0.1"}, {6, "::1"}}},
        {"api3", {}},
        {"linklocal", {{6, "fe80::1%lo"}}},
        {"indented", {{4, "192.168.1.9"}}},
        {"ip6-loopback", {{6, "::1"}}},
        {"missing", {}},
        {"", {}},
        {"#", {}},
        // Literal addresses need no lookup.
        {"10.1.2.3", {{4, "10.1.2.3"}}},
        {"0:0:0:0:0:0:0:1", {{6, "::1"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(resolver.Resolve(c.name), c.expected) << c.name;
}

TEST_F(SystemResolverTest, MissingHostsFileResolvesNothing) {
    const SystemResolver resolver(folder_ / "absent");
    EXPECT_TRUE(resolver.Resolve("localhost").empty());
    EXPECT_EQ(resolver.Resolve("127.0.0.1"), (Addresses{{4, "127.0.0.1"}}));
}

}  // namespace
}  // namespace Engine
