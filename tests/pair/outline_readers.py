#!/usr/bin/env python3
"""Reads exported outline files with real readers, for the outline file tests.

dxf FILE: opens the file with ezdxf and prints the errors and fixes its
audit finds ("audit 0 0"), every layer record of the file with its handle
("layer PINION 4"), and per POLYLINE its layer, whether it is closed and
its vertex count ("PINION closed 3450").
arcs FILE: opens the file with ezdxf and prints, per POLYLINE, its layer,
its vertex count and the number of vertices with a bulge, the area of the
path ezdxf makes of it ("PINION 650 650 7762.65"), then for every segment
the point halfway along it as ezdxf reads the bulge ("mid 12.5 40.1").
area PNG: prints the area in pixels covered by a PNG rendered by librsvg,
as the sum of its alpha values over 255 (8-bit RGBA, not interlaced).
"""
import struct
import sys
import zlib


def dxf(path):
    import ezdxf
    doc = ezdxf.readfile(path)
    print("units", doc.header.get("$INSUNITS", 0))
    audit = doc.audit()
    print("audit", len(audit.errors), len(audit.fixes))
    # ezdxf adds the layers "0" and "Defpoints" when a file lacks them.
    for layer in doc.layers:
        if layer.dxf.name not in ("0", "Defpoints"):
            print("layer", layer.dxf.name, layer.dxf.handle)
    for entity in doc.modelspace():
        if entity.dxftype() != "POLYLINE":
            print("other", entity.dxftype())
            continue
        closed = "closed" if entity.is_closed else "open"
        print(entity.dxf.layer, closed, len(entity.vertices))


def arcs(path):
    import math
    import ezdxf
    from ezdxf import path as paths
    from ezdxf.math import bulge_to_arc
    doc = ezdxf.readfile(path)
    for entity in doc.modelspace():
        points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in entity.vertices]
        bulged = sum(1 for p in points if p[2])
        flat = list(paths.make_path(entity).flattening(1e-4))
        area = sum(a.x * b.y - b.x * a.y for a, b in zip(flat, flat[1:] + flat[:1])) / 2
        print(entity.dxf.layer, len(points), bulged, repr(area))
        count = len(points) if entity.is_closed else len(points) - 1
        for i in range(count):
            x0, y0, bulge = points[i]
            x1, y1, _ = points[(i + 1) % len(points)]
            if bulge:
                centre, start, end, radius = bulge_to_arc((x0, y0), (x1, y1), bulge)
                while end < start:
                    end += 2 * math.pi
                middle = (start + end) / 2
                print("mid", repr(centre.x + radius * math.cos(middle)), repr(centre.y + radius * math.sin(middle)))
            else:
                print("mid", repr((x0 + x1) / 2), repr((y0 + y1) / 2))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def area(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour == 6 and interlace == 0, "8-bit RGBA expected"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    previous = bytearray(stride)
    covered = 0
    for row in range(height):
        start = row * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                line[i] = (line[i] + paeth(a, b, c)) & 255
        covered += sum(line[3::4])
        previous = line
    print(covered / 255.0)


if __name__ == "__main__":
    {"dxf": dxf, "arcs": arcs, "area": area}[sys.argv[1]](sys.argv[2])
