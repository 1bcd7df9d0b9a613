#!/usr/bin/env python3
"""Writes the site's service worker: web/service-worker.js with the list of every file the
build put into the site folder (each with its SHA-256 hash, for the browser to check) and a
version made of those hashes, so any changed file makes a new worker.

    make_service_worker.py --site DIR --template web/service-worker.js --output DIR/service-worker.js

The list is read from the folder itself, so whatever the build adds (more data packages, more
pages) is kept offline without naming it here. Hidden files and the worker itself are left out.
"""
import argparse
import base64
import hashlib
import json
import pathlib
import sys


def site_files(site, worker):
    files = []
    for path in sorted(site.rglob("*")):
        relative = path.relative_to(site)
        if not path.is_file() or path == worker or any(part.startswith(".") for part in relative.parts):
            continue
        digest = hashlib.sha256(path.read_bytes()).digest()
        files.append({"path": relative.as_posix(), "integrity": "sha256-" + base64.b64encode(digest).decode("ascii")})
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--template", required=True, type=pathlib.Path)
    parser.add_argument("--output", required=True, type=pathlib.Path)
    args = parser.parse_args()
    files = site_files(args.site.resolve(), args.output.resolve())
    if not any(f["path"].endswith(".html") for f in files):
        sys.exit(f"make_service_worker: no page in {args.site}")
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode("utf-8")).hexdigest()[:16]
    text = args.template.read_text(encoding="utf-8")
    for placeholder in ("'@SITE_VERSION@'", "'@SITE_FILES@'"):
        if placeholder not in text:
            sys.exit(f"make_service_worker: {args.template} lacks {placeholder}")
    text = text.replace("'@SITE_VERSION@'", json.dumps(version))
    text = text.replace("'@SITE_FILES@'", json.dumps(files, indent=1))
    # Written only when it changed, so an unchanged site keeps its worker byte for byte.
    if not args.output.exists() or args.output.read_text(encoding="utf-8") != text:
        args.output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
