#!/usr/bin/python3
"""Writes the questions of the theme "rechnen": resources/themes/rechnen/rechnen.json.

    tools/make_rechnen.py           writes the file
    tools/make_rechnen.py --print   prints the questions instead, one a line, for reading
    tools/make_rechnen.py --check   exits with 1 when the file is not what this script writes
                                    (a hand edit that the next run would undo)

The questions follow the first four school years: level 1 adds and takes away to 20, doubles
and halves small numbers; level 2 works to 100 and with the 2, 3, 4, 5 and 10 times tables;
level 3 uses the harder times tables, sharing, missing numbers and word problems with two steps.

Every wrong answer is a mistake a child really makes: one too many or too few (counting the
start number along), ten off (a slip when crossing the ten), adding where it should take away,
the digits swapped (writing 24 for 42), the neighbouring row of the times table (7 x 8 taken
for 7 x 7). No wrong number is used more than four times in the theme, no two questions share
their set of answers, and nothing repeats a calculation the theme "allgemein" already asks.

The output is the same on every run: the numbers come from a fixed list or a seeded generator.
Spoken text matters too: the game reads the questions aloud, so "mal" and "geteilt durch" are
written out (a German voice skips "·" and stumbles over ":"), and units are whole words.
"""
import itertools
import json
import pathlib
import random
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "resources" / "themes" / "rechnen" / "rechnen.json"

MAX_WRONG_USES = 4
MINUS = "\u2212"  # the minus sign, which the voice reads as "minus"


def swapped(n):
    """42 -> 24; None where swapping changes nothing or makes a leading zero."""
    s = str(n)
    if len(s) != 2 or s[0] == s[1] or s[1] == "0":
        return None
    return int(s[::-1])


class Theme:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.questions = []
        self.wrong_uses = {}
        self.answer_sets = set()
        self.texts = set()

    def report(self):
        return sorted(self.wrong_uses.items(), key=lambda kv: -kv[1])

    def add(self, level, text, correct, mistakes, unit=""):
        """Adds a question; `mistakes` are candidate wrong numbers in order of how typical they
        are. Takes the first three that are new, not negative, not the answer and not yet used
        four times, and of those the first three that make a set of answers no other question
        has; a question without such a set is a fault of the table below."""
        assert text not in self.texts, text
        fmt = (lambda n: f"{n} {unit}") if unit else str
        usable = []
        # Behind the typical mistakes, the near misses every child makes now and then.
        for m in list(mistakes) + [correct + 2, correct - 2, correct + 10, correct - 10, correct + 3]:
            # A unit stands in the plural, so an answer of one would read wrong ("1 Äpfel").
            if m is None or m < 0 or m == correct or m in usable or (unit and m == 1):
                continue
            if self.wrong_uses.get(fmt(m), 0) < MAX_WRONG_USES:
                usable.append(m)
        # The most typical three whose set of answers no other question has.
        for chosen in itertools.combinations(usable, 3):
            key = frozenset([fmt(correct)] + [fmt(m) for m in chosen])
            if key not in self.answer_sets:
                break
        else:
            raise AssertionError(f"no fresh set of three mistakes for {text!r}: {usable}; used: {self.report()[:30]}")
        self.answer_sets.add(key)
        self.texts.add(text)
        for m in chosen:
            self.wrong_uses[fmt(m)] = self.wrong_uses.get(fmt(m), 0) + 1
        answers = [{"text": fmt(correct), "correct": True}] + [{"text": fmt(m), "correct": False} for m in chosen]
        self.rng.shuffle(answers)
        self.questions.append({"level": level, "question": text, "answers": answers})

    def add_choice(self, level, text, correct, wrong):
        """A question whose answers are words or calculations rather than one number."""
        assert text not in self.texts, text
        for w in wrong:
            assert self.wrong_uses.get(w, 0) < MAX_WRONG_USES, w
            self.wrong_uses[w] = self.wrong_uses.get(w, 0) + 1
        key = frozenset([correct] + wrong)
        assert key not in self.answer_sets, text
        self.answer_sets.add(key)
        self.texts.add(text)
        answers = [{"text": correct, "correct": True}] + [{"text": w, "correct": False} for w in wrong]
        self.rng.shuffle(answers)
        self.questions.append({"level": level, "question": text, "answers": answers})


