#!/usr/bin/env python3
"""Checks that game code includes only the libraries its folder may use.

The table of game libraries and what each may use lives in one place, the
GAME_LIBRARIES list of game/CMakeLists.txt:

    set(GAME_LIBRARIES
      "core: engine sdk"
      "ui: engine core"
      ...
    )

A row "name: a b c" makes game/<name>/ a library that may include its own
headers and those of a, b and c. A name is another game library (game/<name>/)
or one of the top-level modules engine and sdk. Anything else an #include
"x/..." names inside the repository (app/, tools/, tests/, a game folder that is
not in the table) is a break of the rules. Every file of a folder in the table
is read; files of game/ outside any listed folder are reported too, so the
table cannot be sidestepped by a new folder, nor by a relative include.

Usage: check_layers.py [REPO]   (exit 0 when clean, 1 with one line per break,
2 when the table cannot be read)
"""
import re
import sys
from pathlib import Path

TOP_LEVEL = {"engine", "sdk", "game", "app", "tools", "tests", "bench"}
ROW = re.compile(r'^\s*"([A-Za-z_][\w]*)\s*:\s*([\w\s]*)"\s*$')
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c", ".inl"}


def read_table(cmake_file: Path):
    """Returns {name: set(deps)} in table order, or raises ValueError."""
    text = cmake_file.read_text(encoding="utf-8")
    start = re.search(r"set\(\s*GAME_LIBRARIES\b", text)
    if not start:
        raise ValueError(f"{cmake_file}: no GAME_LIBRARIES table")
    table = {}
    for line in text[start.end():].splitlines():
        stripped = line.strip()
        if stripped.startswith(")"):
            return table
        if not stripped or stripped.startswith("#"):
            continue
        m = ROW.match(line)
        if not m:
            raise ValueError(f"{cmake_file}: cannot read table row {stripped!r}")
        name, deps = m.group(1), set(m.group(2).split())
        for dep in deps:
            if dep not in table and dep not in ("engine", "sdk"):
                # Rows come lowest first, so a library can only use one above it
                # in the table: that keeps the graph free of cycles.
                raise ValueError(
                    f"{cmake_file}: '{name}' uses '{dep}', which is not a library listed before it")
        if name in table:
            raise ValueError(f"{cmake_file}: '{name}' has two rows")
        table[name] = deps
    raise ValueError(f"{cmake_file}: GAME_LIBRARIES table is not closed")


def resolve(repo: Path, including: Path, written: str) -> str:
    """The included file as a path from the repository's root: a name found
    beside the including file ("Worm.h", "../ui/Panel.h") is read from there,
    so a relative include cannot step around the table."""
    beside = (including.parent / written).resolve()
    root = repo.resolve()
    if beside.is_file() and root in beside.parents:
        return beside.relative_to(root).as_posix()
    return written


def check(repo: Path):
    table = read_table(repo / "game" / "CMakeLists.txt")
    problems = []
    game = repo / "game"
    for path in sorted(game.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        rel = path.relative_to(repo)
        folder = rel.parts[1] if len(rel.parts) > 2 else None
        if folder not in table:
            problems.append(f"{rel}: the folder game/{folder or ''} is not a library of "
                            f"game/CMakeLists.txt's GAME_LIBRARIES")
            continue
        allowed = table[folder] | {folder}
        for lineno, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
            m = INCLUDE.match(line)
            if not m:
                continue
            written = m.group(1) or m.group(2)
            target = resolve(repo, path, written).split("/")
            if len(target) < 2 or target[0] not in TOP_LEVEL:
                continue  # a system or third-party header
            if target[0] == "game":
                used = target[1]
            elif target[0] in ("engine", "sdk"):
                used = target[0]
            else:
                problems.append(f"{rel}:{lineno}: includes \"{written}\": game code never "
                                f"includes {target[0]}/")
                continue
            if used not in allowed:
                what = f"game/{used}" if target[0] == "game" else used
                problems.append(f"{rel}:{lineno}: includes \"{written}\": game/{folder} may "
                                f"not use {what} (it may use: {', '.join(sorted(allowed))})")
    return problems


def main(argv):
    repo = Path(argv[1] if len(argv) > 1 else Path(__file__).resolve().parents[2])
    try:
        problems = check(repo)
    except (ValueError, OSError, UnicodeDecodeError) as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} break(s) of the table in game/CMakeLists.txt",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
