"""ftp_server.py FOLDER: serves the folder on loopback to "reader" with the password "secret", and prints its port.

A file beside NAME makes the server misbehave: with NAME.short it ends NAME halfway and calls that success, with
NAME.stall it falls silent halfway, and with NAME.sizeless it does not understand the question for the size.
"""
import io
import logging
import os
import sys
import threading
from pathlib import Path

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import ThreadedFTPServer


class HalfFile(io.BytesIO):
    def __init__(self, path):
        content = Path(path).read_bytes()
        super().__init__(content[:len(content) // 2])
        self.name = path

    def read(self, size):
        chunk = super().read(size)
        if not chunk and os.path.exists(self.name + ".stall"):
            threading.Event().wait()
        return chunk


class Files(AbstractedFS):
    def open(self, path, mode):
        is_cut = os.path.exists(path + ".short") or os.path.exists(path + ".stall")
        return HalfFile(path) if is_cut else super().open(path, mode)


class Handler(FTPHandler):
    authorizer = DummyAuthorizer()
    abstracted_fs = Files
    use_sendfile = False
    auth_failed_timeout = 0

    def ftp_SIZE(self, path):
        if os.path.exists(path + ".sizeless"):
            self.respond("502 Unknown command.")
        else:
            super().ftp_SIZE(path)


logging.basicConfig(level=logging.CRITICAL)
Handler.authorizer.add_user("reader", "secret", sys.argv[1])
server = ThreadedFTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.address[1], flush=True)
sys.stdin.read()  # ends with the test, however that ends
os._exit(0)
