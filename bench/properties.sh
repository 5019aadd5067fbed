#!/usr/bin/env bash
# Runs every property test (the ctest label "property") in the sanitizer build for a while each
# and prints how many inputs each property tried. Builds the sanitizer tree first when needed.
#   bench/properties.sh [seconds per property, default 60] [seed]
# A test joins by carrying the label "property" and reading YF_PROPERTY_SECONDS and
# YF_PROPERTY_SEED (tests/property/PropertyRun.h does both).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
export YF_PROPERTY_SECONDS=$seconds
# A Qt test function may run several properties (one per data row): Qt Test's watchdog, five
# minutes a function by default, would stop it; give it the time ctest gives the test.
export QTEST_FUNCTION_TIMEOUT=$(((seconds * 20 + 300) * 1000))
if [[ $# -ge 2 ]]; then
    export YF_PROPERTY_SEED=$2
fi

cmake --preset asan >/dev/null
cmake --build --preset asan

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# A test program may hold several properties, each run for the time given.
ctest --preset asan -L property --timeout $((seconds * 20 + 300)) -V >"$log" 2>&1 || status=$?
echo "== inputs tried per property, $seconds s each"
sed -n 's/^[0-9]*: \(.*: [0-9]* inputs tried, seed [0-9]*\)$/\1/p' "$log"
grep -E '^ *[0-9]+/[0-9]+ Test|tests passed' "$log" || true
if [[ $status -ne 0 ]]; then
    echo "== failures"
    grep -E -B2 -A20 'FAIL|ERROR: AddressSanitizer|runtime error' "$log" || cat "$log"
fi
exit "$status"
