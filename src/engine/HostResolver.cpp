/*
 * Turns host names into addresses, either from a hosts file or from values set in memory. The
 * system lookup first tries the name as a literal address and opens the file only when that fails.
 * Both the literal and the listed addresses pass through one parser, so equal addresses have equal
 * text and duplicates can be found by plain comparison. The file is read again on each such
 * lookup, so edits to it show at once.
 */
#include "engine/HostResolver.h"

#include <arpa/inet.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace Engine {

namespace {

// Canonical text of a literal address, or nullopt. A scope suffix ("fe80::1%eth0") is kept.
std::optional<IpAddress> ParseAddress(const std::string& text) {
    std::array<unsigned char, 16> bytes{};
    std::array<char, INET6_ADDRSTRLEN> canonical{};
    // IPv4 goes first and sees the whole text, so an IPv4 address with a scope suffix is refused
    // by both branches.
    if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1) {
        inet_ntop(AF_INET, bytes.data(), canonical.data(), canonical.size());
        return IpAddress{4, canonical.data()};
    }
    // Cut off the scope, which inet_pton does not accept, and put it back after the canonical
    // text: "fe80:0::1%eth0" gives "fe80::1%eth0". Without a '%' the whole text is used.
    const size_t scope = text.find('%');
    const std::string address = text.substr(0, scope);
    if (inet_pton(AF_INET6, address.c_str(), bytes.data()) == 1) {
        inet_ntop(AF_INET6, bytes.data(), canonical.data(), canonical.size());
        std::string result = canonical.data();
        if (scope != std::string::npos) result += text.substr(scope);
        return IpAddress{6, std::move(result)};
    }
    return std::nullopt;
}

// Splits on runs of blanks, so no field is empty. The views point into the caller's buffer and are
// valid only while it is unchanged.
std::vector<std::string_view> Fields(std::string_view line) {
    constexpr std::string_view kBlank = " \t\r\v\f";
    std::vector<std::string_view> fields;
    size_t at = line.find_first_not_of(kBlank);
    while (at != std::string_view::npos) {
        const size_t end = std::min(line.find_first_of(kBlank, at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = line.find_first_not_of(kBlank, end);
    }
    return fields;
}

// Folds only ASCII letters, whatever the locale; names of different length are unequal.
bool SameHostName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

std::string SystemResolver::HostName() const {
    std::array<char, HOST_NAME_MAX + 1> name{};
    // The last byte is kept out of the call and stays zero, so the text is terminated even when
    // cut short.
    if (gethostname(name.data(), name.size() - 1) != 0) return {};
    return name.data();
}

std::vector<IpAddress> SystemResolver::Resolve(const std::string& name) const {
    if (std::optional<IpAddress> literal = ParseAddress(name)) return {*literal};
    std::vector<IpAddress> found;
    if (name.empty()) return found;
    // A file that cannot be opened yields no lines, and so an empty result.
    std::ifstream file(hostsFile_);
    std::string line;
    // Each line: address, then its names; '#' starts a comment.
    while (std::getline(file, line)) {
        const std::vector<std::string_view> fields =
            Fields(std::string_view(line).substr(0, std::min(line.find('#'), line.size())));
        if (fields.size() < 2) continue;
        const bool listed = std::any_of(fields.begin() + 1, fields.end(),
                                        [&](std::string_view alias) { return SameHostName(alias, name); });
        if (!listed) continue;
        std::optional<IpAddress> address = ParseAddress(std::string(fields.front()));
        // Lines whose address does not parse are skipped. "::1" and "0:0:0:0:0:0:0:1" share one
        // canonical text, so the second is dropped.
        if (address && std::find(found.begin(), found.end(), *address) == found.end()) {
            found.push_back(std::move(*address));
        }
    }
    return found;
}

std::string FakeResolver::HostName() const {
    if (hostNameFailure_) throw std::runtime_error(*hostNameFailure_);
    return hostName_;
}

std::vector<IpAddress> FakeResolver::Resolve(const std::string& name) const {
    // A set failure wins over stored addresses. Names match exactly here, including case.
    if (resolveFailure_) throw std::runtime_error(*resolveFailure_);
    const auto it = addresses_.find(name);
    return it == addresses_.end() ? std::vector<IpAddress>{} : it->second;
}

// Replaces the whole list for the name; an empty list then reads like an unknown name.
void FakeResolver::SetAddresses(const std::string& name, std::vector<IpAddress> addresses) {
    addresses_[name] = std::move(addresses);
}

}  // namespace Engine
