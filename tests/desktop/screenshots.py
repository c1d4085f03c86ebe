# What the desktop checks read in their screenshots (XWD files of a window).
import struct
import sys

WHITE = (255, 255, 255)


def read_xwd(path):
    """The width, the height and a function giving the (r, g, b) of a pixel."""
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    size, width, height = header[0], header[4], header[5]
    byte_order, bits, line = header[7], header[11], header[12]
    masks, colours = header[14:17], header[19]
    if bits != 32:
        sys.exit(f"unexpected {bits} bits per pixel")
    start = size + colours * 12
    order = "<" if byte_order == 0 else ">"
    shifts = [(m & -m).bit_length() - 1 for m in masks]

    def pixel(x, y):
        (value,) = struct.unpack_from(order + "I", data, start + y * line + x * 4)
        return tuple((value & m) >> s for m, s in zip(masks, shifts))

    return width, height, pixel


def page_rows(width, height, *pixels):
    """The rows of the note's page: the longest run of rows white at its
    right edge in every screenshot, away from the toolbars and the status bar."""
    rows = [y for y in range(height) if all(pixel(width - 30, y) == WHITE for pixel in pixels)]
    runs = []
    for y in rows:
        if runs and runs[-1][-1] == y - 1:
            runs[-1].append(y)
        else:
            runs.append([y])
    return max(runs, key=len) if runs else []
