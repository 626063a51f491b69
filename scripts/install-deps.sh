#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# Usage: scripts/install-deps.sh [bench]
set -euo pipefail

packages=(make git g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev zlib1g-dev
  libstb-dev nginx-light)
if [[ "${1:-}" == "bench" ]]; then
  packages+=(libsigc++-3.0-dev curl coreutils)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root to install ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"

# The tests start nginx themselves on 127.0.0.1 with their own configuration; the
# system service that Debian may start on install is not wanted.
if [[ " ${missing[*]} " == *" nginx-light "* ]]; then
  if command -v systemctl >/dev/null && systemctl is-active --quiet nginx 2>/dev/null; then
    $sudo systemctl disable --now nginx || true
  elif command -v service >/dev/null && service nginx status >/dev/null 2>&1; then
    $sudo service nginx stop || true
  fi
fi
