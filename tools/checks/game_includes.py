#!/usr/bin/env python3
"""Checks that the game folders below src/ include only what they declare.

Each game folder builds one library, named game_<folder> by its CMakeLists.txt, and
lists there the game libraries it links. A source file of that folder may include
headers of its own folder, of platform/, and of the game folders it lists; nothing else.
platform/ includes no game folder at all, and the declared links must not go round in
a circle (no two game folders lean on each other).

    python3 tools/checks/game_includes.py SRC_DIR

Prints one line per fault (file:line: what) and exits 1 if there is any.
"""

import re
import sys
from pathlib import Path

LIBRARY = re.compile(r"haulroad_library\(\s*game_(\w+)([^)]*)\)", re.S)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"/]+)/[^"]*"', re.M)
SOURCES = (".h", ".hpp", ".cpp")


def declared_folders(src: Path) -> dict[str, set[str]]:
    """Game folder -> the game folders its CMakeLists.txt links."""
    folders = {}
    for lists in sorted(src.glob("*/CMakeLists.txt")):
        m = LIBRARY.search(lists.read_text())
        if not m or m.group(1) != lists.parent.name:
            continue
        folders[m.group(1)] = set(re.findall(r"\bgame_(\w+)", m.group(2)))
    return folders


def includes(path: Path):
    text = path.read_text(errors="replace")
    for m in INCLUDE.finditer(text):
        yield text.count("\n", 0, m.start()) + 1, m.group(1), m.group(0).strip()


def sources(folder: Path):
    return sorted(p for p in folder.rglob("*") if p.suffix in SOURCES)


def find_cycle(graph: dict[str, set[str]]) -> list[str]:
    state = {}

    def visit(node, path):
        state[node] = "open"
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return path + [node, nxt]
            if nxt not in state:
                found = visit(nxt, path + [node])
                if found:
                    return found
        state[node] = "done"
        return []

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found[found.index(found[-1]):]
    return []


def check(src: Path) -> list[str]:
    faults = []
    graph = declared_folders(src)
    for folder, deps in sorted(graph.items()):
        for dep in sorted(deps - graph.keys()):
            faults.append(f"{folder}/CMakeLists.txt: links game_{dep}, which is no game folder")
        for path in sources(src / folder):
            for line, target, text in includes(path):
                if target in graph and target != folder and target not in deps:
                    faults.append(
                        f"{path.relative_to(src)}:{line}: {text}, but {folder} does not "
                        f"declare game_{target} in {folder}/CMakeLists.txt")
    for path in sources(src / "platform"):
        for line, target, text in includes(path):
            if target in graph:
                faults.append(f"{path.relative_to(src)}:{line}: {text}: platform/ includes no game code")
    cycle = find_cycle(graph)
    if cycle:
        faults.append("game folders lean on each other: " + " -> ".join(cycle))
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        print("usage: game_includes.py SRC_DIR", file=sys.stderr)
        return 2
    src = Path(argv[1])
    if not (src / "platform").is_dir():
        print(f"{src}: no platform/ folder here; give the game's src/ folder", file=sys.stderr)
        return 2
    faults = check(src)
    for fault in faults:
        print(fault)
    if not faults:
        print(f"game includes: {len(declared_folders(src))} folders, all includes declared")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
