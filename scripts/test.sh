#!/usr/bin/env bash
# Builds the client and runs every test: logic tests, and GUI tests with real windows and the
# real web engine on a virtual display against the stand-in service on 127.0.0.1:8011. Then
# builds the OS layer and the probe library for Windows and runs their tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default

# The web engine refuses to start as root with its sandbox on.
if [[ $(id -u) -eq 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset default "$@"

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer (build/asan), on the
# same virtual display: a memory error, undefined behaviour or a leak in our code ends its test
# with a report, which fails it (tests/sanitizers/README.md).
cmake --preset asan
cmake --build --preset asan
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset asan "$@"

# Windows: the OS layer, the probe library and their tests built with MinGW-w64 and run under
# Wine, in a Wine prefix the run makes for itself in build/windows-mingw (about a minute and a
# half here, most of it building and making the prefix).
cmake --preset windows-mingw
cmake --build --preset windows-mingw
ctest --preset windows-mingw

# The Debian package: built, linted, extracted and started from its installed place.
scripts/check-package.sh
