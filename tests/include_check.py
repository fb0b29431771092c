#!/usr/bin/env python3
"""The modules' includes against the layers the code map gives.

A module is a .cpp and .h of one name in core/, edit/, draw/, ui/ or skd/.
Fails, naming them, on modules that include each other round a circle, and
on an include that runs up a layer: core/ includes none of the others,
edit/ and draw/ neither each other nor ui/ or skd/, skd/ neither edit/ nor
ui/.

Usage: include_check.py SOURCE_ROOT
"""
import collections
import os
import re
import sys

LAYERS = ["core", "edit", "draw", "ui", "skd"]
BELOW = {
    "core": {"core"},
    "edit": {"core", "edit"},
    "draw": {"core", "draw"},
    "skd": {"core", "draw", "skd"},
    "ui": {"core", "edit", "draw", "ui"},
}


def main(root):
    files = []
    for layer in LAYERS:
        for folder, _, names in os.walk(os.path.join(root, layer)):
            files += [os.path.join(folder, n) for n in names if n.endswith((".cpp", ".h"))]
    headers = {}
    for path in files:
        if path.endswith(".h"):
            rel = os.path.relpath(path, root)
            headers.setdefault(os.path.basename(rel), rel)
            if rel.startswith("ui/"):
                headers[rel[3:]] = rel
    module = lambda rel: os.path.splitext(rel)[0]
    graph = collections.defaultdict(set)
    problems = []
    for path in files:
        rel = os.path.relpath(path, root)
        with open(path, encoding="utf-8") as f:
            for name in re.findall(r'#include "([^"]+)"', f.read()):
                target = headers.get(name)
                if not target or module(target) == module(rel):
                    continue
                graph[module(rel)].add(module(target))
                if target.split("/")[0] not in BELOW[rel.split("/")[0]]:
                    problems.append(f"{rel} includes {target}, a layer above it")
    state = {}

    def walk(node, stack):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph[node]):
            if state.get(nxt) == 1:
                problems.append("a circle: " + " -> ".join(stack[stack.index(nxt):] + [nxt]))
            elif not state.get(nxt):
                walk(nxt, stack)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if not state.get(node):
            walk(node, [])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
