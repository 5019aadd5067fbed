# Sourced by the scripts that drive the client on a virtual display.

# Starts openbox, so that windows get their title bars and frames as on a desktop; its process
# id in $wm.
start_window_manager() {
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
}

# Waits up to 30 s for a shown window whose title contains $1 and prints its id.
window_named() {
    local id
    for _ in $(seq 1 150); do
        if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    echo "no window named '$1' appeared" >&2
    return 1
}
