#!/usr/bin/env python3
"""Writes a Windows icon file from raw RGBA pictures, each stored at the colour depth given.

    write_ico.py OUT.ico SIZE:BITS:RGBA_FILE ...

Each RGBA_FILE holds SIZE x SIZE pixels of four bytes, top row first (ImageMagick's
"RGBA:" output); BITS is 4 (the 16 colours of the Windows palette), 8 (256 colours) or 32
(true colour with alpha). The images are written in the order given: Windows before XP takes
the first image of a size it can show. Every pixel is either fully transparent or opaque;
the paletted images need every opaque colour to be one of the 16 Windows colours, which
every display since Windows 3.0 shows undithered.

ImageMagick cannot be told the depth of each image of an icon, hence this script.
"""
import struct
import sys

# The 16 colours of the Windows palette, in the order of its system palette.
WINDOWS_COLOURS = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def padded(row: bytes) -> bytes:
    """A bitmap row padded to whole 32-bit words, as DIBs store them."""
    return row + b"\0" * (-len(row) % 4)


def pack_bits(values, bits: int) -> bytes:
    """Packs small values into bytes, the leftmost pixel in the highest bits."""
    per_byte = 8 // bits
    out = bytearray()
    for start in range(0, len(values), per_byte):
        byte = 0
        for i, value in enumerate(values[start:start + per_byte]):
            byte |= value << (8 - bits * (i + 1))
        out.append(byte)
    return bytes(out)


def image(size: int, bits: int, rgba: bytes) -> bytes:
    """One icon image: BITMAPINFOHEADER, palette, colour bits, AND mask, rows bottom up."""
    if len(rgba) != size * size * 4:
        sys.exit(f"write_ico: {size} x {size} pixels need {size * size * 4} bytes, got {len(rgba)}")
    rows = [rgba[y * size * 4:(y + 1) * size * 4] for y in range(size)]
    palette = b""
    colour_rows, mask_rows = [], []
    for row in reversed(rows):
        pixels = [tuple(row[x:x + 4]) for x in range(0, len(row), 4)]
        for r, g, b, a in pixels:
            if a not in (0, 255):
                sys.exit(f"write_ico: a pixel of the {size} x {size} image is half transparent")
        mask_rows.append(padded(pack_bits([1 if p[3] == 0 else 0 for p in pixels], 1)))
        if bits == 32:
            colour_rows.append(b"".join(bytes((b, g, r, a)) for r, g, b, a in pixels))
            continue
        indices = []
        for r, g, b, a in pixels:
            # Transparent pixels are black in the colour bits, as the AND mask expects.
            colour = (r, g, b) if a else (0, 0, 0)
            if colour not in WINDOWS_COLOURS:
                sys.exit(f"write_ico: colour {colour} is not one of the 16 Windows colours")
            indices.append(WINDOWS_COLOURS.index(colour))
        colour_rows.append(padded(pack_bits(indices, bits)))
    if bits != 32:
        entries = WINDOWS_COLOURS + [(0, 0, 0)] * ((1 << bits) - len(WINDOWS_COLOURS))
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in entries)
    colour = b"".join(colour_rows)
    mask = b"".join(mask_rows)
    # The height counts the colour bits and the mask, as icons store it.
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, len(colour) + len(mask),
                         0, 0, 0, 0)
    return header + palette + colour + mask


def main() -> None:
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    images = []
    for entry in sys.argv[2:]:
        size, bits, path = entry.split(":", 2)
        size, bits = int(size), int(bits)
        if bits not in (4, 8, 32) or not 1 <= size <= 255:
            sys.exit(f"write_ico: cannot write {entry}")
        with open(path, "rb") as f:
            images.append((size, bits, image(size, bits, f.read())))

    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        colours = 16 if bits == 4 else 0  # 0: 256 colours or more
        directory += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(directory + b"".join(data for _, _, data in images))


if __name__ == "__main__":
    main()
