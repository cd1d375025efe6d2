#!/usr/bin/env python3
"""Draws the application icon at the sizes of the freedesktop icon theme, for the Linux
package's menu entry: the same drawing as velmora.png, drawn at each size rather than scaled,
so the small ones keep sharp edges. The Windows icon holds the sizes Windows asks for (the
title bar, the taskbar, Explorer's views), each stored as PNG.

    python3 make_icons.py

writes ../linux/icons/velmora-N.png for each size N and ../windows/velmora.ico.
"""

import os
import struct

from make_pictures import HERE, icon, write_png

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
WINDOWS_SIZES = (16, 24, 32, 48, 64, 256)


def write_ico(path, pngs):
    """An icon file: a directory of (size, PNG bytes) entries, then the PNGs; 0 stands for 256."""
    head = struct.pack('<HHH', 0, 1, len(pngs))
    offset = len(head) + 16 * len(pngs)
    entries = b''
    for size, data in pngs:
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, 'wb') as f:
        f.write(head + entries + b''.join(data for _, data in pngs))


def main():
    out = os.path.join(HERE, '..', 'linux', 'icons')
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        c = icon(size)
        write_png(os.path.join(out, 'velmora-%d.png' % size), c.w, c.h, c.rows_rgba(), rgba=True)
    windows = os.path.join(HERE, '..', 'windows')
    os.makedirs(windows, exist_ok=True)
    pngs = []
    for size in WINDOWS_SIZES:
        with open(os.path.join(out, 'velmora-%d.png' % size), 'rb') as f:
            pngs.append((size, f.read()))
    write_ico(os.path.join(windows, 'velmora.ico'), pngs)


if __name__ == '__main__':
    main()