# --- the kinds of sum and their typical mistakes

def plus_mistakes(a, b):
    c = a + b
    return [c - 1, c + 1, c - 10 if c >= 10 and a % 10 + b % 10 >= 10 else None, abs(a - b), c + 10, swapped(c), c + 2,
            c - 2]


def minus_mistakes(a, b):
    c = a - b
    crossing = a % 10 < b % 10
    return [c + 1, c - 1, c + 10 if crossing else None, a + b if a + b <= 100 else None, c - 10, swapped(c), c + 2,
            c - 2]


def times_mistakes(a, b):
    c = a * b
    return [a * (b - 1), a * (b + 1), c + 1, a + b, c - 1, c + 10, swapped(c)]


def share_mistakes(total, parts):
    c = total // parts
    return [c + 1, c - 1, total - parts, parts, c + 2, c * 2]


ASK_PLUS = ["Was ist {a} + {b}?", "Wie viel ist {a} + {b}?", "Rechne: {a} + {b}"]
ASK_MINUS = ["Was ist {a} {m} {b}?", "Wie viel ist {a} {m} {b}?", "Rechne: {a} {m} {b}"]
ASK_TIMES = ["Wie viel ist {a} mal {b}?", "Was ergibt {a} mal {b}?", "Rechne: {a} mal {b}"]


def ask(forms, i, a, b):
    return forms[i % len(forms)].format(a=a, b=b, m=MINUS)


