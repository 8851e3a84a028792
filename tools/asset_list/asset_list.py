"""Lists every file the game installs from assets/, with the way it was made and its licence:
    python3 tools/asset_list/asset_list.py [SOURCE-ROOT] > ASSETS
The packaging installs the list beside the copyright file. What tools/scenery_art draws is found by
running it into a scratch folder, so the list cannot drift from the generator."""

import hashlib
import os
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
LICENCE = "CC0-1.0"


def shipped(root):
    """Paths under assets/ as installed: test folders and the licence text stay behind."""
    base = os.path.join(root, "assets")
    for folder, subfolders, files in os.walk(base):
        subfolders[:] = sorted(d for d in subfolders if d != "tests")
        for name in sorted(files):
            path = os.path.relpath(os.path.join(folder, name), base)
            if path != "LICENSE":
                yield path


def drawn_by_scenery_art(root):
    sys.path.insert(0, os.path.join(root, "tools", "scenery_art"))
    import backdrops
    import elevator
    import props

    with tempfile.TemporaryDirectory() as scratch:
        # The drawings write into folders they expect to find.
        for folder, _, _ in os.walk(os.path.join(root, "assets")):
            os.makedirs(os.path.join(scratch, os.path.relpath(folder, root)), exist_ok=True)
        for module in (backdrops, props, elevator):
            module.build(scratch)
        base = os.path.join(scratch, "assets")
        return {os.path.relpath(os.path.join(f, n), base) for f, _, names in os.walk(base) for n in names}


def origin(path, generated):
    if path in generated:
        return "drawn by tools/scenery_art"
    if path.startswith("audio/"):
        return "synthesised by tools/sound_generator"
    if path.endswith(".svg"):
        return "drawn by hand in SVG"
    return "written by hand"


def main():
    generated = drawn_by_scenery_art(ROOT)
    print("Cookie Rover: the asset files (installed in share/cookie-rover)")
    print()
    print("Every file is the Cookie Rover developers' own work under %s (see copyright)." % LICENCE)
    print("Columns: file, how it was made, licence, SHA-256 of its content.")
    print()
    for path in shipped(ROOT):
        with open(os.path.join(ROOT, "assets", path), "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        print("%s\t%s\t%s\t%s" % (path, origin(path, generated), LICENCE, digest))


if __name__ == "__main__":
    main()
