#!/usr/bin/env bash
# Builds the client and runs every test: logic tests, and GUI tests with real windows and the
# real web engine on a virtual display against the stand-in service on 127.0.0.1:8011.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default

# The web engine refuses to start as root with its sandbox on.
export QTWEBENGINE_DISABLE_SANDBOX=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset default "$@"

# The Debian package: built, linted, extracted and started from its installed place.
scripts/check-package.sh
