#!/bin/sh
# Installs the game into a fresh prefix and starts the installed copy headless from an
# unrelated working folder: it must find its own assets. A lone copy of the binary, away
# from any assets, must say so and exit 1.
#   install_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/haulroad-install.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }
for f in bin/haulroad share/haulroad/scenes/build.json share/applications/com.haulroad.game.desktop \
         share/metainfo/com.haulroad.game.metainfo.xml; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done
for size in 16 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/com.haulroad.game.png" ] || fail "missing the ${size}px icon"
done
grep -q '^Exec=haulroad$' "$prefix/share/applications/com.haulroad.game.desktop" || fail "the .desktop entry does not start haulroad"
grep -q '^Icon=com.haulroad.game$' "$prefix/share/applications/com.haulroad.game.desktop" || fail "the .desktop entry names another icon"
grep -q '<release version="[0-9]' "$prefix/share/metainfo/com.haulroad.game.metainfo.xml" || fail "the metainfo has no version"

mkdir -p "$work/elsewhere" "$work/profile"
cd "$work/elsewhere"
"$prefix/bin/haulroad" --headless --profile "$work/profile" --frames 30 >"$work/out.txt" 2>&1 || {
    cat "$work/out.txt" >&2
    fail "the installed game did not run"
}
grep -q "assets from $prefix/bin/../share/haulroad\|assets from $prefix/share/haulroad" "$work/profile/haulroad.log" ||
    fail "the installed game did not use its installed assets: $(head -3 "$work/profile/haulroad.log")"
"$prefix/bin/haulroad" --version | grep -q '^haulroad [0-9]' || fail "--version says: $("$prefix/bin/haulroad" --version)"

mkdir -p "$work/lone"
cp "$prefix/bin/haulroad" "$work/lone/"
if "$work/lone/haulroad" --headless --profile "$work/profile" --frames 1 >"$work/lone.txt" 2>&1; then
    fail "a binary without assets ran"
else
    code=$?
fi
[ "$code" -eq 1 ] || fail "a binary without assets exited $code, not 1"
grep -q "cannot find the game's assets" "$work/lone.txt" || fail "no clear message: $(cat "$work/lone.txt")"
echo "install test: installed into $prefix and ran from $work/elsewhere"
