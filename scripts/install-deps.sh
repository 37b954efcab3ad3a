#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vorlix needs, only those that are missing.
#   scripts/install-deps.sh [--package] [--bench] [--fuzz]
#   (--package: also what building the .deb needs; --bench: the tools bench/run.sh compares with;
#   --fuzz: clang with libFuzzer for the fuzz preset)
set -euo pipefail

packages=(
  cmake g++ ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev
  libcurl4-openssl-dev libzip-dev libssl-dev zlib1g-dev
  libgtest-dev libgmock-dev
  python3 python3-pyftpdlib vsftpd openssl dbus-daemon xdg-utils
)
for option in "$@"; do
  case $option in
    --package) packages+=(dpkg-dev file) ;;
    --bench) packages+=(libarchive-tools curl time) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev time) ;;
    *) echo "usage: $0 [--package] [--bench] [--fuzz]" >&2; exit 2 ;;
  esac
done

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
