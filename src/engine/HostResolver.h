#pragma once
// This machine's host name and name-to-address lookups.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct IpAddress {
    int family = 4;  // 4 or 6
    std::string text;

    friend bool operator==(const IpAddress&, const IpAddress&) = default;
};

class HostResolver {
public:
    virtual ~HostResolver() = default;
    virtual std::string HostName() const = 0;
    // Addresses of a name; empty when it is unknown. Implementations may throw.
    virtual std::vector<IpAddress> Resolve(const std::string& name) const = 0;
};

// Reads only the local hosts database, so a lookup never waits on the network.
class SystemResolver final : public HostResolver {
public:
    explicit SystemResolver(std::filesystem::path hostsFile = "/etc/hosts") : hostsFile_(std::move(hostsFile)) {}

    // gethostname; empty when it fails.
    std::string HostName() const override;
    // A literal address gives itself; a name gives every address listed for it
    // (names compare without case), in file order, each once, in canonical text.
    std::vector<IpAddress> Resolve(const std::string& name) const override;

private:
    std::filesystem::path hostsFile_;
};

class FakeResolver final : public HostResolver {
public:
    std::string HostName() const override;
    std::vector<IpAddress> Resolve(const std::string& name) const override;

    void SetHostName(std::string name) { hostName_ = std::move(name); }
    void SetAddresses(const std::string& name, std::vector<IpAddress> addresses);
    // A set message makes the call throw std::runtime_error with it; nullopt stops that.
    void SetHostNameFailure(std::optional<std::string> message) { hostNameFailure_ = std::move(message); }
    void SetResolveFailure(std::optional<std::string> message) { resolveFailure_ = std::move(message); }

private:
    std::string hostName_ = "localhost";
    std::map<std::string, std::vector<IpAddress>> addresses_;
    std::optional<std::string> hostNameFailure_;
    std::optional<std::string> resolveFailure_;
};

}  // namespace Engine
