#!/usr/bin/env python3
"""A reader of protected notes files written from docs/protected-file-format.md
alone, on PyNaCl (libsodium's Python bindings) and hashlib: it checks that
corvanta-cli protect seals a notes file so that another implementation opens
it to the same bytes, and tells a wrong password by the key check value.

Usage: protected_reader.py CORVANTA_CLI WORK_FOLDER
"""
import hashlib
import os
import struct
import subprocess
import sys
import unicodedata

import nacl.bindings as sodium

HEADER_SIZE = 119
SIGNATURE = b"KeluCorvantaLock"
OVERHEAD = 17


class Refused(Exception):
    pass


def derive_key(password, ops, memory, salt):
    secret = unicodedata.normalize("NFC", password).encode("utf-8")
    return sodium.crypto_pwhash_alg(32, secret, salt, ops, memory, sodium.crypto_pwhash_ALG_ARGON2ID13)


def read_protected(data, password):
    if len(data) < HEADER_SIZE or data[:16] != SIGNATURE:
        raise Refused("not a protected notes file")
    header = data[:HEADER_SIZE]
    version, header_size, ops, memory, chunk, payload = struct.unpack_from("<HHIQIq", header, 16)
    if version != 1 or header_size != HEADER_SIZE:
        raise Refused("unknown version")
    if header[44] != 16 or header[61] != 32 or header[94] != 24:
        raise Refused("bad sizes")
    salt, check, stream = header[45:61], header[62:94], header[95:119]
    chunks = max(1, -(-payload // chunk))
    if len(data) != HEADER_SIZE + payload + OVERHEAD * chunks:
        raise Refused("wrong length")
    key = derive_key(password, ops, memory, salt)
    if hashlib.blake2b(b"Corvanta key check", digest_size=32, key=key).digest() != check:
        raise Refused("wrong password")
    state = sodium.crypto_secretstream_xchacha20poly1305_state()
    sodium.crypto_secretstream_xchacha20poly1305_init_pull(state, stream, key)
    plain = bytearray()
    offset = HEADER_SIZE
    for index in range(chunks):
        size = min(chunk, payload - len(plain)) + OVERHEAD
        ad = header if index == 0 else None
        message, tag = sodium.crypto_secretstream_xchacha20poly1305_pull(state, data[offset:offset + size], ad)
        final = index == chunks - 1
        if tag != (sodium.crypto_secretstream_xchacha20poly1305_TAG_FINAL if final else
                   sodium.crypto_secretstream_xchacha20poly1305_TAG_MESSAGE):
            raise Refused("damaged at byte %d" % offset)
        plain += message
        offset += size
    return bytes(plain)


def plain_notes_file(entries, body_size):
    """A notes file of note pages at the top level: header, focus index, then
    each entry's 124-byte record (all zero but the kind and the name), body
    length and body. Large enough for several chunks."""
    data = bytearray(b"Kelu - Corvanta v1.0 - " + struct.pack("<i", -1))
    for n in range(entries):
        record = bytearray(124)
        name = b"Note %d" % n
        record[0] = len(name)
        record[1:1 + len(name)] = name
        body = bytes((n + i) % 251 for i in range(body_size))
        data += record + struct.pack("<i", len(body)) + body
    return bytes(data)


def main():
    cli, work = sys.argv[1:3]
    os.makedirs(work, exist_ok=True)
    plain_path = os.path.join(work, "plain.qvn")
    with open(plain_path, "wb") as f:
        f.write(plain_notes_file(60, 3000))
    password = "pässwörd ✓ 密码 cafe\u0301"
    sealed_path = os.path.join(work, "sealed.qvn")
    env = dict(os.environ)
    env.pop("CORVANTA_TEST_KEY_COST", None)  # the real cost, once
    subprocess.run([cli, "protect", plain_path, sealed_path, "--password-stdin"],
                   input=(password + "\n").encode("utf-8"), env=env, check=True)
    with open(plain_path, "rb") as f:
        plain = f.read()
    with open(sealed_path, "rb") as f:
        sealed = f.read()
    opened = read_protected(sealed, password)
    if opened != plain:
        print("the payload differs from the plain notes file", file=sys.stderr)
        return 1
    # The composed spelling of the same password opens it too.
    if read_protected(sealed, unicodedata.normalize("NFC", password)) != plain:
        return 1
    try:
        read_protected(sealed, password + "x")
        print("a wrong password opened the file", file=sys.stderr)
        return 1
    except Refused as refused:
        if str(refused) != "wrong password":
            print("a wrong password was taken for: %s" % refused, file=sys.stderr)
            return 1
    print("read %d plain bytes from %d sealed bytes" % (len(opened), len(sealed)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
