#!/bin/sh
# The Wine prefix of one test run.
#   wine-prefix.sh setup PREFIX WINE REGISTRY_TEST   a fresh prefix, with the registry table of
#                                                    the registry test written by `reg add`
#   wine-prefix.sh cleanup PREFIX                    stops the prefix's Wine server
set -eu
command=$1
export WINEPREFIX="$2"

case "$command" in
setup)
    wine=$3
    registry_test=$4
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    "$wine" wineboot -i
    # One value a line: key, name, type, data, separated by tabs.
    "$wine" "$registry_test" --reg-add | tr -d '\r' |
        while IFS="$(printf '\t')" read -r key name type data; do
            "$wine" reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null
        done
    ;;
cleanup)
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    ;;
*)
    exit 2
    ;;
esac
