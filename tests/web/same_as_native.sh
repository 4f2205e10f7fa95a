#!/bin/sh
# Plays end-to-end scripts on the native game and on the web game under node, each side on
# a fresh profile, with the whole game log on the terminal (--verbose), and checks that
# both give the same exit code and the same output, byte for byte, once the profile
# folder's name is taken out. The web game is the same code built for wasm, so every
# message, trigger and stored value comes out the same. (The physics' own hash may differ
# in the last bits: the two compilers and maths libraries round differently.)
#   same_as_native.sh [--clock-tolerant] NATIVE_GAME WEB_GAME ASSET_DIR SCRIPT [SCRIPT ...]
# --clock-tolerant is for scripts whose level may end so near a whole second of its clock
# that this rounding moves the end across the second (which level does depends on the
# content, so the test run passes it for every script): the clock's digits and the
# once-a-second ad retries are left out of the comparison (every other line, and the exit
# code, must still match).
# Scripts after the first run on the same profile, as the next launch of the game; a
# script's "#! ARGS" first line adds game options, as in tests/e2e/run_scripts.sh.
set -u
tolerant=0
if [ "$1" = --clock-tolerant ]; then tolerant=1; shift; fi
native=$1
web=$2
assets=$3
shift 3
work=$(mktemp -d "${TMPDIR:-/tmp}/haulroad-web-same.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

play() { # side game scripts...
    side=$1 game=$2
    shift 2
    mkdir "$work/$side"
    for script in "$@"; do
        echo "== $(basename "$script")"
        extra=$(sed -n '1s/^#! *//p' "$script")
        if [ -z "$extra" ]; then extra="--ads none"; fi
        # shellcheck disable=SC2086 # the options are meant to split into words
        "$game" --headless --verbose --assets "$assets" --profile "$work/$side" \
            --script "$script" $extra 2>&1 || { echo "exit code $?"; return; }
    done
}
play native "$native" "$@" | sed "s|$work/native|PROFILE|g" >"$work/native.out"
play web "$web" "$@" | sed "s|$work/web|PROFILE|g" >"$work/web.out"
if [ "$tolerant" = 1 ]; then
    for side in native web; do
        grep -v '^Interstitial ad failed to load with error: no fill$' "$work/$side.out" |
            sed 's/"text": "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]"/"text": "CLOCK"/' >"$work/$side.cmp"
        mv "$work/$side.cmp" "$work/$side.out"
    done
fi
if ! cmp -s "$work/native.out" "$work/web.out"; then
    echo "the outputs differ (native first):"
    diff -u "$work/native.out" "$work/web.out" | head -n 60
    exit 1
fi
if grep -q '^exit code ' "$work/native.out"; then
    cat "$work/native.out"
    echo "the scripts failed the same way on both"
    exit 1
fi
echo "same output on both: $(wc -l <"$work/native.out") lines"
