# SPDX-License-Identifier: GPL-3.0-or-later
"""A logger's poll of the shared port as CQRLOG 2.5.2 writes it: one connection, the line "fmv"
once a second, and the four lines of its answer (frequency, mode, passband, VFO) read back.

    logger_poll.py PORT POLLS

prints one line a poll as soon as it is answered: how long the answer took in milliseconds, then
its four lines joined by blanks; a poll not answered in full within the second is printed with
what came and ends the run."""
import socket
import sys
import time

port, polls = int(sys.argv[1]), int(sys.argv[2])
with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
    for n in range(polls):
        start = time.monotonic()
        s.sendall(b"fmv\n")
        got = b""
        while got.count(b"\n") < 4 and time.monotonic() - start < 1.0:
            s.settimeout(max(0.01, 1.0 - (time.monotonic() - start)))
            try:
                chunk = s.recv(4096)
            except socket.timeout:
                break
            if not chunk:
                break
            got += chunk
        took_ms = round((time.monotonic() - start) * 1000)
        answer = got.decode("latin-1").rstrip("\n").replace("\n", " ")
        print(f"{took_ms} {answer}", flush=True)
        if got.count(b"\n") != 4:
            sys.exit(1)
        time.sleep(max(0.0, 1.0 - (time.monotonic() - start)))
