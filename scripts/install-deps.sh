#!/usr/bin/env bash
# Installs the Debian 12 packages the client, its tests and its tools need, when missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-webengine-dev qt6-webengine-dev-tools
    libqt6webenginecore6-bin qt6-pdf-dev qt6-httpserver-dev qt6-websockets-dev qt6-translations-l10n
    qt6-qpa-plugins libgl1-mesa-dri libxcb1-dev
    xvfb xauth xdotool openbox fonts-noto-cjk fonts-arphic-uming imagemagick
    iproute2 nftables procps iputils-ping poppler-utils
    g++-mingw-w64-x86-64-posix wine wine64
    dpkg-dev file lintian desktop-file-utils appstream x11-utils
    at-spi2-core python3-pyatspi dbus-daemon libglib2.0-bin
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
fi
