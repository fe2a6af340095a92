#!/usr/bin/env python3
"""Counts the process-wide statics and the global facades of the tree and prints the graph of the
game's libraries: what each subsystem links (game/CMakeLists.txt) next to what its files include.

    scripts/architecture_report.py [--root DIR]

It reads files as text and writes nothing. The figures:
  ProcessStatic          variables declared as engine::ProcessStatic<...> (the values every new
                         engine puts back), by folder
  Instance singletons    ProcessStatic references to a behaviour or record of the class itself
  facades                static `current()` functions of a class other than Engine, and the calls
                         to them
  ad record accessors    static names of the ad layer that reach the engine's ad record
  component fields       entries of the components' property tables: declared with the field
                         (SD_PROPERTY) or listed apart (t.property in a bindProperties), and how
                         many of them are required
Then one line per game subsystem: the subsystems it links, those its files include (with how
many include lines), and the difference, if any.
"""
import argparse
import re
import sys
from collections import Counter, defaultdict
from pathlib import Path

SOURCE_FOLDERS = ("engine", "game", "app")


def sources(root, folders=SOURCE_FOLDERS):
    for folder in folders:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in (".h", ".cpp"):
                yield path


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


PROCESS_STATIC = re.compile(r"\bProcessStatic<(.+?)>\s+(\w+)\s*[{;=]")
STATIC_ALIAS = re.compile(r"\bStatic<(.+?)>\s+(\w+)\s*[{;=]")
FACADE_DECL = re.compile(r"static\s+[\w:]+\s*[*&]\s*current\s*\(\s*\)")
FACADE_CALL = re.compile(r"\b(\w+)::current\s*\(\s*\)")
AD_ACCESSOR = re.compile(r"\bAdStateField<")
FIELD_DECLARED = re.compile(r"\bSD_PROPERTY\((.*?)\)\s*(?:[={;])", re.S)
FIELD_LISTED = re.compile(r"\bt\.property\(\s*\"\w+\"[^;]*;")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"(game/[^/"]+)', re.M)


def count_statics(root):
    by_folder = Counter()
    singletons = []
    facades = []
    facade_calls = Counter()
    accessors = 0
    for path in sources(root):
        rel = path.relative_to(root).as_posix()
        code = without_comments(path.read_text(errors="replace"))
        folder = "/".join(rel.split("/")[:2])
        found = PROCESS_STATIC.findall(code)
        if "using Static = engine::ProcessStatic" in code or "using Static = ProcessStatic" in code:
            found += STATIC_ALIAS.findall(code)
        for value_type, name in found:
            by_folder[folder] += 1
            if name.lower() in ("instance", "intance") and "Ref<" in value_type:
                singletons.append(f"{rel}: {name}")
        # The engine itself is the one running context; every other current() is listed.
        if path.stem != "Engine":
            facades += [f"{rel}: {m.group(0)}" for m in FACADE_DECL.finditer(code)]
        for cls in FACADE_CALL.findall(code):
            if cls != "Engine":
                facade_calls[cls] += 1
        accessors += len(AD_ACCESSOR.findall(code)) - (1 if rel.endswith("AdState.h") else 0)
    return by_folder, singletons, facades, facade_calls, accessors


def count_fields(root):
    """Entries of the property tables: (declared, listed apart, required)."""
    declared = listed = required = 0
    for path in sources(root):
        code = without_comments(path.read_text(errors="replace"))
        if path.name in ("ClassInfo.h", "PropertyTable.h"):
            continue
        for m in FIELD_DECLARED.finditer(code):
            declared += 1
            required += m.group(1).replace(" ", "").endswith(",required")
        for m in FIELD_LISTED.finditer(code):
            listed += 1
            required += ".required()" in m.group(0)
    return declared, listed, required


def game_links(root):
    """What game/CMakeLists.txt makes each subsystem link, as {subsystem: set}."""
    text = (root / "game" / "CMakeLists.txt").read_text()
    order = re.search(r"set\(sd_game_subsystems ([^)]*)\)", text).group(1).split()
    links = {}
    explicit = dict(re.findall(r"set\(sd_game_(\w+)_links ?([^)]*)\)", text))
    if explicit:
        for subsystem in order:
            links[subsystem] = set(explicit.get(subsystem, "").replace('"', "").split())
    else:
        # The older form: one chain, each subsystem linking the one before it (and so all of them).
        for i, subsystem in enumerate(order):
            links[subsystem] = set(order[:i])
    return order, links


def game_includes(root, order):
    edges = defaultdict(Counter)
    for subsystem in order:
        for path in sources(root, (f"game/{subsystem}",)):
            for target in INCLUDE.findall(path.read_text(errors="replace")):
                other = target.split("/")[1]
                if other != subsystem:
                    edges[subsystem][other] += 1
    return edges


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    root = parser.parse_args().root

    by_folder, singletons, facades, facade_calls, accessors = count_statics(root)
    print(f"ProcessStatic: {sum(by_folder.values())} in {len(by_folder)} folders")
    for folder, n in sorted(by_folder.items()):
        print(f"  {folder}: {n}")
    print(f"Instance singletons: {len(singletons)}")
    for line in singletons:
        print(f"  {line}")
    print(f"facades: {len(facades)} declared, {sum(facade_calls.values())} calls")
    for line in facades:
        print(f"  {line}")
    for cls, n in sorted(facade_calls.items()):
        print(f"  {cls}::current(): {n} calls")
    print(f"ad record accessors: {accessors}")
    declared, listed, required = count_fields(root)
    print(f"component fields: {declared + listed} in the property tables ({declared} declared with the "
          f"field, {listed} listed apart), {required} required")

    order, links = game_links(root)
    includes = game_includes(root, order)
    print("game libraries (links | includes, with include lines):")
    for subsystem in order:
        linked = sorted(links[subsystem], key=order.index)
        included = sorted(includes[subsystem], key=order.index)
        shown = ", ".join(f"{s} ({includes[subsystem][s]})" for s in included)
        line = f"  {subsystem} -> {' '.join(linked) or '-'} | {shown or '-'}"
        extra = [s for s in linked if s not in includes[subsystem]]
        missing = [s for s in included if s not in links[subsystem]]
        if extra:
            line += f"   linked, not included: {' '.join(extra)}"
        if missing:
            line += f"   included, not linked: {' '.join(missing)}"
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
