#!/usr/bin/env python3
"""Reads exported outline files with real readers, for the outline file tests.

dxf FILE: opens the file with ezdxf and prints, per POLYLINE, its layer,
whether it is closed and its vertex count ("PINION closed 3450").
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
    for entity in doc.modelspace():
        if entity.dxftype() != "POLYLINE":
            print("other", entity.dxftype())
            continue
        closed = "closed" if entity.is_closed else "open"
        print(entity.dxf.layer, closed, len(entity.vertices))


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
    {"dxf": dxf, "area": area}[sys.argv[1]](sys.argv[2])
