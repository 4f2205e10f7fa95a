#!/bin/sh
# Runs end-to-end scripts on the headless game, one after another, on one fresh profile
# (so a second script sees what the first one saved, as after a restart). A script whose
# first line is "#! ARGS" runs with those extra game options (e.g. "#! --offline",
# "#! --ads fill"); a script without one plays with no ad filling ("--ads none"), so a
# script about something else is never held up behind an ad.
#   run_scripts.sh GAME ASSET_DIR SCRIPT [SCRIPT ...]
set -eu
game=$1
assets=$2
shift 2
profile=$(mktemp -d "${TMPDIR:-/tmp}/haulroad-e2e.XXXXXX")
trap 'rm -rf "$profile"' EXIT INT TERM
for script in "$@"; do
    echo "== $(basename "$script")"
    extra=$(sed -n '1s/^#! *//p' "$script")
    if [ -z "$extra" ]; then extra="--ads none"; fi
    # shellcheck disable=SC2086 # the options are meant to split into words
    "$game" --headless --assets "$assets" --profile "$profile" --script "$script" $extra
done
