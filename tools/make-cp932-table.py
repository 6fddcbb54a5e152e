#!/usr/bin/env python3
"""Writes kit/platform/Cp932Table.inc (for CodePagesTable.cpp): code page 932 as the C library of Linux (glibc's iconv)
converts it, for a platform without that converter (the browser), so that archive names come
out the same on both.

    tools/make-cp932-table.py > kit/platform/Cp932Table.inc

Two tables of {code, Unicode} pairs: every code that decodes, sorted by code (a double-byte code
as lead << 8 | trail), and every character that encodes, sorted by character. They differ where
several codes decode to one character (the converter encodes it to one of them) and where a
character encodes without any code decoding to it (U+00A5 to 0x5C, for example)."""
import ctypes
import ctypes.util

libc = ctypes.CDLL(ctypes.util.find_library('c'))
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)] * 2
FAILED = ctypes.c_size_t(-1).value


def convert(cd, data):
    source = ctypes.create_string_buffer(data, len(data))
    target = ctypes.create_string_buffer(16)
    in_at, in_left = ctypes.c_char_p(ctypes.addressof(source)), ctypes.c_size_t(len(data))
    out_at, out_left = ctypes.c_char_p(ctypes.addressof(target)), ctypes.c_size_t(16)
    libc.iconv(cd, None, None, None, None)
    if libc.iconv(cd, ctypes.byref(in_at), ctypes.byref(in_left), ctypes.byref(out_at), ctypes.byref(out_left)) == FAILED:
        return None
    return None if in_left.value else target.raw[:16 - out_left.value]


def main():
    decoder = libc.iconv_open(b'UTF-32LE', b'CP932')
    encoder = libc.iconv_open(b'CP932', b'UTF-32LE')
    codes = list(range(0x80, 0x100))
    for lead in list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD)):
        codes += [lead << 8 | trail for trail in list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))]
    decoded = []
    for code in codes:
        text = convert(decoder, code.to_bytes(2 if code > 0xFF else 1, 'big'))
        if text and len(text) == 4:
            decoded.append((code, int.from_bytes(text, 'little')))
    encoded = []
    for char in range(0x80, 0x10000):
        if 0xD800 <= char < 0xE000:
            continue
        code = convert(encoder, char.to_bytes(4, 'little'))
        if code:
            encoded.append((char, int.from_bytes(code, 'big')))
    print('// Made by tools/make-cp932-table.py from glibc\'s CP932 converter; do not edit.')
    for name, pairs in (('Cp932Decoded', decoded), ('Cp932Encoded', encoded)):
        print('constexpr CodePair %s[] = {' % name)
        for at in range(0, len(pairs), 8):
            print('    ' + ' '.join('{0x%04X, 0x%04X},' % pair for pair in pairs[at:at + 8]))
        print('};')


main()
