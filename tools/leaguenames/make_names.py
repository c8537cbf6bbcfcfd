#!/usr/bin/env python3
"""Writes assets/leagues/names.json: the league's 407 bot handles.

Run once; the output is committed. Seeded, so a rerun gives the same list.
Handles are 3 to 12 letters or digits, all distinct.
"""
import json
import random
import sys
from pathlib import Path

COUNT = 407
SEED = 20261229

START = ["Ba", "Bo", "Ca", "Da", "Di", "Fe", "Fi", "Ga", "Go", "Ha", "Ji", "Ka", "Ki", "Lu", "Ma",
         "Mi", "No", "Pa", "Pi", "Ro", "Ru", "Sa", "Si", "Ta", "To", "Va", "Wi", "Ze", "Zu"]
MIDDLE = ["", "", "b", "d", "l", "m", "n", "r", "s", "t", "v", "z"]
END = ["a", "o", "i", "y", "ix", "ox", "us", "er", "en", "ly", "zo", "ka", "mo", "ro", "ta"]
WORDS = ["Wiggle", "Noodle", "Sprout", "Pebble", "Comet", "Pixel", "Maple", "Clover", "Dusk",
         "Ember", "Frost", "Moss", "Rusty", "Sunny", "Twig", "Bean", "Mochi", "Taco", "Ziggy"]


def handle(rng):
    form = rng.random()
    if form < 0.55:
        name = rng.choice(START) + rng.choice(MIDDLE) + rng.choice(END)
    elif form < 0.8:
        name = rng.choice(WORDS) + str(rng.randint(1, 999))
    else:
        name = rng.choice(START) + rng.choice(END) + rng.choice(WORDS)
    return name[:12]


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else \
        Path(__file__).resolve().parents[2] / "assets" / "leagues" / "names.json"
    rng = random.Random(SEED)
    names, seen = [], set()
    while len(names) < COUNT:
        n = handle(rng)
        if len(n) >= 3 and n.isalnum() and n not in seen:
            seen.add(n)
            names.append(n)
    out.write_text(json.dumps({"format": 1, "names": names}, indent=0) + "\n")


if __name__ == "__main__":
    main()
