#!/usr/bin/env python3
"""Follows the guide's first-theme walk-through literally, as a teacher on a fresh machine
would: a new home folder, the programs found by name as on an installed game, every command
of the section run as written, the question file saved where the text says, and the results
the text promises checked."""
import os
import re
import subprocess
import sys
import tempfile

guide, bindir = sys.argv[1], os.path.abspath(sys.argv[2])
text = open(guide, encoding="utf-8").read()
section = re.search(r"^## (Ihr erstes Thema|Your first theme).*?(?=^## )", text, re.S | re.M)
if not section:
    sys.exit("FAIL: no walk-through section in " + guide)
german = section.group(1) == "Ihr erstes Thema"
section = section.group(0)

with tempfile.TemporaryDirectory() as home:
    env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "LC_", "LANG"))}
    env.update(HOME=home, PATH=bindir + os.pathsep + env.get("PATH", ""), LANG="de_DE.UTF-8" if german else "en_GB.UTF-8")
    outputs = []
    for match in re.finditer(r"```(\w+)\n(.*?)```", section, re.S):
        kind, body = match.group(1), match.group(2)
        if kind == "sh":
            for command in body.strip().splitlines():
                done = subprocess.run(["bash", "-c", command], cwd=home, env=env, capture_output=True, text=True)
                print("$ " + command + "\n" + done.stdout + done.stderr)
                if done.returncode != 0:
                    sys.exit("FAIL: '%s' ended with %d" % (command, done.returncode))
                outputs.append(done.stdout)
        elif kind == "json":
            # Saved as the last file path the text names before the block.
            before = section[: match.start()]
            path = re.findall(r"`(~/[^`]*\.json)`", before)[-1]
            with open(path.replace("~", home, 1), "w", encoding="utf-8") as f:
                f.write(body)
    # "Am Ende steht „…“" / "It ends with "…"": the checker's summary, "…" standing for any text.
    promise = re.search(r"Am Ende steht „(.*?)“" if german else r'It ends with "(.*?)"', section).group(1)
    wanted = re.compile(".*".join(re.escape(p) for p in promise.split("…")))
    if not any(wanted.search(o) for o in outputs):
        sys.exit("FAIL: no output says „%s“" % promise)
    for picture in re.findall(r"--screenshot (\S+)", section):
        path = os.path.join(home, picture)
        if not os.path.getsize(path) > 0:
            sys.exit("FAIL: no picture " + picture)
print("ok")
