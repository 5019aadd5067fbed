#!/usr/bin/env bash
# Builds everything and runs the benchmarks, each printing medians and ratios against a
# baseline measured in the same run (the cost of a screen reader at work: against none). Installs Chromium (the app-mode comparison) when missing.
# Then runs the endurance tests at length. Pass --quick for a short run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
if ! command -v chromium >/dev/null; then
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends chromium
fi
cmake --preset default
cmake --build --preset default

# The web engine refuses to start as root with its sandbox on.
if [[ $(id -u) -eq 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
echo "== network probe"
build/default/bench/bench_netprobe || echo "(needs root, or a group admitted to ICMP sockets)"
echo "== client"
xvfb-run -a -s "-screen 0 1280x1024x24" build/default/bench/bench_client "$@" 2>/dev/null
echo "== what a screen reader at work costs the client"
# On a session bus of its own, where the desktop's accessibility bus launcher runs (its settings
# in memory); each client is told through the environment whether a screen reader is at work.
xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash -c '
    GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately &
    until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus | grep -q true; do sleep 0.1; done
    build/default/bench/bench_client --only=accessibility "$@"
    kill %1' bench "$@" 2>/dev/null
echo "== the login hand-over on screen, a screenshot every 50 ms"
frames=build/default/handover-frames
if bench/handover-frames.sh build/default "$frames" >"$frames.txt" 2>/dev/null; then
    tail -n 1 "$frames.txt"
else
    grep -e '<-' -e 'frames,' "$frames.txt" || true
fi
echo "(each frame in $frames.txt, the pictures in $frames)"

# The endurance tests, each case repeated: many login/logout cycles, the service killed and
# restarted, a slow service, a flapping one, all with an empty home folder that must stay empty.
rounds=20
[[ " $* " == *" --quick "* ]] && rounds=3
echo "== endurance, $rounds rounds of each case"
start=$SECONDS
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if YF_ENDURANCE_ROUNDS=$rounds QTEST_FUNCTION_TIMEOUT=3600000 QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" build/default/tests/tst_endurance_gui -silent \
    >"$log" 2>&1; then
    grep '^Totals' "$log"
    echo "passed in $((SECONDS - start)) s"
else
    cat "$log"
    echo "FAILED after $((SECONDS - start)) s"
    exit 1
fi
