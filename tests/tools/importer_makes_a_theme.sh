#!/usr/bin/env bash
# The importer turns each example of the guide into a theme the checker finds no error in,
# naming in German every question it leaves out with its line, and never writes over a
# question file that is already there.
set -u
import=$1
checker=$2
docs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANGUAGE=de
fail() { echo "FAIL: $*"; echo "$out"; exit 1; }

out=$("$import" "$docs/beispiel.csv" "$work/themes/tabelle" 2>&1) || fail "csv"
grep -q "beispiel.csv:7: nicht übernommen: 2 Antworten: das Spiel braucht mindestens drei" <<<"$out" || fail "csv rejection"
grep -q "^5 von 6 Fragen geschrieben nach $work/themes/tabelle/tabelle.json" <<<"$out" || fail "csv count"

out=$("$import" "$docs/beispiel.gift" "$work/themes/gift" 2>&1) || fail "gift"
grep -q "beispiel.gift:15: nicht übernommen: keine Auswahlfrage: eine Wahr-falsch-Frage" <<<"$out" || fail "gift rejection"
grep -q "^4 von 5 Fragen" <<<"$out" || fail "gift count"

out=$("$import" --format aiken "$docs/beispiel.aiken" "$work/themes/aiken" 2>&1) || fail "aiken"
grep -q "beispiel.aiken:14: nicht übernommen" <<<"$out" || fail "aiken rejection"

# A table saved by a spreadsheet program on Windows: Windows-1252, semicolons, CR LF.
printf 'Frage;Richtig;Falsch 1;Falsch 2;Falsch 3;Schwierigkeit\r\nWie hei\xdft der Fluss in \xc4gypten?;Der Nil;Der Rhein;Die Donau;;2\r\n' >"$work/excel.csv"
out=$("$import" "$work/excel.csv" "$work/themes/excel" 2>&1) || fail "windows-1252"
grep -q "als Windows-1252 gelesen" <<<"$out" || fail "windows-1252 note"
grep -q '"question": "Wie heißt der Fluss in Ägypten?"' "$work/themes/excel/excel.json" || fail "windows-1252 text"

out=$("$checker" "$work/themes" 2>&1)
grep -q "^4 Themen geprüft in $work/themes: 0 Fehler" <<<"$out" || fail "checker finds errors"

before=$(cat "$work/themes/tabelle/tabelle.json")
out=$("$import" "$docs/beispiel.gift" "$work/themes/tabelle" 2>&1) && fail "wrote into a theme folder that has a question file"
grep -q "enthält schon eine Fragedatei" <<<"$out" || fail "no word on the existing file"
[ "$before" = "$(cat "$work/themes/tabelle/tabelle.json")" ] || fail "question file changed"

out=$("$import" "$work/nirgends.csv" "$work/themes/x" 2>&1); [ $? -eq 2 ] || fail "missing file is no wrong call"
echo ok
