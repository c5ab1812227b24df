#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The layers are the folders listed, from the bottom up, in HACKING.md between
"<!-- layers" and "<!-- /layers -->". A file may include headers of its own
folder and of folders listed before it. Folders not in the list (tools, bench,
fuzz, tests) stand beside the layers: they may include any layer, and no layer
may include them. A program of its own beside them (uninstall) includes only
headers of its own folder.

Usage: check_layers.py SOURCE_DIR
"""
import os
import re
import sys

# Sources, and the templates of sources the build fills in.
SOURCES = ('.h', '.cpp', '.h.in', '.cpp.in')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
LAYER = re.compile(r'^- `([^`]+)/`')
# Folders beside the layers: they may include any layer.
BESIDE = ('tools', 'bench', 'fuzz', 'tests', 'build', 'uninstall')
# Programs of their own beside the layers that share no code with the others:
# they include headers of their own folder only.
SELF_CONTAINED = ('uninstall',)


def read_layers(root):
    layers = []
    inside = False
    with open(os.path.join(root, 'HACKING.md'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('<!-- layers'):
                inside = True
            elif line.startswith('<!-- /layers'):
                break
            elif inside:
                m = LAYER.match(line)
                if m:
                    layers.append(m.group(1))
    return layers


def foreign_includes(root, own, filenames):
    """The includes of a self-contained folder's files that leave the folder."""
    top = own.split('/')[0]
    faults = []
    for name in sorted(filenames):
        if not name.endswith(SOURCES):
            continue
        path = os.path.join(own, name)
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m and '/' in m.group(1) and m.group(1).split('/')[0] != top:
                    faults.append(f'{path}:{number}: {top}/ shares no code, but includes '
                                  f'"{m.group(1)}"')
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    layers = read_layers(root)
    if not layers:
        print('HACKING.md lists no layers')
        return 1
    rank = {folder: i for i, folder in enumerate(layers)}
    faults = []
    for dirpath, dirnames, filenames in os.walk(root):
        own = os.path.relpath(dirpath, root).replace(os.sep, '/')
        dirnames[:] = [d for d in dirnames if not d.startswith('.') and
                       not (own == '.' and d == 'build')]
        top = own.split('/')[0]
        if top in SELF_CONTAINED:
            faults.extend(foreign_includes(root, own, filenames))
            continue
        if top in BESIDE:
            continue
        for name in sorted(filenames):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(own, name)
            if own not in rank:
                faults.append(f'{path}: {own}/ is neither a layer nor beside them')
                continue
            with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or '/' not in m.group(1):
                        continue  # its own folder, or a generated file
                    folder = m.group(1).rsplit('/', 1)[0]
                    if folder == own:
                        continue
                    if folder not in rank:
                        faults.append(f'{path}:{number}: {own}/ includes "{m.group(1)}", '
                                      f'which is in no layer')
                    elif rank[folder] > rank[own]:
                        faults.append(f'{path}:{number}: {own}/ includes "{m.group(1)}" of '
                                      f'{folder}/, a layer above it')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
