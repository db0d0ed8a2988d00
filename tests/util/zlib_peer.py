#!/usr/bin/env python3
"""Independent reader and writer of mbkit's compressed blobs, on Python's zlib.

  zlib_peer.py unpack BLOB OUT [BLOB OUT]...
      For each pair: checks the header, inflates the raw DEFLATE stream (wbits -15), checks
      the declared length and the CRC-32 trailer with zlib.crc32, and writes
      the data to OUT. Exit status 1 with a reason on stderr when any check
      fails.

  zlib_peer.py pack LEVEL WBITS STRATEGY MEMLEVEL IN OUT [IN OUT]...
      For each pair: writes a blob made here: the 8-byte header, a raw DEFLATE stream made
      with the given parameters (WBITS negative), and the CRC-32 trailer.
"""
import struct
import sys
import zlib


def unpack(blob_path, out_path):
    blob = open(blob_path, "rb").read()
    if len(blob) < 12 or blob[:4] != b"\x1f\x8c\x02\x00":
        return "bad header"
    (declared,) = struct.unpack("<I", blob[4:8])
    d = zlib.decompressobj(-15)
    data = d.decompress(blob[8:])
    if not d.eof:
        return "stream does not end"
    trailer = d.unused_data
    if len(trailer) != 4:
        return "trailer is %d bytes" % len(trailer)
    (check,) = struct.unpack("<I", trailer)
    if check != zlib.crc32(data):
        return "check value %08x, data has %08x" % (check, zlib.crc32(data))
    if declared != len(data):
        return "declared %d, stream holds %d" % (declared, len(data))
    open(out_path, "wb").write(data)
    return None


def pack(in_path, out_path, level, wbits, strategy, memlevel):
    data = open(in_path, "rb").read()
    c = zlib.compressobj(level, zlib.DEFLATED, wbits, memlevel, strategy)
    stream = c.compress(data) + c.flush()
    header = b"\x1f\x8c\x02\x00" + struct.pack("<I", len(data))
    trailer = struct.pack("<I", zlib.crc32(data))
    open(out_path, "wb").write(header + stream + trailer)
    return None


def pairs(args):
    return [(args[i], args[i + 1]) for i in range(0, len(args), 2)]


def main(argv):
    errors = []
    if len(argv) >= 4 and len(argv) % 2 == 0 and argv[1] == "unpack":
        for blob, out in pairs(argv[2:]):
            errors.append((blob, unpack(blob, out)))
    elif len(argv) >= 8 and len(argv) % 2 == 0 and argv[1] == "pack":
        params = [int(a) for a in argv[2:6]]
        for src, out in pairs(argv[6:]):
            errors.append((src, pack(src, out, *params)))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    failed = [(path, e) for path, e in errors if e]
    for path, e in failed:
        print("zlib_peer: %s: %s" % (path, e), file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
