#!/usr/bin/env python3
"""Writes the small binary seeds of the fuzzers into tests/fuzz/seeds: GIFs that use the
decoder's features (interlace, transparency, local colour tables, several frames), a small
advertisement picture (a PNG just above the advertisements' smallest size in bytes), small
progressive JPEGs with scans past the decoders' bounds (on scans, and on passes over the
picture), a tiny
TrueType font, short WAVE files, a short Ogg Vorbis file (through oggenc, of Debian's
vorbis-tools), small tar and zip archives, and XML nested and attributed just past the XML
readers' bounds. Run it again after changing it; the files are
committed.

    tests/fuzz/makeseeds.py
"""
import io
import os
import random
import struct
import subprocess
import tarfile
import zipfile
import zlib

SEEDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")


def write(target, name, data):
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# --- GIF ---

def lzw(indices, min_code_size):
    """GIF LZW: codes packed from the least significant bit, in sub-blocks."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    bits, nbits, out = 0, 0, bytearray()

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def reset():
        return {(i,): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, size = reset()
    emit(clear, size)
    word = ()
    for index in indices:
        longer = word + (index,)
        if longer in table:
            word = longer
            continue
        emit(table[word], size)
        table[longer] = next_code
        next_code += 1
        if next_code > (1 << size) and size < 12:
            size += 1
        if next_code >= 4095:
            emit(clear, size)
            table, next_code, size = reset()
        word = (index,)
    if word:
        emit(table[word], size)
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    blocks = bytearray([min_code_size])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\0")


def palette(count, seed):
    return b"".join(bytes([(i * 67 + seed) % 256, (i * 131 + 2 * seed) % 256, (i * 29 + 3 * seed) % 256])
                    for i in range(count))


def interlaced_rows(width, height, pixels):
    order = []
    for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)):
        order += range(start, height, step)
    return [p for y in order for p in pixels[y * width:(y + 1) * width]]


def frame(left, top, width, height, colours, seed, interlace=False, local=False, transparent=None,
          delay=0, disposal=0):
    """One image: optional graphic control extension, descriptor, local table, data."""
    out = bytearray()
    if transparent is not None or delay or disposal:
        flags = (disposal << 2) | (1 if transparent is not None else 0)
        out += b"\x21\xF9\x04" + struct.pack("<BHB", flags, delay, transparent or 0) + b"\0"
    table_bits = max(1, (colours - 1).bit_length())
    packed = (0x80 | (table_bits - 1) if local else 0) | (0x40 if interlace else 0)
    out += b"\x2C" + struct.pack("<HHHHB", left, top, width, height, packed)
    if local:
        out += palette(1 << table_bits, seed)
    pixels = [((x + y * 3 + seed) // 2) % colours for y in range(height) for x in range(width)]
    if interlace:
        pixels = interlaced_rows(width, height, pixels)
    out += lzw(pixels, max(2, table_bits))
    return bytes(out)


def gif(width, height, frames, global_colours=None, loop=False):
    out = bytearray(b"GIF89a")
    if global_colours:
        bits = (global_colours - 1).bit_length()
        out += struct.pack("<HHBBB", width, height, 0x80 | 0x70 | (bits - 1), 0, 0) + palette(1 << bits, 5)
    else:
        out += struct.pack("<HHBBB", width, height, 0x70, 0, 0)
    if loop:
        out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    out += b"\x21\xFE\x04goo!\x00"  # a comment
    for f in frames:
        out += f
    return bytes(out + b"\x3B")


def gif_seeds():
    seeds = {
        "interlaced.gif": gif(8, 11, [frame(0, 0, 8, 11, 4, 1, interlace=True)], global_colours=4),
        "transparent.gif": gif(6, 6, [frame(0, 0, 6, 6, 4, 2, transparent=3)], global_colours=4),
        "localtable.gif": gif(7, 5, [frame(0, 0, 7, 5, 16, 3, local=True)]),
        "frames.gif": gif(8, 8, [frame(0, 0, 8, 8, 4, 0, delay=5, disposal=1),
                                 frame(2, 2, 4, 4, 4, 1, delay=5, disposal=2, transparent=0),
                                 frame(1, 3, 6, 3, 8, 2, local=True, delay=5, disposal=3)],
                          global_colours=4, loop=True),
        "mixed.gif": gif(9, 9, [frame(0, 0, 9, 9, 2, 4),
                                frame(3, 1, 5, 8, 32, 5, interlace=True, local=True, transparent=7)],
                         global_colours=2),
    }
    for target in ("fuzz_image_gif", "fuzz_picture"):
        for name, data in seeds.items():
            write(target, name, data)


# --- PNG ---

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, seed):
    """An RGBA PNG of noise, which does not compress."""
    rand = random.Random(seed)
    rows = b"".join(b"\0" + bytes(rand.randrange(256) for _ in range(width * 4)) for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(rows, 9)) +
            png_chunk(b"IEND", b""))


def advertisement_seeds():
    # 32 x 32 pixels in more than 4096 bytes: decoded in a few microseconds, where the demo
    # advertisements take megabytes.
    write("fuzz_online_splashpicture", "small.png", png(32, 32, 7))


# --- JPEG ---

def ac_refinement_data(blocks):
    """End-of-band runs over every block, each the run's four-bit code r and r more bits,
    padded with ones and stuffed."""
    bits, count, out = 0, 0, bytearray()

    def put(value, length):
        nonlocal bits, count
        bits = (bits << length) | value
        count += length
        while count >= 8:
            byte = (bits >> (count - 8)) & 0xFF
            out.append(byte)
            if byte == 0xFF:
                out.append(0)
            count -= 8

    left = blocks
    while left > 0:
        r = 0
        while r < 14 and (2 << r) <= left:
            r += 1
        run = min(left, (2 << r) - 1)
        put(r, 4)
        put(run - (1 << r), r)
        left -= run
    if count:
        put((1 << (8 - count)) - 1, 8 - count)
    return bytes(out)


def progressive_jpeg(side, repeated_scans, kind="dc-refinement"):
    """A greyscale progressive JPEG, all mid-grey: a DC scan of zero differences, then repeated
    scans, each of which a decoder applies to the whole picture: 18-byte DC refinement scans,
    AC refinement scans of end-of-band runs, or the first DC scan again."""
    size = struct.pack(">HH", side, side)
    blocks = ((side + 7) // 8) ** 2
    jpeg = b"\xFF\xD8" + b"\xFF\xDB\x00\x43\x00" + b"\x01" * 64
    jpeg += b"\xFF\xC2\x00\x0B\x08" + size + b"\x01\x01\x11\x00"
    jpeg += b"\xFF\xC4\x00\x14\x00\x01" + b"\x00" * 15 + b"\x00"
    if kind == "ac-refinement":
        # The fifteen end-of-band runs, coded by their index in four bits.
        jpeg += b"\xFF\xC4\x00\x22\x10\x00\x00\x00\x0F" + b"\x00" * 12
        jpeg += bytes(r << 4 for r in range(15))
    first = b"\xFF\xDA\x00\x08\x01\x01\x00\x00\x00\x00" + b"\x00" * ((blocks + 7) // 8)
    jpeg += first
    if kind == "dc-first":
        repeated = first
    elif kind == "ac-refinement":
        repeated = b"\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x10" + ac_refinement_data(blocks)
    else:
        repeated = b"\xFF\xDA\x00\x08\x01\x01\x00\x00\x00\x10" + b"\x00" * 8
    return jpeg + repeated * repeated_scans + b"\xFF\xD9"


def jpeg_seeds():
    # One scan past the bound of 1000, in 18 kB.
    scans = progressive_jpeg(16, 1000)
    # Within that bound, a thousand passes over the picture: a first scan and 999 AC
    # refinements of 2048 x 2048 pixels (27 kB), and 1,000 first DC scans, here of 128 x 128
    # pixels (42 kB; of 2048 x 2048 they take 8 MB).
    refinements = progressive_jpeg(2048, 999, "ac-refinement")
    first_scans = progressive_jpeg(128, 999, "dc-first")
    for target in ("fuzz_image_jpeg", "fuzz_picture", "fuzz_online_splashpicture"):
        write(target, "scans.jpg", scans)
        write(target, "acrefinements.jpg", refinements)
        write(target, "firstscans.jpg", first_scans)


# --- TrueType ---

def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def glyph(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    out = struct.pack(">hhhhh", 1, min(xs), min(ys), max(xs), max(ys))
    out += struct.pack(">HH", len(points) - 1, 0) + bytes([1] * len(points))
    last = 0
    for x in xs:
        out += struct.pack(">h", x - last)
        last = x
    last = 0
    for y in ys:
        out += struct.pack(">h", y - last)
        last = y
    return out + b"\0" * (len(out) % 2)


def font():
    glyphs = [b"", glyph([(50, 0), (50, 700), (550, 700), (550, 0)]),
              glyph([(50, 0), (300, 700), (550, 0)])]
    loca, glyf = [], b""
    for g in glyphs:
        loca.append(len(glyf) // 2)
        glyf += g
    loca.append(len(glyf) // 2)
    first, last = 0x20, 0x7E
    ids = [0 if c == 0x20 else 1 + c % 2 for c in range(first, last + 1)]
    seg = 2
    cmap4 = struct.pack(">HHHHHH", seg * 2, 4, 1, 0, last, 0xFFFF) + b"\0\0"
    cmap4 += struct.pack(">HHhhHH", first, 0xFFFF, 0, 1, 4, 0) + struct.pack(">%dH" % len(ids), *ids)
    cmap4 = struct.pack(">HHH", 4, 6 + len(cmap4), 0) + cmap4
    tables = {
        b"cmap": struct.pack(">HHHHI", 0, 1, 3, 1, 12) + cmap4,
        b"glyf": glyf,
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0x000B, 1000, 0, 0,
                             0, 0, 600, 700, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhh8xhH", 0x10000, 800, -200, 0, 600, 50, 50, 550, 1, 0, 0, 0,
                             len(glyphs)),
        b"hmtx": b"".join(struct.pack(">Hh", 600, 50) for _ in glyphs),
        b"loca": struct.pack(">%dH" % len(loca), *loca),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, len(glyphs), 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"name": struct.pack(">HHH", 0, 0, 6),
        b"post": struct.pack(">IIhhIIIII", 0x30000, 0, -100, 50, 0, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    offset = 12 + 16 * len(tags)
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += tag + struct.pack(">III", checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    power = 1 << (len(tags).bit_length() - 1)
    header = struct.pack(">IHHHH", 0x10000, len(tags), power * 16, power.bit_length() - 1,
                         (len(tags) - power) * 16)
    write("fuzz_truetext", "tiny.ttf", header + directory + body)


# --- WAVE ---

def wave(channels, bits, rate, frames, extra_chunk=False):
    block = channels * bits // 8
    data = bytes((i * 7) % 256 for i in range(frames * block))
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits)
    body = b"WAVE"
    if extra_chunk:
        body += b"LIST" + struct.pack("<I", 5) + b"INFOx\0"
    body += b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def ogg_vorbis(wave_file):
    """The WAVE file as Ogg Vorbis at the lowest quality, with a fixed stream serial."""
    return subprocess.run(["oggenc", "--quiet", "-q", "-1", "--serial", "1", "-o", "-", "-"],
                          input=wave_file, stdout=subprocess.PIPE, check=True).stdout


def sound_seeds():
    # The fuzz_sound target's first byte: even for a sample, odd for music. The Ogg file
    # lasts a tenth of a second.
    for name, data in {"mono8.wav": wave(1, 8, 8000, 40), "stereo16.wav": wave(2, 16, 22050, 20),
                       "list.wav": wave(1, 16, 11025, 16, extra_chunk=True),
                       "tone.ogg": ogg_vorbis(wave(1, 16, 8000, 800))}.items():
        write("fuzz_sound", "sample_" + name, b"\0" + data)
        write("fuzz_sound", "music_" + name, b"\1" + data)


# --- Archives ---

FILES = {"strings.xml": b"<strings><s k=\"a\">A</s></strings>\n",
         "graphics/imagemaps.xml": b"<imagemaps><imagemap name=\"gui\" file=\"gui.png\"/></imagemaps>\n",
         "graphics/deep/note.txt": b"goo\n"}


def tar_archive():
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w", format=tarfile.USTAR_FORMAT) as archive:
        for folder in ("graphics", "graphics/deep"):
            info = tarfile.TarInfo(folder)
            info.type, info.mode, info.mtime = tarfile.DIRTYPE, 0o755, 0
            archive.addfile(info)
        for name, data in FILES.items():
            info = tarfile.TarInfo(name)
            info.size, info.mode, info.mtime = len(data), 0o644, 0
            archive.addfile(info, io.BytesIO(data))
    # Without the padding to a whole record: the two zero blocks that end it are enough.
    data = out.getvalue().rstrip(b"\0")
    return data + b"\0" * (-len(data) % 512 + 1024)


def zip_archive():
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        archive.writestr(zipfile.ZipInfo("graphics/", (1980, 1, 1, 0, 0, 0)), b"")
        for i, (name, data) in enumerate(FILES.items()):
            info = zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED if i % 2 else zipfile.ZIP_STORED
            archive.writestr(info, data)
    return out.getvalue()


def archive_seeds():
    tar, zipped = tar_archive(), zip_archive()
    write("fuzz_archive_tar", "small.tar", tar)
    write("fuzz_archive_zip", "small.zip", zipped)
    write("fuzz_resource", "small.tar", tar)
    write("fuzz_resource", "small.zip", zipped)


# --- XML of the shapes that break parsers ---

def xml_shape_seeds():
    """Nesting and attributes just past the XML readers' bounds (256 of each), whole and never
    closed, and the same nesting where TinyXML reads it as text (a comment) or as elements (a
    comment start hidden in a UTF-8 character), under the root each target reads."""
    deep = b"<a>" * 300 + b"</a>" * 300
    attributes = b"".join(b' a%d="%d"' % (i, i) for i in range(300))
    shapes = {
        "deep.xml": lambda root: b"<%s>%s</%s>" % (root, deep, root),
        "deepopen.xml": lambda root: b"<%s>" % root + b"<a>" * 300,
        "deepcomment.xml": lambda root: b"<%s><!--%s--></%s>" % (root, deep, root),
        "deeputf8.xml": lambda root: b"\xef\xbb\xbf<%s>\xf0xx<!-- %s --></%s>" % (root, deep, root),
        "attributes.xml": lambda root: b"<%s><e%s/></%s>" % (root, attributes, root),
        "rootattributes.xml": lambda root: b"<%s%s/>" % (root, attributes),
    }
    # Target, root element, and what comes before the text (the list's history, none).
    targets = [
        ("fuzz_gui_xml", b"r", b""),
        ("fuzz_settings_options", b"options", b""),
        ("fuzz_online_levelscores", b"highscores", b""),
        ("fuzz_online_splashlist", b"splashes", b"\0"),
        ("fuzz_online_splashhistory", b"splashesshown", b""),
    ]
    for target, root, before in targets:
        for name, shape in shapes.items():
            write(target, name, before + shape(root))


if __name__ == "__main__":
    gif_seeds()
    advertisement_seeds()
    jpeg_seeds()
    font()
    sound_seeds()
    archive_seeds()
    xml_shape_seeds()
