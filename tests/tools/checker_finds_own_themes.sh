#!/usr/bin/env bash
# The checker without a folder looks at the shipped themes and the player's own; with a
# folder, at exactly that: a data folder, a folder of themes or one theme folder.
set -u
checker=$1
data=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME=$home LANGUAGE=en
own=$home/blockquiz/themes/übungen
mkdir -p "$own"
cat > "$own/übungen.json" <<'JSON'
{"questions": [
  {"id": 1, "difficulty": 1, "question": "Wie viele Beine hat eine Spinne?",
   "answers": [{"text": "Acht", "correct": false}, {"text": "Sechs", "correct": false}, {"text": "Vier", "correct": false}]}
]}
JSON
fail() { echo "FAIL: $*"; echo "$out"; exit 1; }
shipped=$(find "$data/resources/themes" -mindepth 1 -maxdepth 1 -type d ! -name '.*' | wc -l)

out=$("$checker" 2>&1)
grep -q "$own/übungen.json:3:[0-9]*: error: question 1 (id 1) has no correct answer" <<<"$out" || fail "no path: own theme not checked"
grep -q "^$((shipped + 1)) themes checked" <<<"$out" || fail "no path: not every theme checked"

out=$("$checker" "$home/blockquiz/themes" 2>&1)
grep -q "^1 theme checked in $home/blockquiz/themes: 1 error" <<<"$out" || fail "themes folder: not exactly it"

out=$("$checker" "$own" 2>&1)
grep -q "^1 theme checked in $own: 1 error" <<<"$out" || fail "theme folder: not exactly it"
grep -q "has no correct answer" <<<"$out" || fail "theme folder: finding missing"

out=$("$checker" "$data" 2>&1)
grep -q "^$shipped themes checked in .*: 0 errors" <<<"$out" || fail "data folder: own theme looked at"
echo ok
