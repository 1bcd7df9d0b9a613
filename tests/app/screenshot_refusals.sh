#!/usr/bin/env bash
# The screenshot command fails loudly where it cannot write, refuses what it cannot take, and
# stops cleanly when it is asked to end. Usage: screenshot_refusals.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
# Own themes from an empty data folder: a developer's own never change what is checked here.
export XDG_DATA_HOME=$work/data
mkdir -p "$TMPDIR" "$XDG_DATA_HOME"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect CODE TEXT -- ARGS...: the program exits with CODE and says TEXT on stderr.
expect() {
    local code=$1 text=$2
    shift 3
    local got
    timeout 60 "$program" "$@" 2>"$work/err" >/dev/null
    got=$?
    [ "$got" = "$code" ] || fail "$* exited $got, not $code: $(cat "$work/err")"
    grep -qF -- "$text" "$work/err" || fail "$* did not say '$text': $(cat "$work/err")"
}

expect 1 "/dev/full: is a device" -- --screenshot /dev/full --size 90x160
mkfifo "$work/pipe.png"
expect 1 "pipe.png: is a named pipe" -- --screenshot "$work/pipe.png" --size 90x160
mkdir "$work/folder.png"
expect 1 "folder.png: is a folder" -- --screenshot "$work/folder.png" --size 90x160
expect 1 "cannot be created" -- --screenshot "$work/missing/shot.png" --size 90x160
expect 2 "each from 1 to 8192" -- --screenshot "$work/big.png" --size 8193x100
expect 2 "--theme needs a theme name" -- --screenshot "$work/a.png" --theme=
expect 2 "--theme needs a theme name" -- --screenshot "$work/a.png" --theme ""
expect 2 "--screen takes landing" -- --screenshot "$work/a.png" --screen=
[ -e "$work/big.png" ] || [ -e "$work/a.png" ] && fail "a refused command line wrote a file"

# A good one still works and leaves nothing behind.
timeout 60 "$program" --screenshot "$work/ok.png" --size 90x160 || fail "a plain screenshot failed"
[ "$(head -c 4 "$work/ok.png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "ok.png is no PNG"

# SIGTERM while a large screenshot is drawn: it ends within seconds, writes nothing and
# leaves no temporary folder.
timeout 120 "$program" --screenshot "$work/term.png" --size 8192x8192 2>"$work/err" &
pid=$!
sleep 1
if kill -TERM "$pid" 2>/dev/null; then
    start=$SECONDS
    wait "$pid"
    code=$?
    [ $((SECONDS - start)) -le 10 ] || fail "SIGTERM took $((SECONDS - start)) s"
    [ "$code" != 0 ] || fail "a screenshot stopped by SIGTERM exited 0"
    [ -e "$work/term.png" ] && fail "a screenshot stopped by SIGTERM wrote a file"
else
    # Done before the signal came: nothing to stop on this machine.
    wait "$pid"
    rm -f "$work/term.png"
fi
leftover=$(ls -A "$TMPDIR")
[ -z "$leftover" ] || fail "left in the temporary folder: $leftover"
ls "$work" | grep -q '\.tmp-' && fail "a temporary file was left beside the target"

[ "$failures" = 0 ] && echo "all screenshot refusals hold"
exit $((failures > 0))
