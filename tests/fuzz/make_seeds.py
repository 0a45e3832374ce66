#!/usr/bin/env python3
"""Writes the seeds of tests/fuzz/corpus/ that are too large or too regular to write by hand:
200,000 levels of nesting, entity bombs, oversized attributes, pictures that claim 100,000 x
100,000 pixels, the shipped content files, the hostile links. The output is the same on every run;
run it again after changing it and commit what it writes. Hand-written seeds sit beside these.
"""

import os
import shutil
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DEPTH = 200_000
MIB = 1 << 20


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


COMMON_HEAD = ('<GameData><PopUpLvls RateInLvls="3_8" ShareInLvls="5"/>'
               '<Coins RateCoins="50" ShareCoins="40"/>'
               '<AdType RotationType="2_3_1" RotationRewardType="3_1"/>')
COMMON_TAIL = ('<Addelay lcaddelay="1.5" lfaddelay="2.5" prelfdelay="3.5" upldelay="0.5" Addelay="60"/>'
               '<shareLink urlFB="https://share.example/x"/><AdIn pages="1_2_3_4_5_6"/></GameData>')
LAUGHS = ('<!DOCTYPE {root} [<!ENTITY lol "lol">'
          + "".join('<!ENTITY lol{n} "{refs}">'.format(n=n, refs=("&lol{};".format(n - 1) if n > 1 else "&lol;") * 10)
                    for n in range(1, 10))
          + ']>')


def remote_config():
    t = "remote_config_fuzz"
    nested = "<a>" * DEPTH + "</a>" * DEPTH
    write(t, "nesting_200000.xml", COMMON_HEAD + nested + COMMON_TAIL)
    write(t, "nesting_200000_unclosed.xml",
          '<games><common mimg="" linkto="https://c.example" MgLink="https://m.example" exitLink="https://e.example">'
          + "<a>" * DEPTH)
    write(t, "billion_laughs.xml",
          LAUGHS.format(root="GameData") + COMMON_HEAD
          + '<Desc RateDesc="&lol9;" ShareDesc="&lol9;&lol9;"/>' + COMMON_TAIL)
    write(t, "billion_laughs_games.xml",
          LAUGHS.format(root="games")
          + '<games><common mimg="&lol9;" linkto="&lol9;" MgLink="&lol8;" exitLink="&lol7;"/></games>')
    write(t, "external_entity.xml",
          '<!DOCTYPE GameData [<!ENTITY xxe SYSTEM "file:///etc/passwd"><!ENTITY % p SYSTEM "http://127.0.0.1:1/x.dtd"> %p;]>'
          + COMMON_HEAD + '<Desc RateDesc="&xxe;" ShareDesc="&#x26;xxe;"/>' + COMMON_TAIL)
    write(t, "oversized_attribute.xml",
          COMMON_HEAD + '<Desc RateDesc="' + "x" * MIB + '" ShareDesc="s"/>' + COMMON_TAIL)
    write(t, "oversized_attribute_name.xml",
          COMMON_HEAD + '<Desc ' + "R" * MIB + '="r" RateDesc="r" ShareDesc="s"/>' + COMMON_TAIL)
    write(t, "many_attributes.xml",
          COMMON_HEAD + '<Desc RateDesc="r" ShareDesc="s"/>' + COMMON_TAIL[:-len("</GameData>")]
          + '<moregames ' + " ".join('mgImgLink{0}="p{0}.png" mgLinkto{0}="https://g{0}.example"'.format(n)
                                     for n in range(1, 10_001)) + '/></GameData>')


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def pictures():
    t = "picture_fuzz"
    side = 100_000
    ihdr = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    # A few rows' worth of data: enough for a decoder that trusts the header to start allocating.
    idat = zlib.compress(b"\0" * (4 * 1024 * 16), 9)
    write(t, "huge_100000x100000.png",
          b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) + chunk(b"IEND", b""))
    # The same picture cut off inside its data, with no end.
    write(t, "huge_truncated.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat)[:40])
    # 65,535 x 65,535 is the most GIF, JPEG and TGA can say.
    write(t, "huge_65535.gif",
          b"GIF89a" + struct.pack("<HH", 0xFFFF, 0xFFFF) + b"\x80\0\0" + b"\0\0\0\xff\xff\xff"
          + b"," + struct.pack("<HHHH", 0, 0, 0xFFFF, 0xFFFF) + b"\0" + b"\x02\x02\x44\x01\0;")
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 17, 8, 0xFFFF, 0xFFFF, 3) + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00"
    write(t, "huge_65535.jpg", b"\xff\xd8" + sof + b"\xff\xd9")
    write(t, "huge_65535.tga", struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 32, 8)
          + b"\0" * 64)
    write(t, "huge_100000x100000.bmp",
          b"BM" + struct.pack("<IHHI", 54 + 16, 0, 0, 54)
          + struct.pack("<IiiHHIIiiII", 40, side, side, 1, 32, 0, 16, 2835, 2835, 0, 0) + b"\0" * 16)


def content():
    t = "content_fuzz"
    os.makedirs(os.path.join(HERE, "corpus", t), exist_ok=True)
    for name in ("bikes.json", "levels.json", "tracks.json", "economy.json", "services.json"):
        shutil.copyfile(os.path.join(ROOT, "content", name), os.path.join(HERE, "corpus", t, "shipped_" + name))
    write(t, "nesting_200000.json", "[" * DEPTH + "]" * DEPTH)
    write(t, "nesting_200000_objects.json", '{"a":' * DEPTH + "1" + "}" * DEPTH)
    write(t, "out_of_range_101.json", '{"CarPrices":[' + ",".join(["1e999"] * 101) + "]}")
    write(t, "oversized_string.json", '{"players":[{"name":"' + "n" * (MIB // 2) + '"}],"quickRace":"' + "q" * (MIB // 2) + '"}')


HOSTILE_LINKS = [
    "file:///etc/passwd",
    "intent://scan/#Intent;scheme=zxing;package=com.evil;end",
    "javascript:alert(document.cookie)",
    "https://x.example/$(reboot)",
    "https://x.example/`id`",
    "https://x.example/a;rm -rf ~",
    "https://x.example/a|sh",
    "https://x.example/\n--help",
    "-n https://x.example",
    "--version",
    "market://details?id=a\"b",
]
ALLOWED_LINKS = [
    "https://quorvale.example/redline",
    "market://details?id=com.quorvale.nitrocity",
    "http://quorvale.example/exit?from=com.quorvale.redline&x=1",
]


def links():
    t = "link_fuzz"
    for n, link in enumerate(HOSTILE_LINKS, 1):
        write(t, "hostile_{:02d}".format(n), link)
    for n, link in enumerate(ALLOWED_LINKS, 1):
        write(t, "allowed_{:02d}".format(n), link)


if __name__ == "__main__":
    remote_config()
    pictures()
    content()
    links()