def build():
    t = Theme(2024)

    # Level 1: to 10 and to 20.
    for i, (a, b) in enumerate([(4, 3), (5, 4), (7, 5), (8, 6), (12, 5), (9, 6)]):
        t.add(1, ask(ASK_PLUS, i, a, b), a + b, plus_mistakes(a, b))
    for i, (a, b) in enumerate([(9, 3), (16, 7), (19, 5), (20, 8), (13, 6)]):
        t.add(1, ask(ASK_MINUS, i, a, b), a - b, minus_mistakes(a, b))
    for n in (5, 7, 8):
        t.add(1, f"Was ist das Doppelte von {n}?", 2 * n, [2 * n - 1, 2 * n + 1, n + 2, n, 2 * n + 2, 2 * n - 2])
    for n in (12, 16, 20):
        t.add(1, f"Was ist die Hälfte von {n}?", n // 2, [n // 2 + 1, n // 2 - 1, n * 2, n - 2, n // 2 + 2, n // 2 + 10])
    t.add(1, "Welche Zahl folgt direkt auf 19?", 20, [18, 10, 29, 21])
    t.add(1, "Welche Zahl kommt direkt vor 15?", 14, [16, 13, 5, 51])
    t.add(1, "Was muss man zu 8 dazuzählen, um 15 zu bekommen?", 7, [8, 6, 23, 5])
    t.add(1, "Was muss man zu 6 dazuzählen, um 10 zu bekommen?", 4, [5, 3, 16, 6])
    t.add(1, "Mia hat 6 Murmeln. Sie bekommt 3 dazu. Wie viele hat sie jetzt?", 9, [8, 10, 3, 63], unit="Murmeln")
    t.add(1, "Auf dem Zaun sitzen 9 Vögel. 4 fliegen weg. Wie viele bleiben sitzen?", 5, [6, 4, 13], unit="Vögel")
    t.add(1, "Ben hat 7 Äpfel, Ali hat 8. Wie viele Äpfel sind das zusammen?", 15, [14, 16, 1, 17], unit="Äpfel")
    t.add(1, "Im Bus sitzen 11 Kinder. 5 steigen aus. Wie viele sind noch im Bus?", 6, [7, 5, 16], unit="Kinder")
    t.add(1, "Lisa hat 12 Stifte. 8 sind rot, die anderen blau. Wie viele sind blau?", 4, [5, 3, 20], unit="Stifte")

    # Level 2: to 100 and the easier times tables.
    for i, (a, b) in enumerate([(40, 30), (36, 20), (47, 8), (25, 25), (58, 7), (34, 29), (63, 18)]):
        t.add(2, ask(ASK_PLUS, i, a, b), a + b, plus_mistakes(a, b))
    for i, (a, b) in enumerate([(70, 40), (56, 30), (43, 6), (80, 25), (61, 17), (92, 45)]):
        t.add(2, ask(ASK_MINUS, i, a, b), a - b, minus_mistakes(a, b))
    for i, (a, b) in enumerate([(2, 8), (5, 6), (10, 7), (3, 6), (4, 6), (5, 9), (3, 7), (4, 8)]):
        t.add(2, ask(ASK_TIMES, i, a, b), a * b, times_mistakes(a, b))
    for n in (15, 35, 40):
        t.add(2, f"Was ist das Doppelte von {n}?", 2 * n, [2 * n - 10, 2 * n + 10, 2 * n + 1, n + 2, n * 3])
    for n in (66, 48, 70):
        t.add(2, f"Was ist die Hälfte von {n}?", n // 2, [n // 2 + 10, n // 2 - 10, n // 2 + 1, n * 2, n // 2 - 1])
    t.add(2, "Welche Zahl ist um 10 größer als 47?", 57, [48, 37, 67, 147])
    t.add(2, "Welche Zahl kommt direkt nach 39?", 40, [30, 49, 38, 310])
    t.add(2, "Wie viele Zehner hat die Zahl 63?", 6, [3, 60, 9, 63])
    t.add(2, "4 Zehner und 7 Einer: Welche Zahl ist das?", 47, [74, 11, 407])
    t.add(2, "Ein Heft kostet 3 Euro. Wie viel kosten 4 Hefte?", 12, [7, 15, 9, 16], unit="Euro")
    t.add(2, "Ein Zug hat 5 Wagen mit je 10 Kindern. Wie viele Kinder sind das?", 50, [15, 40, 60, 510], unit="Kinder")
    t.add(2, "Tim hat 38 Sticker. Er bekommt 7 dazu. Wie viele hat er jetzt?", 45, [35, 44, 31, 46], unit="Sticker")
    t.add(2, "Lea hat 50 Cent. Ein Lolli kostet 35 Cent. Was bleibt übrig?", 15, [25, 85, 16, 5], unit="Cent")
    t.add(2, "In der Klasse sind 24 Kinder, die Hälfte sind Mädchen. Wie viele?", 12, [14, 48, 22, 11], unit="Mädchen")

    # Level 3: the harder tables, sharing, missing numbers, two steps.
    for i, (a, b) in enumerate([(6, 7), (7, 9), (8, 6), (9, 4), (6, 6), (8, 9), (7, 4)]):
        t.add(3, ask(ASK_TIMES, i + 1, a, b), a * b, times_mistakes(a, b))
    t.add(3, "Was ist 42 geteilt durch 7?", 6, share_mistakes(42, 7))
    for total, parts, things in ((36, 4, "Nüsse"), (56, 8, "Karten"), (27, 3, "Kekse"), (72, 9, "Murmeln")):
        t.add(3, f"{total} {things} werden auf {parts} Kinder verteilt. Wie viele bekommt jedes?",
              total // parts, share_mistakes(total, parts), unit=things)
    for i, (a, b) in enumerate([(75, 18), (100, 37), (84, 29)]):
        t.add(3, ask(ASK_MINUS, i + 1, a, b), a - b, minus_mistakes(a, b))
    t.add(3, "Was muss man zu 27 dazuzählen, um 60 zu bekommen?", 33, [43, 32, 87, 23])
    t.add(3, "Von welcher Zahl muss man 15 abziehen, um 40 zu erhalten?", 55, [25, 45, 54, 65])
    t.add(3, "Was ist das Doppelte von 48?", 96, [86, 816, 97, 50])
    t.add(3, "Was ist die Hälfte von 90?", 45, [40, 35, 180, 44])
    t.add(3, "Was ist die Hälfte von 34?", 17, [12, 27, 68, 16])
    t.add(3, "Ein Buch hat 64 Seiten. Paul hat 29 gelesen. Wie viele fehlen noch?", 35, [45, 93, 34, 25], unit="Seiten")
    t.add(3, "Oma backt 4 Bleche mit je 8 Keksen. 5 werden gegessen. Wie viele bleiben?", 27, [32, 37, 28, 17], unit="Kekse")
    t.add(3, "Jan ist 9 Jahre alt, sein Opa 7-mal so alt. Wie alt ist der Opa?", 63, [16, 72, 56, 36], unit="Jahre")
    t.add(3, "3 Eis zu je 2 Euro, du zahlst mit 10 Euro. Was bekommst du zurück?", 4, [8, 6, 5, 14], unit="Euro")
    t.add(3, "Von 1 Meter Band schneidest du 35 Zentimeter ab. Was bleibt?", 65,
          [75, 35, 135, 64], unit="Zentimeter")
    t.add(3, "Eine Woche hat 7 Tage. Wie viele Tage haben 4 Wochen?", 28, [11, 21, 35, 27], unit="Tage")
    t.add_choice(3, "Ein Film beginnt um 15 Uhr und dauert 90 Minuten. Wann ist er zu Ende?", "Um 16 Uhr 30",
                 ["Um 16 Uhr", "Um 15 Uhr 90", "Um 17 Uhr 30"])
    t.add_choice(3, "Welche Rechnung ergibt 24?", "3 mal 8", ["3 plus 8", "4 mal 7", "5 mal 5"])
    t.add_choice(3, "Welche Rechnung ergibt 27?", "3 mal 9", ["3 plus 9", "5 mal 6", "8 mal 3"])
    t.add_choice(2, "Welche Rechnung ergibt 20?", "4 mal 5", ["4 plus 5", "2 mal 12", "3 mal 6"])
    t.add_choice(2, "Welche Zahl ist die größte?", "85", ["58", "83", "79"])
    t.add_choice(2, "Welche dieser Zahlen ist die kleinste?", "38", ["83", "41", "93"])
    t.add_choice(1, "Welche Rechnung ergibt 10?", "6 + 4", ["6 + 3", "5 + 6", "7 + 4"])
    t.add_choice(1, "Welche Rechnung ergibt 5?", f"9 {MINUS} 4", [f"9 {MINUS} 5 {MINUS} 1", f"8 {MINUS} 4", f"9 {MINUS} 3"])
    t.add_choice(3, "Wie viele Minuten hat eine halbe Stunde?", "30", ["50", "20", "100"])
    return t


def write_json(questions):
    """The question file in the layout the other themes use: one answer a line."""
    lines = ["{", '  "questions": [']
    for i, q in enumerate(questions, start=1):
        lines.append("    {")
        lines.append(f'      "id": {i},')
        lines.append(f'      "difficulty": {q["level"]},')
        lines.append(f'      "question": {json.dumps(q["question"], ensure_ascii=False)},')
        lines.append('      "answers": [')
        for j, a in enumerate(q["answers"]):
            comma = "," if j < len(q["answers"]) - 1 else ""
            correct = "true" if a["correct"] else "false"
            lines.append(f'        {{"text": {json.dumps(a["text"], ensure_ascii=False)}, "correct": {correct}}}{comma}')
        lines.append("      ]")
        lines.append("    }" + ("," if i < len(questions) else ""))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def main(argv):
    questions = sorted(build().questions, key=lambda q: q["level"])
    if argv == ["--print"]:
        for i, q in enumerate(questions, start=1):
            answers = " | ".join(("*" if a["correct"] else "") + a["text"] for a in q["answers"])
            print(f'{i:3} L{q["level"]}  {q["question"]}  ->  {answers}')
        return
    if argv == ["--check"]:
        shipped = OUT.read_text(encoding="utf-8") if OUT.exists() else ""
        if shipped != write_json(questions):
            sys.exit(f"make_rechnen: {OUT} differs from what tools/make_rechnen.py writes; change the script and run it")
        print(f"make_rechnen: {OUT.name} is up to date")
        return
    if argv:
        sys.exit(__doc__)
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(write_json(questions), encoding="utf-8")
    print(f"make_rechnen: {len(questions)} questions", flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
