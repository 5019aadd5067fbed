#!/usr/bin/env bash
# Builds the Debian package and checks it as CI does: the desktop entry and the AppStream
# metadata validate, lintian reports no error, the icons have their sizes, and the client
# extracted into a temporary root starts from there on a virtual display, against the stand-in
# (from build/default), shows the login page, reaches the main window after a login typed as a
# user would, prints nothing on the terminal, and a second start is a second client.
# Needs 127.0.0.1:8011 free. Run after build/default is built (scripts/test.sh does both).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
    echo "check-package: $*" >&2
    exit 1
}

# Inside the virtual display: the extracted client, driven with xdotool.
if [[ "${1:-}" == --on-display ]]; then
    root=$2 logs=$3
    openbox >/dev/null 2>&1 &
    wm=$!
    clients=()
    trap 'kill "${clients[@]}" "$wm" 2>/dev/null || true' EXIT

    wait_for_windows() { # name count
        for _ in $(seq 1 300); do
            if (($(xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l) >= $2)); then
                return 0
            fi
            sleep 0.2
        done
        fail "no $2 window(s) named '$1' appeared"
    }

    (cd "$root" && exec env -u LD_LIBRARY_PATH -u QT_PLUGIN_PATH "$root/usr/bin/yunfan-client" \
        >"$logs/first.out" 2>"$logs/first.err") &
    clients+=($!)
    wait_for_windows "云帆讯达客户系统 - 登录" 1
    login=$(xdotool search --onlyvisible --name "云帆讯达客户系统 - 登录" | head -n 1)

    # The task bar matches the window to its desktop entry by its class.
    wm_class=$(xprop -id "$login" WM_CLASS | sed 's/.*", "\(.*\)"$/\1/' | printf '%b' "$(cat)")
    startup_class=$(sed -n 's/^StartupWMClass=//p' "$root"/usr/share/applications/*.desktop)
    [[ "$wm_class" == "$startup_class" ]] ||
        fail "window class '$wm_class' differs from StartupWMClass '$startup_class'"

    # The login page puts the focus into the user name field.
    sleep 2
    xdotool windowactivate --sync "$login" 2>/dev/null || true
    xdotool type --delay 50 demo
    xdotool key Tab
    xdotool type --delay 50 yunfan2853
    xdotool key Return
    wait_for_windows "云帆讯达客户系统 V2.8" 1
    echo "the extracted client reached the main window after the login"

    # A second start is a second, independent client with its own login window.
    (cd "$root" && exec "$root/usr/bin/yunfan-client" >"$logs/second.out" 2>"$logs/second.err") &
    clients+=($!)
    wait_for_windows "云帆讯达客户系统 - 登录" 1
    kill -0 "${clients[0]}" || fail "the first client ended when the second started"
    echo "a second start opened a second client"
    exit 0
fi

deb=$(scripts/package.sh)
echo "== package $deb"
work=$(mktemp -d)
standin=""
trap 'kill $standin 2>/dev/null || true; rm -rf "$work"' EXIT
root=$work/root
logs=$work/logs
mkdir -p "$root" "$logs"
dpkg-deb -x "$deb" "$root"

desktop=("$root"/usr/share/applications/*.desktop)
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
desktop-file-validate "${desktop[@]}"
appstreamcli validate --no-net "${metainfo[@]}"
echo "desktop entry and metainfo valid"

# A software centre on a Chinese desktop shows the Chinese listing: AppStream reads the
# package's metainfo from its installed folder, here the extracted one mounted over it in a
# namespace of this check alone (a user namespace when not root), with a cache of its own.
app_id=$(basename "${metainfo[0]}" .metainfo.xml)
unshare_args=(--mount)
[[ $(id -u) -eq 0 ]] || unshare_args+=(--map-root-user)
mkdir "$work/appstream-cache"
listing=$(unshare "${unshare_args[@]}" sh -c 'mount --bind "$1" /usr/share/metainfo &&
    LANGUAGE=zh_CN appstreamcli get --no-cache --cachepath "$2" "$3"' \
    sh "$root/usr/share/metainfo" "$work/appstream-cache" "$app_id")
for chinese in 云帆讯达客户系统 云帆讯达企业短信平台的桌面客户端; do
    grep -q -F "$chinese" <<<"$listing" || fail "no Chinese listing under zh_CN: $listing"
done
echo "Chinese listing found under zh_CN"

lintian_rc=0
lintian --fail-on error "$deb" >"$logs/lintian" 2>&1 || lintian_rc=$?
grep -v '^running with root privileges' "$logs/lintian" || true
((lintian_rc == 0)) || fail "lintian reports errors"
echo "lintian: no error"

if readelf -d "$root/usr/bin/yunfan-client" | grep -q -E 'RPATH|RUNPATH'; then
    fail "the installed client still points into a build tree (RPATH)"
fi
for png in "$root"/usr/share/icons/hicolor/*/apps/*.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    [[ $(identify -format '%wx%h' "$png") == "$size" ]] || fail "$png is not $size"
done
echo "icons have their sizes"

if [[ $(id -u) -eq 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
# As in a desktop session, which always names its runtime folder.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
build/default/tools/standin/yunfan-standin >"$logs/standin.log" 2>&1 &
standin=$!
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --on-display "$root" "$logs"

# Quiet on a terminal: nothing but the engine's notice that the tests turned its sandbox off.
for stream in "$logs"/first.out "$logs"/first.err "$logs"/second.out "$logs"/second.err; do
    if grep -v -x 'Sandboxing disabled by user.' "$stream" | grep -q .; then
        cat "$stream" >&2
        fail "the client printed on the terminal ($(basename "$stream"))"
    fi
done
echo "package checked"
