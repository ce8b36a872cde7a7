#!/usr/bin/env bash
# Installs the build into a prefix of its own, as `cmake --install build/release --prefix ~/.local` does, and starts
# both programs from there: crovask-server must take its content from the prefix and answer, and the game, started by
# its link in bin/ as the menu entry starts it, must find its content there and sign in to that server.
#   start_installed.sh BUILD_FOLDER [CMAKE]
set -euo pipefail
build=$1
cmake=${2:-cmake}
work=$(mktemp -d)
prefix=$work/prefix
server=
game=
# The install writes its list of files into the build folder, where a real install's list may be: that one is kept.
manifest=$build/install_manifest.txt
if [[ -f $manifest ]]; then cp -p "$manifest" "$work/manifest.kept"; fi
finish() {
    for pid in $game $server; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [[ -f $work/manifest.kept ]]; then mv "$work/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAILED: $*" >&2
    for log in "$work"/*.log; do
        echo "--- ${log##*/}" >&2
        tail -n 40 "$log" >&2
    done
    exit 1
}
# Waits up to 60 s for the command to succeed.
await() {
    for ((tries = 0; tries < 600; tries++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
for file in bin/crovask bin/crovask-server lib/crovask/assets/rules/map.json share/applications/crovask.desktop \
    share/icons/hicolor/scalable/apps/crovask.svg; do
    [[ -e $prefix/$file ]] || fail "$file is not in the prefix"
done
entry=$prefix/share/applications/crovask.desktop
grep -qx "Exec=$prefix/bin/crovask" "$entry" || fail "the menu entry does not start $prefix/bin/crovask"
grep -qx "Icon=crovask" "$entry" || fail "the menu entry does not name the icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "the menu entry is not valid"; fi

"$prefix/bin/crovask-server" --port 0 --data "$work/server-data" >"$work/server.log" 2>&1 &
server=$!
address=
read_address() { address=$(head -n 1 "$work/server.log") && [[ $address == ws://* ]]; }
await read_address || fail "the installed server printed no address"
grep -q "Read the title content of $prefix/lib/crovask/assets/liveops" "$work/server.log" ||
    fail "the installed server did not take its content from the prefix"

# No display, no sound and a home of its own, so that nothing of this machine's player is read or written. A command,
# not a function: in the background a function runs in a shell of its own, whose end would leave the game running.
run_game=(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/home/data"
    XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache" QT_QPA_PLATFORM=offscreen
    QT_QUICK_BACKEND=software "$prefix/bin/crovask")
"${run_game[@]}" --help >"$work/help.log" 2>&1 || fail "the installed game's --help failed"
grep -qx "The game's content: $prefix/lib/crovask/assets" "$work/help.log" ||
    fail "the installed game does not take its content from the prefix"
"${run_game[@]}" /noaudio /server "$address" >"$work/game.log" 2>&1 &
game=$!
signed_in() { grep -q "New account .* from 127.0.0.1" "$work/server.log" || ! kill -0 "$game" 2>/dev/null; }
if ! await signed_in || ! kill -0 "$game" 2>/dev/null; then
    fail "the installed game did not start and sign in to the server"
fi
kill "$game"
wait "$game" 2>/dev/null || true
game=

kill -TERM "$server"
status=0
wait "$server" || status=$?
server=
((status == 0)) || fail "the installed server ended with $status on SIGTERM"
echo "Installed into $prefix; the server and the game started from there"
