#!/usr/bin/python3
"""Opens DXF drawings made by other programs in vestrel, saves them, and
checks with ezdxf (an independent reader) that every entity survived.

    scripts/dxf_corpus_check.py VESTREL [FILE_OR_FOLDER ...]

Without files it checks the drawings and hatch patterns LibreCAD installs
(dpkg -L librecad librecad-data). For each file: vestrel opens it and saves
it; ezdxf counts the entities of each type (every layout and block, block
attributes included) before and after. Prints the files refused and the
files that lost entities, then the totals. Exit status 1 when any file is
refused or loses an entity.
"""
import collections
import concurrent.futures
import os
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf import recover


def load(path):
    """The ezdxf document, read directly or else in recover mode."""
    try:
        return ezdxf.readfile(path), False
    except Exception:
        doc, _auditor = recover.readfile(path)
        return doc, True


def counts(path):
    doc, _ = load(path)
    c = collections.Counter()
    for block in doc.blocks:  # model space, paper spaces and the blocks
        for e in block:
            c[e.dxftype()] += 1
            if e.dxftype() == "INSERT":
                c["ATTRIB"] += len(e.attribs)
    return c


def corpus():
    out = subprocess.run(["dpkg", "-L", "librecad", "librecad-data"], capture_output=True, text=True).stdout
    return sorted(p for p in out.splitlines() if p.lower().endswith(".dxf") and os.path.isfile(p))


def check(args):
    vestrel, path, tmp = args
    out = os.path.join(tmp, "%d.dxf" % (abs(hash(path))))
    empty = os.path.join(tmp, "empty.scr")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(tmp, "config"), HOME=tmp)
    try:
        run = subprocess.run([vestrel, path, "--script", empty, "--save", out], capture_output=True, text=True,
                             env=env, timeout=120, stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        return path, "refused", "timed out", None
    if run.returncode != 0 or not os.path.exists(out):
        msg = (run.stderr.strip() or run.stdout.strip()).splitlines()
        return path, "refused", msg[-1] if msg else "exit %d" % run.returncode, None
    try:
        before = counts(path)
    except Exception as e:  # ezdxf cannot read it either: nothing to compare
        os.remove(out)
        return path, "opened", "ezdxf cannot read the original: %s" % e, None
    try:
        after = counts(out)
    except Exception as e:
        os.remove(out)
        return path, "unreadable", "ezdxf cannot read the saved file: %s" % e, (before, None)
    os.remove(out)
    return path, "opened", "", (before, after)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    vestrel = os.path.abspath(sys.argv[1])
    files = []
    for a in sys.argv[2:]:
        if os.path.isdir(a):
            for root, _, names in os.walk(a):
                files += [os.path.join(root, n) for n in names if n.lower().endswith(".dxf")]
        else:
            files.append(a)
    files = sorted(files) if files else corpus()
    refused, lost, unreadable = [], [], []
    kept = collections.Counter()
    total = collections.Counter()
    with tempfile.TemporaryDirectory() as tmp:
        open(os.path.join(tmp, "empty.scr"), "w").close()
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            for path, state, msg, c in pool.map(check, [(vestrel, f, tmp) for f in files]):
                if state == "refused":
                    refused.append((path, msg))
                elif state == "unreadable":
                    unreadable.append((path, msg))
                    total.update(c[0])
                elif c:
                    before, after = c
                    total.update(before)
                    for t, n in before.items():
                        kept[t] += min(n, after.get(t, 0))
                    missing = {t: (n, after.get(t, 0)) for t, n in before.items() if after.get(t, 0) < n}
                    if missing:
                        lost.append((path, missing))
    for path, msg in refused:
        print("REFUSED %s: %s" % (path, msg))
    for path, msg in unreadable:
        print("UNREADABLE AFTER SAVE %s: %s" % (path, msg))
    for path, missing in lost:
        print("LOST %s: %s" % (path, ", ".join("%s %d of %d kept" % (t, a, b) for t, (b, a) in sorted(missing.items()))))
    opened = len(files) - len(refused)
    print("files: %d, opened: %d, refused: %d, unreadable after save: %d, losing entities: %d"
          % (len(files), opened, len(refused), len(unreadable), len(lost)))
    print("entities (ezdxf count): %d, kept through open and save: %d" % (sum(total.values()), sum(kept.values())))
    for t in sorted(total):
        if kept[t] != total[t]:
            print("  %-16s %d of %d kept" % (t, kept[t], total[t]))
    return 0 if not refused and not lost and not unreadable else 1


if __name__ == "__main__":
    sys.exit(main())
