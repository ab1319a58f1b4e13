# Sourced by the real-window tests and the benchmarks: start_xvfb WIDTHxHEIGHT [XVFB OPTION...]
# starts a private Xvfb, exports DISPLAY and sets xvfb_pid; the caller kills it. Xvfb picks the
# display itself and says which once it takes connections, so runs side by side never share one.
start_xvfb() {
    local size="$1" said display
    shift
    said=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$said" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$said" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    display=$(tr -dc '0-9' <"$said")
    rm -f "$said"
    if [ -n "$display" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        export DISPLAY=":$display"
        return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    echo "no Xvfb display could be started"
    return 1
}

# start_game_on_xvfb WIDTHxHEIGHT PROGRAM: a scratch folder in $work, a private Xvfb, and the
# program on it in its X11 window, its output in $work/game.log and its process in game_pid.
# All three go when the script ends.
start_game_on_xvfb() {
    work=$(mktemp -d)
    trap stop_game_on_xvfb EXIT
    start_xvfb "$1"
    unset QT_QPA_PLATFORM
    "$2" >"$work/game.log" 2>&1 &
    game_pid=$!
}

stop_game_on_xvfb() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
