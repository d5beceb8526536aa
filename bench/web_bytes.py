#!/usr/bin/env python3
"""Bytes the web front end sends per frame for the Sevra game, read from headless Chromium's own
record of the WebSocket messages it received. Run from the build folder after building sevra:
    /usr/bin/python3 ../bench/web_bytes.py
"""
import base64
import json
import os
import subprocess
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

FRAME_SECONDS = 0.033
env = dict(os.environ, ORVIK_DISPLAY="web", ORVIK_WEB="127.0.0.1:0", ORVIK_LOG="/tmp/web-bytes.log")
game = subprocess.Popen(["../bin/sevra"], cwd="run", env=env, stdout=subprocess.PIPE, text=True)
address = game.stdout.readline().split()[-1]
time.sleep(3)  # the game loads its sprites and sounds before its loop starts serving
options = webdriver.ChromeOptions()
for argument in ["--headless=new", "--no-sandbox", "--window-size=1200,760"]:
    options.add_argument(argument)
options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
page = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


requests = {}


def received():
    """(time, kind, bytes) of every binary message received since the last call."""
    out = []
    for entry in page.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            requests.setdefault(message["params"]["request"]["url"].split("/")[-1] or "/", message["params"]["timestamp"])
        if message["method"] == "Network.loadingFinished" or message["method"] == "Network.webSocketCreated":
            pass
        if message["method"] == "Network.webSocketFrameReceived":
            data = base64.b64decode(message["params"]["response"]["payloadData"])
            out.append((message["params"]["timestamp"], data[1], len(data)))
    return out


def rows():
    return page.execute_script("return document.getElementById('cells').textContent").split("\n")


def click(text, offset):
    for row, line in enumerate(rows()):
        column = line.find(text)
        if column >= 0:
            canvas = page.find_element("id", "grid")
            w, h = canvas.size["width"], canvas.size["height"]
            ActionChains(page).move_to_element_with_offset(
                canvas, (column + offset + 0.5) * w / 80 - w / 2, (row + 0.5) * h / 24 - h / 2).click().perform()
            return


def report(name, messages, seconds):
    total = sum(size for _, kind, size in messages if kind in (1, 2))
    frames = seconds / FRAME_SECONDS
    print("%-34s %3d messages %8d bytes in %.1f s: %7.1f bytes per frame" % (name, len(messages), total, seconds, total / frames))


start = time.monotonic()
page.get(address)
while not "".join(rows()).strip() and time.monotonic() - start < 10:
    time.sleep(0.005)
print("first frame on the page %.0f ms after asking for it" % ((time.monotonic() - start) * 1000))
time.sleep(2)
first = received()
grid = [m for m in first if m[1] == 1]
document = min(requests.values())
print("from the page's request: " + ", ".join("%s %.0f ms" % (name.split("#")[0] or "/", (at - document) * 1000)
                                               for name, at in sorted(requests.items(), key=lambda r: r[1])) +
      ", the whole grid %.0f ms" % ((grid[0][0] - document) * 1000))
print("first message: whole grid of %d bytes" % grid[0][2])
time.sleep(5)
report("title, still for 5 s", received(), 5)
ActionChains(page).send_keys("p").perform()
time.sleep(1.5)
change = [m for m in received() if m[1] in (1, 2)]
print("title to the first page of moves: %s bytes" % [m[2] for m in change])
ActionChains(page).send_keys("c").perform()
time.sleep(1)
ActionChains(page).send_keys("p").perform()
time.sleep(3)
received()
click("Caliburn", 2)
time.sleep(0.5)
click("End Turn", 4)
time.sleep(4)
report("a battle turn (4 s from End Turn)", received(), 4.5)
page.quit()
game.terminate()
game.wait()
