#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. Idempotent:
# when everything is present it changes nothing and touches no package list.
set -euo pipefail

packages=(
    cmake
    ninja-build
    g++
    clang
    clang-format
    libclang-rt-14-dev
    pkg-config
    libpng-dev
    zlib1g-dev
    libcurl4-openssl-dev
    rapidjson-dev
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libcpp-httplib-dev
    openjdk-17-jdk-headless
    # Drawing: OpenGL ES 2 and EGL (Mesa's llvmpipe and surfaceless platform),
    # text through FreeType with a font that covers Chinese.
    libgles-dev
    libegl-dev
    libegl-mesa0
    libgl1-mesa-dri
    libfreetype-dev
    libfontconfig-dev
    fontconfig
    fonts-wqy-microhei
    # The desktop player and its sound; Xvfb for its test; the MP3 encoder
    # for the generated sound files.
    libsdl2-dev
    libsdl2-mixer-dev
    xvfb
    xauth
    libmp3lame-dev
)

is_installed() {
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" == installed ]]
}

missing=()
for package in "${packages[@]}"; do
    is_installed "$package" || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if ((EUID != 0)); then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
