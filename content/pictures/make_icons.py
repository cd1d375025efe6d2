#!/usr/bin/env python3
"""Draws the application icon at the sizes of the freedesktop icon theme, for the Linux
package's menu entry: the same drawing as velmora.png, drawn at each size rather than scaled,
so the small ones keep sharp edges.

    python3 make_icons.py

writes ../linux/icons/velmora-N.png for each size N.
"""

import os

from make_pictures import HERE, icon, write_png

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def main():
    out = os.path.join(HERE, '..', 'linux', 'icons')
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        c = icon(size)
        write_png(os.path.join(out, 'velmora-%d.png' % size), c.w, c.h, c.rows_rgba(), rgba=True)


if __name__ == '__main__':
    main()
