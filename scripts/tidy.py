#!/usr/bin/env python3
"""Runs the clang-tidy checks of .clang-tidy over the engine/, game/ and app/ sources of one build.

Usage: scripts/tidy.py BUILD_DIR [--jobs N]

Works from the build's compile_commands.json. In a unity build (the ci, release and asan presets) each
unit holds a folder's sources, so clang-tidy parses the shared headers once per unit, as the compiler
does. A unit (or a plain source file) that was found clean is remembered in a cache folder outside the
clone, under a hash of its preprocessed text (comments kept, so a NOLINT counts), its compile command,
the clang-tidy version and the check list; it is checked again only when one of those changes. Units
with findings are never cached. Environment: RECESS_TIDY_CACHE (the cache folder, default
~/.cache/recess-tidy; "off" checks everything).

Exit status: 0 when every unit is clean, 1 on a finding (or a unit clang-tidy cannot parse), 2 on misuse.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CHECKED = re.compile(r"^" + re.escape(str(ROOT)) + r"/(engine|game|app)/.*\.cpp$")
UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
ANSI = re.compile(r"\x1b\[[0-9;]*m")
FINDING = re.compile(r"(warning|error): ")


def tidy_binary():
    for name in ("clang-tidy-14", "clang-tidy"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("tidy: clang-tidy is missing (scripts/install-deps.sh installs it)")


def checked_entries(build):
    """The compile commands whose file is one of ours, or a unity unit holding one of ours."""
    entries = json.loads((build / "compile_commands.json").read_text())
    chosen = []
    for entry in entries:
        path = Path(entry["directory"], entry["file"]).resolve()
        if path.suffix == ".cxx" and path.parent.name == "Unity":
            if not path.exists():
                continue
            sources = UNITY_INCLUDE.findall(path.read_text())
            if any(CHECKED.match(s) for s in sources):
                chosen.append((entry, path))
        elif CHECKED.match(str(path)):
            chosen.append((entry, path))
    return chosen


def arguments(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def preprocess_command(args, path):
    """The entry's compiler, flags and file, with output and dependency options replaced by -E."""
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD") or arg.startswith("-o"):
            continue
        out.append(arg)
    return out + ["-E", "-P", "-C"]


def cache_key(entry, path, version, config):
    args = arguments(entry)
    pre = subprocess.run(preprocess_command(args, path), cwd=entry["directory"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL)
    if pre.returncode != 0:
        return None
    digest = hashlib.sha256()
    for part in (version, config, " ".join(a for a in args if not a.startswith("-o"))):
        digest.update(part.encode())
        digest.update(b"\0")
    digest.update(pre.stdout)
    return digest.hexdigest()


def run_one(tidy, build, entry, path, cache, version, config):
    key = cache_key(entry, path, version, config) if cache else None
    if key and (cache / key).exists():
        return path, True, "", True
    # The compiler's own warnings are the build's business (gcc's flags may be unknown to clang).
    command = [tidy, "-quiet", "-p", str(build), "--extra-arg=-Wno-unknown-warning-option",
               "--extra-arg=-Wno-error", str(path)]
    result = subprocess.run(command, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, errors="replace")
    text = ANSI.sub("", result.stdout)
    clean = result.returncode == 0 and not FINDING.search(text)
    if clean and key:
        (cache / key).touch()
    return path, clean, text, False


def main():
    parser = argparse.ArgumentParser(description="clang-tidy over the build's engine/, game/ and app/ units")
    parser.add_argument("build", type=Path)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    options = parser.parse_args()
    build = options.build.resolve()
    if not (build / "compile_commands.json").exists():
        print(f"tidy: no compile_commands.json in {build}", file=sys.stderr)
        return 2
    tidy = tidy_binary()
    version = subprocess.run([tidy, "--version"], stdout=subprocess.PIPE, text=True).stdout
    config = (ROOT / ".clang-tidy").read_text()
    cache_setting = os.environ.get("RECESS_TIDY_CACHE", str(Path.home() / ".cache" / "recess-tidy"))
    cache = None if cache_setting == "off" else Path(cache_setting)
    if cache:
        cache.mkdir(parents=True, exist_ok=True)
        # Entries untouched for a month belong to code long gone.
        month_ago = time.time() - 30 * 24 * 3600
        for old in cache.iterdir():
            if old.stat().st_mtime < month_ago:
                old.unlink(missing_ok=True)

    entries = checked_entries(build)
    if not entries:
        print(f"tidy: no engine/, game/ or app/ sources in {build}/compile_commands.json", file=sys.stderr)
        return 2
    start = time.monotonic()
    findings = []
    cached = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        jobs = [pool.submit(run_one, tidy, build, e, p, cache, version, config) for e, p in entries]
        for job in concurrent.futures.as_completed(jobs):
            path, clean, text, hit = job.result()
            cached += hit
            if not clean:
                findings.append((path, text))
    seconds = time.monotonic() - start
    print(f"tidy: {len(entries)} units ({cached} clean from the cache) in {seconds:.0f} s")
    for path, text in sorted(findings):
        print(f"tidy: findings in {path}:")
        print(text.rstrip())
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
