#!/bin/sh
# Plays one script twice, each on a fresh profile with the same seed, and checks that the
# two runs are the same game: the run hash (every rigid body's pose and every stored value
# after each second) must match.
#   same_run_twice.sh GAME ASSET_DIR SCRIPT SEED
set -eu
game=$1
assets=$2
script=$3
seed=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/haulroad-same-run.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
for run in 1 2; do
    mkdir "$work/profile$run"
    "$game" --headless --ads none --assets "$assets" --profile "$work/profile$run" --seed "$seed" \
        --script "$script" --hash >"$work/out$run" 2>&1 || {
        cat "$work/out$run"
        echo "run $run failed"
        exit 1
    }
done
first=$(grep '^run hash: ' "$work/out1" || true)
second=$(grep '^run hash: ' "$work/out2" || true)
echo "first:  $first"
echo "second: $second"
[ -n "$first" ] || { echo "no run hash printed"; exit 1; }
[ "$first" = "$second" ] || { echo "the two runs differ"; exit 1; }
