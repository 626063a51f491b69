/*
 * Copies the addresses and the white flag out of a parsed answer into plain values that can be
 * read and replaced one by one. The answer's code, error text and package address are not carried
 * over, so a caller that needs them must read the answer itself.
 */
#pragma once
// The part of the version server's answer the shell uses.
#include <string>

#include "core/S2CFirstReq.h"

namespace Kovra {

class ServerSettings {
public:
    // An absent address becomes an empty string, so readers cannot tell it from one sent empty.
    // Only is_White 1 sets the flag; 0, 2 or a missing key leave it false.
    explicit ServerSettings(const S2CFirstReq& answer)
        : defaultResourceServer_(answer.cdn_url.value_or("")),
          // The answer has one resource server; it serves as its own fallback.
          fallbackResourceServer_(answer.cdn_url.value_or("")),
          loginServer_(answer.server_url.value_or("")),
          isWhite_(answer.is_White == 1),
          gmUrl_(answer.gm_url.value_or("")) {}

    const std::string& DefaultResourceServer() const { return defaultResourceServer_; }
    // Changes this address alone; the fallback is a separate copy and keeps its earlier value.
    void SetDefaultResourceServer(std::string v) { defaultResourceServer_ = std::move(v); }
    const std::string& FallbackResourceServer() const { return fallbackResourceServer_; }
    void SetFallbackResourceServer(std::string v) { fallbackResourceServer_ = std::move(v); }
    const std::string& LoginServer() const { return loginServer_; }
    void SetLoginServer(std::string v) { loginServer_ = std::move(v); }
    bool IsWhite() const { return isWhite_; }
    void SetIsWhite(bool v) { isWhite_ = v; }
    const std::string& GMUrl() const { return gmUrl_; }
    void SetGMUrl(std::string v) { gmUrl_ = std::move(v); }

private:
    std::string defaultResourceServer_;
    std::string fallbackResourceServer_;
    std::string loginServer_;
    bool isWhite_;
    std::string gmUrl_;
};

}  // namespace Kovra
