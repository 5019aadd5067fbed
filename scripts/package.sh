#!/usr/bin/env bash
# Builds the Debian package: a release build without tests (build/release), with Debian's
# hardening flags, then CPack. Prints the path of the .deb (build/release/yunfan-client_<version>_<arch>.deb).
# Extra arguments go to CMake, e.g. scripts/package.sh -DSERVICE_HOST=sms.example.net
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh >&2
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset release \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    "$@" >&2
cmake --build --preset release >&2
rm -f build/release/*.deb
(cd build/release && cpack -G DEB >&2)
ls build/release/*.deb
