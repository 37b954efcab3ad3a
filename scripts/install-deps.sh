#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vorlix needs, only those that are missing.
#   scripts/install-deps.sh [--package]   (--package: also what building the .deb needs)
set -euo pipefail

packages=(
  cmake g++ ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev
  libcurl4-openssl-dev libzip-dev libssl-dev zlib1g-dev
  libgtest-dev libgmock-dev
  python3 python3-pyftpdlib vsftpd openssl dbus-daemon
)
if [[ ${1-} == --package ]]; then
  packages+=(dpkg-dev file)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
