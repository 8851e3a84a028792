#!/usr/bin/env python3
"""One measured run of a game command on the X display in $DISPLAY (started by bench/compare.sh).

Launches the command under GNU time with the frame probe preloaded, watches the screen, and after
--seconds asks it to quit (SIGTERM; killed if it lingers). Prints one JSON line:
  first_picture_ms   launch until the screen first differs from the empty display
  settled_ms         launch until the last change before the picture held still --settle seconds
  peak_rss_mib       the process's peak resident memory
  cpu_percent        share of one core from --warmup seconds after launch to the end
  frame_median_us, frame_p95_us   main-thread CPU time per presented frame (probe)
"""
import argparse
import ctypes
import ctypes.util
import json
import os
import signal
import subprocess
import tempfile
import time
import zlib


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Checksums of the root window's pixels."""

    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the X display")
        self.root = self.x.XDefaultRootWindow(self.display)
        self.x.XDisplayWidth.argtypes = self.x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.size = (self.x.XDisplayWidth(self.display, 0), self.x.XDisplayHeight(self.display, 0))

    def checksum(self):
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = self.x.XGetImage(self.display, self.root, 0, 0, self.size[0], self.size[1], all_planes, z_pixmap)
        if not image:
            return None
        contents = image.contents
        crc = zlib.crc32(ctypes.string_at(contents.data, contents.bytes_per_line * contents.height))
        self.x.XFree(contents.data)
        self.x.XFree(image)
        return crc


def cpu_seconds(pid):
    """User and system CPU time so far; None once the process is gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except FileNotFoundError:
        return None
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def signal_game(pid, which):
    try:
        os.kill(pid, which)
    except ProcessLookupError:
        pass


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * share))] if ordered else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True, help="frame_probe.so")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--warmup", type=float, default=3)
    parser.add_argument("--settle", type=float, default=1.0)
    parser.add_argument("command", help="run with bash -c")
    args = parser.parse_args()

    screen = Screen()
    empty = screen.checksum()
    work = tempfile.mkdtemp()
    frames_file, time_file = os.path.join(work, "frames"), os.path.join(work, "time")
    env = dict(os.environ, LD_PRELOAD=args.probe, FRAME_PROBE_OUT=frames_file)
    launched = time.monotonic()
    timer = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", time_file, "bash", "-c", "exec " + args.command],
                             env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    first_picture = last_change = None
    previous = empty
    cpu_at_warmup = None
    while time.monotonic() - launched < args.seconds:
        now = time.monotonic() - launched
        if game is None:
            children = subprocess.run(["pgrep", "-P", str(timer.pid)], capture_output=True, text=True).stdout.split()
            game = int(children[0]) if children else None
        if game and cpu_at_warmup is None and now >= args.warmup:
            cpu_at_warmup = (now, cpu_seconds(game))
        picture = screen.checksum()
        if picture != previous:
            if first_picture is None and picture != empty:
                first_picture = now
            if first_picture is not None:
                last_change = now
            previous = picture
        time.sleep(0.005)
    end = time.monotonic() - launched
    cpu_percent = None
    cpu_at_end = cpu_seconds(game) if game else None
    if cpu_at_warmup and cpu_at_warmup[1] is not None and cpu_at_end is not None:
        cpu_percent = 100 * (cpu_at_end - cpu_at_warmup[1]) / (end - cpu_at_warmup[0])
    if game:
        signal_game(game, signal.SIGTERM)
    try:
        timer.wait(timeout=5)
    except subprocess.TimeoutExpired:
        if game:
            signal_game(game, signal.SIGKILL)
        timer.wait()
    frames = []
    if os.path.exists(frames_file):
        with open(frames_file) as lines:
            frames = [float(line) for line in lines if line.strip()]
    with open(time_file) as report:
        rss_kib = int(report.read().split()[-1])
    settled = last_change if last_change is not None and end - last_change >= args.settle else None
    print(json.dumps({
        "first_picture_ms": first_picture and round(first_picture * 1000),
        "settled_ms": settled and round(settled * 1000),
        "peak_rss_mib": round(rss_kib / 1024, 1),
        "cpu_percent": cpu_percent and round(cpu_percent, 1),
        "frame_median_us": percentile(frames, 0.5),
        "frame_p95_us": percentile(frames, 0.95),
    }))


if __name__ == "__main__":
    main()
