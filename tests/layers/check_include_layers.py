#!/usr/bin/env python3
"""Fails when a file includes a header of a layer above its own.

Layers, bottom to top, are the folders in LAYERS; a file belongs to the deepest listed folder
that holds it. Includes are written by bare file name, so each name is resolved to the folder
holding that file. Third-party headers have rules of their own: Box2D only inside the world
model, Lua only inside the scripting host and the binding files beside classes that register
Lua functions (source files whose names contain "lua"), SDL only inside the engine, libcurl
only inside the online services.

Usage: check_include_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import os
import re
import sys

# Bottom to top. The engine's two folders form one layer: the SDL classes derive from the
# generic base classes and clean up resources and text, while text draws through KGraphic.
LAYERS = [
    ["vaziz/src/generic", "vaziz/src/sdl"],
    ["src/gui"],
    ["src/settings"],
    ["src/world"],
    ["src/entities"],
    ["src/script"],
    ["src/content"],
    ["src/game"],
    ["src/online"],
    ["src/frontend"],
    ["src/editor"],
    # The level editor window sits on its tools and windows, which reach it through
    # interfaces (LevelToolHost, LevelFileHost, ...) and never include it.
    ["src/editor/leveleditor"],
    ["app"],
]
SCANNED = ["vaziz", "src", "app"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

BOX2D = re.compile(r"^box2d/")
LUA = re.compile(r"^(lua\.h|lua\.hpp|lauxlib\.h|lualib\.h|luaconf\.h)$")
SDL = re.compile(r"^SDL2?/|^SDL[_.]")
CURL = re.compile(r"^curl/")


def layer_of(path):
    """Index of the layer of a path relative to the root, or None outside every layer."""
    best = None
    best_length = -1
    for index, folders in enumerate(LAYERS):
        for folder in folders:
            if (path == folder or path.startswith(folder + "/")) and len(folder) > best_length:
                best, best_length = index, len(folder)
    return best


def layer_name(index):
    return " + ".join(LAYERS[index])


def under(path, folder):
    return path.startswith(folder + "/")


def sources(root):
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def check(root):
    files = sorted(sources(root))
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.basename(path), []).append(path)

    problems = []
    for name, paths in sorted(by_name.items()):
        if len(paths) > 1:
            problems.append("%s: one bare name for several files: %s" % (name, ", ".join(paths)))

    for path in files:
        own = layer_of(path)
        name = os.path.basename(path)
        binding = path.endswith((".cpp", ".c")) and "lua" in name.lower()
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(2)
                where = "%s:%d" % (path, number)
                if BOX2D.search(included) and not under(path, "src/world"):
                    problems.append("%s: Box2D header <%s> outside src/world" % (where, included))
                if LUA.search(included) and not (under(path, "src/script") or binding):
                    problems.append("%s: Lua header <%s> outside src/script and the binding files"
                                    % (where, included))
                if SDL.search(included) and not under(path, "vaziz"):
                    problems.append("%s: SDL header <%s> outside the engine" % (where, included))
                if CURL.search(included) and not under(path, "src/online"):
                    problems.append("%s: libcurl header <%s> outside src/online" % (where, included))
                targets = by_name.get(os.path.basename(included), [])
                if len(targets) != 1 or own is None:
                    continue
                theirs = layer_of(targets[0])
                if theirs is not None and theirs > own:
                    problems.append("%s: %s (%s) includes \"%s\" of the higher layer %s"
                                    % (where, path, layer_name(own), included, layer_name(theirs)))
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    root = os.path.abspath(root)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print("%d include rule(s) broken under %s" % (len(problems), root))
        return 1
    print("includes point down under %s" % root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
