#!/usr/bin/env python3
"""The code map (docs/ARCHITECTURE.md) against the tree it describes.

Fails, naming each, on:
- a path in backticks (`ui/tools/`, `skd/Skd.cpp`, `LayerSizes.h`) that is no
  file or folder of the tree;
- a bullet that begins with a name in backticks (`- `LevelStore`: ...`) where
  that name is no module, file or folder of core/, edit/, draw/, ui/, skd/;
- any other name in backticks that the sources never mention (a renamed
  function, a removed class);
- a module of core/, edit/, draw/, ui/ or skd/ (a .cpp and .h of one name, in
  any subfolder) that the map never names.

Usage: codemap_check.py SOURCE_ROOT
"""
import os
import re
import sys

CODE_DIRS = ["core", "edit", "draw", "ui", "skd"]
# Where a bare file name or folder of the map may live.
SEARCH_DIRS = ["."] + CODE_DIRS + ["tests", "bench", "fuzz", "resources", "tools", "man", "docs"]
CORPUS_DIRS = CODE_DIRS + ["tests", "bench", "fuzz", "resources", "cmake", "tools"]
CORPUS_ENDINGS = (".cpp", ".h", ".ui", ".qrc", ".txt", ".cmake", ".sh", ".py", ".in")
FILE_ENDINGS = (".cpp", ".h", ".sh", ".py", ".qrc", ".md", ".ui")
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def walk(root, folder):
    for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and not d.startswith("build")]
        for name in filenames:
            yield os.path.relpath(os.path.join(dirpath, name), root)


def modules(root):
    """Base names of .cpp/.h pairs under the code folders, with their folders."""
    found = {}
    for folder in CODE_DIRS:
        files = set(walk(root, folder))
        for path in files:
            base, ext = os.path.splitext(path)
            if ext == ".cpp" and base + ".h" in files:
                found[base] = os.path.basename(base)
    return found


def exists(root, path):
    """A path of the map, from the top or from one of the folders it names."""
    if path.startswith("ui_") and path.endswith(".h"):
        # Made from resources/NAME.ui by the build.
        return os.path.isfile(os.path.join(root, "resources", path[3:-2] + ".ui"))
    if "/" not in path.rstrip("/"):
        # A bare name: anywhere in the folders the map describes.
        for folder in SEARCH_DIRS:
            for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
                dirnames[:] = [d for d in dirnames if not d.startswith(".") and not d.startswith("build")]
                if path.rstrip("/") in (dirnames if path.endswith("/") else filenames):
                    return True
                if folder == ".":
                    break
        return False
    for folder in SEARCH_DIRS:
        full = os.path.join(root, folder, path)
        if path.endswith("/") and os.path.isdir(full):
            return True
        if not path.endswith("/") and (
            os.path.isfile(full) or os.path.isdir(full) or any(os.path.isfile(full + e) for e in (".cpp", ".h"))
        ):
            return True
    return False


def is_path(token):
    return "/" in token or token.endswith(FILE_ENDINGS)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    text = open(os.path.join(root, "docs", "ARCHITECTURE.md"), encoding="utf-8").read()
    code_modules = modules(root)
    module_names = set(code_modules.values())
    code_files = {os.path.basename(p) for f in CODE_DIRS for p in walk(root, f)}
    code_folders = {
        os.path.basename(d) for f in CODE_DIRS for d, _, _ in os.walk(os.path.join(root, f))
    }

    words = set()
    for folder in CORPUS_DIRS:
        for path in walk(root, folder):
            if path.endswith(CORPUS_ENDINGS):
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    words.update(IDENTIFIER.findall(f.read()))
    for top in ("CMakeLists.txt", "dev"):
        if os.path.isfile(os.path.join(root, top)):
            words.update(IDENTIFIER.findall(open(os.path.join(root, top), encoding="utf-8").read()))

    faults = []
    named = set()
    for number, line in enumerate(text.splitlines(), 1):
        tokens = re.findall(r"`([^`]+)`", line)
        head = re.match(r"\s*- `([^`]+)`", line)
        if head:
            name = head.group(1)
            bare = name.rstrip("/")
            if not (
                (is_path(name) and exists(root, name))
                or bare in module_names
                or bare in code_files
                or bare in code_folders
            ):
                faults.append(f"line {number}: `{name}` heads an entry but is no module, file or folder")
        for token in tokens:
            if token.startswith(".") or token.startswith("*") or " " in token.split("(")[0]:
                continue
            if is_path(token):
                if not exists(root, token):
                    faults.append(f"line {number}: `{token}` is no file or folder")
                named.add(os.path.splitext(os.path.basename(token.rstrip("/")))[0])
                continue
            # A name, a call or a member: each of its identifiers must occur in the sources.
            for word in IDENTIFIER.findall(token.split("(")[0]):
                named.add(word)
                if word not in words and word not in module_names:
                    faults.append(f"line {number}: `{token}`: {word} occurs nowhere in the sources")

    for path, base in sorted(code_modules.items()):
        if base not in named:
            faults.append(f"the module {path} (.cpp and .h) is not in the map")

    for fault in faults:
        print("docs/ARCHITECTURE.md: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
