#!/usr/bin/env bash
# Builds the client and runs it against the stand-in service on 127.0.0.1:8011.
# With a display the client is yours to use. Without one it runs on a virtual display, logs in
# with the demo account, opens a few pages and saves screenshots under screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default

build=build/default
# The web engine refuses to start as root with its sandbox on.
if [[ $(id -u) -eq 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

if ss -ltn 2>/dev/null | grep -q '127.0.0.1:8011 '; then
    echo "Something already answers on 127.0.0.1:8011; stop it first." >&2
    exit 1
fi
"$build/tools/standin/yunfan-standin" "$@" &
standin=$!
trap 'kill $standin 2>/dev/null || true' EXIT
sleep 0.5

if [[ -n "${DISPLAY:-}" && "${YF_HEADLESS:-0}" != 1 ]]; then
    "$build/src/yunfan-client"
    exit 0
fi

env YF_BUILD="$build" xvfb-run -a -s "-screen 0 1280x900x24" scripts/demo-on-virtual-display.sh
