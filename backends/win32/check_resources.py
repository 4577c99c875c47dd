#!/usr/bin/env python3
"""Checks the resources and the header of tagsmith.exe, reading the PE file itself.

    check_resources.py tagsmith.exe resources/tagsmith.ico

- The header carries no time stamp, so that two builds of one commit are the same bytes.
- Every resource is German (language 0x0407), and there is no manifest.
- The program icon's group holds the images of the icon file, in its order, byte for byte.
"""
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24
IDI_TAGSMITH = 1  # resources/resource_ids.h
GERMAN = 0x0407   # LANG_GERMAN, SUBLANG_GERMAN

problems = []


def check(condition: bool, problem: str) -> None:
    if not condition:
        problems.append(problem)


class Pe:
    def __init__(self, data: bytes):
        self.data = data
        if data[:2] != b"MZ":
            sys.exit("check_resources: not an executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            sys.exit("check_resources: no PE header")
        coff = pe + 4
        self.machine, sections, self.timestamp = struct.unpack_from("<HHI", data, coff)
        optional_size = struct.unpack_from("<H", data, coff + 16)[0]
        optional = coff + 20
        if struct.unpack_from("<H", data, optional)[0] != 0x10B:
            sys.exit("check_resources: not a 32-bit PE file")
        # Data directory 2 (resources) of the PE32 optional header.
        self.rsrc_rva = struct.unpack_from("<I", data, optional + 96 + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((rva, max(size, raw_size), raw))

    def at(self, rva: int) -> int:
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        sys.exit(f"check_resources: address {rva:#x} lies in no section")

    def resources(self):
        """Yields (type, id, language, bytes) for every resource, from the three-level tree."""
        base = self.at(self.rsrc_rva)

        def entries(offset: int):
            check(struct.unpack_from("<I", self.data, base + offset + 4)[0] == 0,
                  "a resource directory carries a time stamp")
            named, ids = struct.unpack_from("<HH", self.data, base + offset + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, base + offset + 16 + 8 * i)
                yield name, target

        for kind, types in entries(0):
            for ident, languages in entries(types & 0x7FFFFFFF):
                for language, leaf in entries(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.at(rva)
                    yield kind, ident, language, self.data[start:start + size]


def icon_file_images(ico: bytes):
    count = struct.unpack_from("<H", ico, 4)[0]
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
        images.append((ico[6 + 16 * i:6 + 16 * i + 12], ico[offset:offset + size]))
    return images


def main() -> None:
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        pe = Pe(f.read())
    with open(sys.argv[2], "rb") as f:
        ico = f.read()

    check(pe.machine == 0x14C, f"machine {pe.machine:#x}, not i386")
    check(pe.timestamp == 0, f"the header's time stamp is {pe.timestamp}, not 0")

    resources = list(pe.resources())
    for kind, ident, language, _ in resources:
        check(language == GERMAN, f"resource {ident} of type {kind} has language {language:#06x}")
    check(all(kind != RT_MANIFEST for kind, *_ in resources), "the program carries a manifest")

    icons = {ident: data for kind, ident, _, data in resources if kind == RT_ICON}
    groups = [data for kind, ident, _, data in resources
              if kind == RT_GROUP_ICON and ident == IDI_TAGSMITH]
    check(len(groups) == 1, "no icon group IDI_TAGSMITH")
    if groups:
        group = groups[0]
        count = struct.unpack_from("<H", group, 4)[0]
        images = icon_file_images(ico)
        check(count == len(images), f"the icon group holds {count} images, the icon file "
                                    f"{len(images)}")
        for i, (entry, image) in enumerate(images[:count]):
            # GRPICONDIRENTRY: the icon file's entry up to the image's size, then the id.
            grp = group[6 + 14 * i:6 + 14 * i + 14]
            ident = struct.unpack_from("<H", grp, 12)[0]
            check(grp[:12] == entry, f"icon group entry {i} describes another image")
            check(icons.get(ident) == image, f"icon image {i} differs from the icon file's")

    for problem in problems:
        print(f"{sys.argv[1]}: {problem}", file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"{sys.argv[1]}: {len(resources)} German resources, {len(icons)} icon images, "
          "no time stamp, no manifest")


if __name__ == "__main__":
    main()
