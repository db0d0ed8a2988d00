#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Each seed is a small valid input of its target's layout (the leading bytes
that choose codesets, capacities or locales, then the text), so that the
fuzzer starts from the formats the entry points are meant to read. Run it
again after changing a target's input layout; the files are checked in.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")

JP = "日本語のテキスト、ｶﾀｶﾅ"
ZH_S = "中文邮件标题"
ZH_T = "中文郵件標題"
KO = "한국어 메일"


def enc(text, codec):
    return text.encode(codec)


def blob(data, declared=None, crc=None):
    """The compressed blob container: magic, format, length, raw DEFLATE, CRC-32."""
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    stream = c.compress(data) + c.flush()
    length = len(data) if declared is None else declared
    check = zlib.crc32(data) if crc is None else crc
    return b"\x1f\x8c\x02\x00" + struct.pack("<I", length) + stream + struct.pack("<I", check)


# Index of a codeset in each target's table.
CONVERT = [0, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 17, 24, 41, 42, 64, 65, 99]
READER = [0, 3, 4, 5, 9, 10, 13, 41, 42, 65]
MBSTRING = [0, 3, 4, 5, 7, 8, 9, 10, 11, 13, 65]


def cv(codeset):
    return CONVERT.index(codeset)


def rd(codeset):
    return READER.index(codeset)


SEEDS = {
    "legacy_fuzz": {
        "sjis": b"\x05" + enc(JP, "shift_jis"),
        "eucjp": b"\x09" + enc(JP, "euc_jp"),
        "jis": b"\x17" + enc("日本語abc", "iso2022_jp"),
        "big5": b"\x03" + enc(ZH_T, "big5"),
        "euctw": b"\x0b\x8e\xa2\xa1\xa1\xc4\xa1abc",
        "halfwidth": b"\x04\xb1\xb2\xb6\xde\xca\xdf",
    },
    "mbstring_fuzz": {
        "utf8": bytes([MBSTRING.index(65)]) + "aé日e\u0301x,y".encode() + b"\xffe,",
        "sjis": bytes([MBSTRING.index(5)]) + enc("表示ソ", "shift_jis") + b"\xff\\",
        "eucjp": bytes([MBSTRING.index(4)]) + enc(JP, "euc_jp") + b"\xff" + enc("の", "euc_jp"),
        "big5": bytes([MBSTRING.index(9)]) + enc("許功蓋", "big5") + b"\xff\\",
        "euckr": bytes([MBSTRING.index(13)]) + enc(KO, "euc_kr") + b"\xff ",
        "western": b"\x00abc def,ghi\xffd,",
    },
    "print_fuzz": {
        "integers": b"%05d|%-+8.3i|%#x|%'d|%hu|%lld|%p\x05",
        "floats": b"%f %e %g %.3E %-12.4G %'f\x20",
        "strings": b"%5.2c%%%c% 07d%!d\x10",
        "boundaries": "a%\u0301d|\xff%d|é%d".encode("utf-8", "surrogateescape") + b"\x30",
        "numbers": b"-0x1fp3 123e-4 +077\x0a",
    },
    "scan_fuzz": {
        "fields": b"42 hello abcdefg",
        "bases": b"-17 0x1f 017 7 0x1234",
        "reals": b"3.5 1e10 -7 nan",
        "sets": "abc é def ]xyz€% 5".encode(),
    },
    "text_fuzz": {
        "pairs": b"\x00name=value;other=\"quoted;text\";empty=",
        "xml": b"\x01<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>",
        "qp": b"\x02Gr=C3=BC=\nsse=20=3D_x",
        "mime_sjis": b"\x00" + enc("件名：日本語", "shift_jis"),
        "mime_utf8": b"\x03Subject \xc3\xbc\xe6\x97\xa5 text",
        "mime_euckr": b"\x04" + enc(KO, "euc_kr"),
    },
    "zblob_fuzz": {
        "text": blob(b"The quick brown fox jumps over the lazy dog. " * 20),
        "empty": blob(b""),
        "zeros": blob(bytes(5000)),
        "short": blob(b"abc", declared=4),
        "huge_declared": blob(b"ab", declared=0x7FFFFFFF),
        "bad_check": blob(b"abc", crc=1),
        "not_a_blob": b"plain text, no magic",
    },
    "convert_fuzz": {
        "utf8_sjis": bytes([cv(65), cv(5), 7]) + JP.encode(),
        "eucjp_jis": bytes([cv(4), cv(3), 1]) + enc("あ", "euc_jp"),
        "sjis_jis": bytes([cv(5), cv(3), 30]) + enc(JP, "shift_jis"),
        "jis_utf8": bytes([cv(3), cv(65), 11]) + enc("日本語abc", "iso2022_jp"),
        "big5_euctw": bytes([cv(9), cv(10), 9]) + enc(ZH_T, "big5"),
        "gb_utf8": bytes([cv(7), cv(65), 5]) + enc(ZH_S, "gb2312"),
        "utf8_kr": bytes([cv(65), cv(42), 13]) + KO.encode(),
        "utf8_cn": bytes([cv(65), cv(41), 17]) + ZH_S.encode(),
        "cyrillic": bytes([cv(24), cv(17), 3]) + enc("Привет", "cp1251"),
        "utf8_utf16": bytes([cv(65), cv(64), 8]) + "aé€".encode(),
    },
    "reader_fuzz": {
        "utf8_lines": bytes([rd(65) << 4 | rd(65), rd(5), 10]) + "第一行\nsecond line\n".encode(),
        "sjis_lines": bytes([rd(65) << 4 | rd(5), rd(65), 7]) + enc("表示\r\nソフト\n", "shift_jis"),
        "qp": bytes([rd(65) << 4 | rd(65), rd(65), 40]) + b"Gr=C3=BC=\nsse\nabc=3D\n",
        "jis": bytes([rd(5) << 4 | rd(3), rd(4), 20]) + enc("日本語\nabc\n", "iso2022_jp"),
        "kr": bytes([rd(13) << 4 | rd(42), rd(13), 16]) + enc(KO + "\n", "iso2022_kr"),
    },
    "scan_format_fuzz": {
        "basic": b"%d %s %c\x00 12 abc x",
        "sets": b"%[a-z]%n%5c%*[^,],%3s\x00hello wor,xyz",
        "modifiers": b"%lld %hx %lf %p %o %i\x00-9 ff 2.5 0x10 17 0x1f",
        "utf8": "%2[é€]%lc%ls\x00é€€ wide".encode(),
    },
    "number_fuzz": {
        "grouped": b"\x01" + b"1,234,567.5",
        "negative": b"\x02" + b"(1,000)",
        "trailing": b"\x03" + b"$12.50-",
        "fullwidth": b"\x60" + "１２：３４．５".encode(),
        "c": b"\x00" + b".25",
    },
}


def main():
    for target, seeds in SEEDS.items():
        folder = os.path.join(CORPUS, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
