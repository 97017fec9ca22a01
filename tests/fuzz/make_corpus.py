#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed inputs of the fuzz targets into corpus/<target>/.

Each seed is a small request in the target's input layout (described at the
top of its source), most of them made to hit an edge of the code under test.
Run it again after changing a layout; the fuzzers themselves find the rest.
"""
import math
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def tone(hertz, amplitude=100):
    """One period of a tone at 11025 samples per second, as ring bytes."""
    period = round(11025 / hertz)
    return bytes(127 + round(amplitude * math.sin(2 * math.pi * i / period)) for i in range(period))


# frame_analysis_fuzzer: u32 byte count, u32 read position, u32 frame size,
# i32 blocks, i32 string, u8 automatic string, 6 x i8 deviations, u8 flags,
# u16 spike position, u8 spike value, ring bytes.
def analysis(count, read, frame, blocks, string, ring, auto=0, deviations=(32,) * 6, flags=0, spike=(0xFFFF, 0)):
    return struct.pack("<IIIiiB6bBHB", count, read, frame, blocks, string, auto, *deviations, flags,
                       *spike) + ring


A = "frame_analysis_fuzzer"
write(A, "read-0-count-8192-auto", analysis(8192, 0, 16384, 2, -1, tone(110)))
write(A, "read-5-fast-string-0", analysis(8192, 5, 8192, 1, 0, tone(82)))
write(A, "read-6-string-5", analysis(8192, 6, 16384, 2, 5, tone(330)))
write(A, "read-8187-fast-auto", analysis(8192, 8187, 8192, 1, -1, tone(147)))
write(A, "read-8191-string-0-far-line", analysis(8192, 8191, 16384, 2, 0, tone(400)))
write(A, "read-2-brings-ring-start", analysis(8192, 2, 16384, 2, -1, bytes([0, 255, 3, 250, 7])))
write(A, "count-5-rejected", analysis(5, 0, 16384, 2, -1, tone(196)))
write(A, "count-6-smallest-ring", analysis(6, 5, 16384, 1, 5, bytes([255, 0, 128, 127, 1, 254])))
write(A, "count-8193-rejected", analysis(8193, 0, 16384, 2, -1, tone(247)))
write(A, "read-at-count-rejected", analysis(8192, 8192, 16384, 2, -1, tone(110)))
write(A, "frame-one-short", analysis(8192, 6, 8181, 2, -1, tone(110)))
write(A, "frame-exact", analysis(8192, 6, 8182, 2, -1, tone(110)))
write(A, "blocks-0", analysis(8192, 100, 16384, 0, -1, tone(110)))
write(A, "blocks-3", analysis(8192, 100, 16384, 3, 0, tone(110)))
write(A, "string-minus-2", analysis(8192, 100, 16384, 2, -2, tone(110)))
write(A, "string-6", analysis(8192, 100, 8192, 1, 6, tone(110)))
write(A, "silent-ring-keeps-string", analysis(8192, 4000, 16384, 2, -1, bytes([127]), auto=3))
write(A, "loudest-bytes", analysis(8192, 4000, 16384, 2, 1, bytes([0, 255]), deviations=(-128, 127, 0, 1, -1, 64)))
write(A, "spike-in-end-guard", analysis(8192, 4000, 16384, 2, -1, bytes([127]), spike=(8190, 0)))
write(A, "spike-last-read", analysis(8192, 8191, 16384, 1, -1, bytes([130]), spike=(8190, 255)))
write(A, "ring-null", analysis(8192, 0, 16384, 2, -1, tone(110), flags=1))
write(A, "frame-null", analysis(8192, 0, 16384, 2, -1, tone(110), flags=2))
write(A, "raw-frame", analysis(8192, 0, 16384, 2, 3, struct.pack("<4d", math.nan, math.inf, -1e308, 5e-324), flags=4))

# fft_fuzzer: u8 length mode, i32 length, u8 flags, values.
def fft(mode, length, flags, values):
    return struct.pack("<BiB", mode, length, flags) + values


F = "fft_fuzzer"
pairs = struct.pack("<8h", 256, 0, -512, 77, 3000, -3000, 1, -1)
write(F, "length-1", fft(0, 0, 0, pairs))
write(F, "length-2", fft(1, 0, 0, pairs))
write(F, "length-256", fft(8, 0, 0, pairs))
write(F, "length-8192", fft(13, 0, 0, pairs))
write(F, "length-16384", fft(14, 0, 0, struct.pack("<2h", 32767, -32768)))
write(F, "length-0", fft(128, 0, 0, pairs))
write(F, "length-minus-1", fft(128, -1, 0, pairs))
write(F, "length-most-negative", fft(128, -2**31, 0, pairs))
write(F, "length-3", fft(128, 3, 0, pairs))
write(F, "length-12", fft(128, 12, 0, pairs))
write(F, "length-largest", fft(128, 2**30, 0, pairs))
write(F, "data-null", fft(3, 0, 1, pairs))
write(F, "raw-doubles", fft(4, 0, 2, struct.pack("<4d", math.nan, math.inf, -math.inf, 1e308)))

# capture_ring_fuzzer: u16 ring size, then calls.
START, WRITE, GAP, POSITION, COPY, LOCK, UNLOCK, LOCKED = range(8)


def start(looping):
    return bytes([START, 1 if looping else 0])


def put(data):
    return struct.pack("<BH", WRITE, len(data)) + data


def gap(count):
    return struct.pack("<BI", GAP, count)


def lock(offset, count, given=0b1111, flags=0):
    return struct.pack("<BHHBB", LOCK, offset, count, given, flags)


def unlock(p1=0, n1=0, p2=0, n2=0):
    return bytes([UNLOCK, p1, n1, p2, n2])


def ring(size, *calls):
    return struct.pack("<H", size) + b"".join(calls)


CHECK = bytes([POSITION, COPY, LOCKED])
R = "capture_ring_fuzzer"
write(R, "wrap-around", ring(16, start(True), put(bytes(range(10))), put(bytes(range(20, 30))), CHECK,
                             lock(0, 16), put(bytes(range(40, 45))), CHECK, unlock(), CHECK))
write(R, "second-lock-while-locked", ring(8192, start(True), gap(9000), lock(0, 8192, given=0b0011), CHECK,
                                          lock(0, 8192), CHECK, unlock(0, 0, 1, 1), unlock(), CHECK))
write(R, "stops-at-end-without-looping", ring(100, start(False), put(bytes(range(150))), CHECK,
                                              put(b"ignored"), CHECK, start(False), put(bytes(20)), CHECK))
write(R, "lock-across-the-wrap", ring(8192, start(True), put(bytes(range(256)) * 2), lock(8000, 500), CHECK,
                                      unlock(0, 2, 0, 0), unlock(3, 3, 3, 3), unlock(0, 0, 0, 0), CHECK))
write(R, "lock-bad-arguments", ring(64, start(True), put(b"x" * 70), lock(0xFFFF, 1), lock(0, 0),
                                    lock(0, 65), lock(0, 8, flags=2), lock(0, 8, given=0b0110),
                                    lock(0, 8, given=0b0111), lock(63, 0xFFFF, flags=1), CHECK))
write(R, "one-byte-ring", ring(0, start(True), put(b"abc"), CHECK, gap(5), lock(0, 1), CHECK, unlock(), CHECK))
write(R, "unlock-without-lock", ring(32, unlock(), unlock(1, 1, 1, 1), put(b"not capturing"), CHECK))
