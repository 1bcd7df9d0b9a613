"""An Xvfb server on a free display number, for the scripts that run the real program in a
window without a screen (the end-to-end test, the idle benchmark).

    with VirtualDisplay((1080, 1920)) as display:
        env = dict(os.environ, DISPLAY=display.name)

Raises VirtualDisplayError when Xvfb does not start or does not name its display in time.
"""
import os
import select
import subprocess
import time

START_SECONDS = 10


class VirtualDisplayError(RuntimeError):
    pass


class VirtualDisplay:
    """Xvfb with one screen of `size` pixels at 24 bits, no TCP, kept alive between clients."""

    def __init__(self, size):
        read, write = os.pipe()
        # -displayfd lets the server pick a free number and write it to the pipe once it listens.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size[0]}x{size[1]}x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.time() + START_SECONDS
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.time()
                if left <= 0 or not select.select([read], [], [], left)[0]:
                    break
                chunk = os.read(read, 16)
                if not chunk:
                    break
                number += chunk
        finally:
            os.close(read)
        if not number.strip():
            self.server.kill()
            self.server.wait()
            raise VirtualDisplayError("Xvfb did not start")
        self.name = ":" + number.decode().strip()

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
