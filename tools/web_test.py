#!/usr/bin/python3
"""The browser build in a real headless Chromium, driven through the DevTools protocol.

  web_test.py check URL OUTDIR      the test: first frame, a race by touch, coins kept on reload
  web_test.py figures URL OUTDIR    start-up and race frame figures at 1280x720 and 720x1280

The page is played as a player would: every tap is a touch event at a button's place on the
screen (the page's probe says where a button is and what the game shows; it changes nothing).
Exit 0 when every check passed; each check prints one line.
"""
import base64
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # python3-websocket
from PIL import Image  # python3-pil

# The flags this machine's closed network needs, WebGL on the software renderer, and no sandbox
# only for root (which Chromium refuses to sandbox).
CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
    "--remote-debugging-port=0", "--remote-allow-origins=*",
]


def find_chromium():
    for name in (os.environ.get("REDLINE_CHROMIUM"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class Failed(Exception):
    pass


class Browser:
    """One Chromium with a fresh profile folder, and a DevTools connection to its page."""

    def __init__(self, width, height, mobile=True):
        exe = find_chromium()
        if not exe:
            raise Failed("no chromium on PATH (REDLINE_CHROMIUM names another)")
        self.profile = tempfile.mkdtemp(prefix="redline-chromium-")
        flags = list(CHROMIUM_FLAGS) + ["--user-data-dir=" + self.profile,
                                        "--window-size=%d,%d" % (width, height)]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.proc = subprocess.Popen([exe] + flags + ["about:blank"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        port = self._devtools_port()
        page = None
        for _ in range(50):
            targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
            page = next((t for t in targets if t.get("type") == "page"), None)
            if page:
                break
            time.sleep(0.1)
        if not page:
            raise Failed("chromium opened no page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=120,
                                              suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.width, self.height = width, height
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=mobile)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def _devtools_port(self):
        path = os.path.join(self.profile, "DevToolsActivePort")
        for _ in range(200):
            if os.path.exists(path):
                with open(path) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            time.sleep(0.05)
        raise Failed("chromium did not open its DevTools port")

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _note(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append("%s: %s" % (params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            self.console.append("exception: %s" % d.get("exception", {}).get("description", d.get("text")))

    def call(self, method, **params):
        self.next_id += 1
        me = self.next_id
        self.ws.send(json.dumps({"id": me, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == me:
                if "error" in message:
                    raise Failed("%s: %s" % (method, message["error"].get("message")))
                return message.get("result", {})
            self._note(message)

    def js(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failed("page script failed: %s" % result["exceptionDetails"].get("text"))
        return result.get("result", {}).get("value")

    def probe(self, command):
        answer = self.js("Module.calledRun ? Module.ccall('redline_web_probe', 'string', ['string'], [%s])"
                         " : null" % json.dumps(command))
        return json.loads(answer) if answer else None

    def wait(self, what, condition, seconds, step=0.1):
        end = time.time() + seconds
        while time.time() < end:
            value = condition()
            if value:
                return value
            time.sleep(step)
        raise Failed("waited %.0f s for %s" % (seconds, what))

    def open(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def first_frame(self, seconds=90):
        return self.wait("the first frame", lambda: self.js(
            "typeof RedlinePage !== 'undefined' && RedlinePage.firstFrameAt"), seconds)

    def screenshot(self, path):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as f:
            f.write(data)
        return Image.open(io.BytesIO(data)).convert("RGB")

    # ---- touch ----

    def place(self, name):
        """The centre of the active object `name` on the page, or None."""
        where = self.probe("where " + name)
        if not where or not where.get("ok"):
            return None
        return where["x"], where["y"]

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                               for i, (x, y) in points])

    def tap(self, name, seconds=15):
        at = self.wait("%s to be shown" % name, lambda: self.tappable(name), seconds)
        self.touch("touchStart", [(0, at)])
        time.sleep(0.05)
        self.touch("touchEnd", [])
        time.sleep(0.1)
        return at

    def tappable(self, name):
        snapshot = self.probe("snapshot") or {}
        return self.place(name) if name in snapshot.get("active", []) else None


# ---- the checks ----

def check(results, name, ok, detail=""):
    results.append((name, bool(ok)))
    print("%s: %s%s" % ("ok" if ok else "FAILED", name, (" (%s)" % detail) if detail else ""), flush=True)
    return ok


def colours(image):
    return len(set(image.resize((image.width // 2, image.height // 2)).getdata()))


def snapshot_fields(browser, component):
    return ((browser.probe("snapshot") or {}).get("fields") or {}).get(component) or {}


def shown(browser, name):
    return name in (browser.probe("snapshot") or {}).get("active", [])


def settle_menu(browser, gift):
    """A launch up to a menu free to tap: the welcome gift of a fresh profile claimed, then the game
    service's sign-in (refused) and the menu advert (closed), each if it comes."""
    if gift:
        browser.tap("claimBtnClick()", 60)
    browser.wait("the menu", lambda: shown(browser, "MainMenu"), 60)
    began = time.time()
    # The advert comes after its delay and can be closed 2.5 s after that.
    while time.time() - began < 8:
        active = (browser.probe("snapshot") or {}).get("active", [])
        if "RefuseSignIn()" in active:
            browser.tap("RefuseSignIn()")
        elif "MenuAdPage" in active and "Close()" in active:
            browser.tap("Close()")
        time.sleep(0.3)


def reach_race(browser, level_button="Level (1)"):
    """Menu to the race by touch: the level page, level 1, the garage's race button."""
    browser.wait("the menu", lambda: shown(browser, "MainMenu"), 60)
    browser.tap("ShowMenu(2)")
    browser.wait("the level page", lambda: shown(browser, "LevelSelection"), 15)
    # The first visit's welcome pop-ups come in one after another, each with its OK.
    began = time.time()
    while time.time() - began < 20:
        active = (browser.probe("snapshot") or {}).get("active", [])
        okays = [b for b in ("PopUp1okay()", "PopUp2okay()", "PopUp3okay()", "PopUp4okay()", "PopUp5okay()")
                 if b in active]
        if okays:
            browser.tap(okays[0])
        elif "StartingPopUps" not in active and time.time() - began > 2:
            break
        time.sleep(0.3)
    browser.tap(level_button)
    browser.wait("the garage", lambda: shown(browser, "BikeSelection"), 15)
    time.sleep(0.5)
    if shown(browser, "CloseHelp()"):
        browser.tap("CloseHelp()")
    browser.tap("GotoLevel()")
    browser.wait("the track", lambda: "GameManager" in ((browser.probe("snapshot") or {}).get("fields") or {}), 60)


def two_fingers(browser, shift_at, nitro_at):
    """One thumb on SHIFT, the other on NITRO, both down at once; then SHIFT let go while NITRO
    stays held. Each finger must act on its own button only."""
    player = lambda: snapshot_fields(browser, "BikeControl:player")
    before = player()
    browser.touch("touchStart", [(0, shift_at)])
    browser.touch("touchStart", [(0, shift_at), (1, nitro_at)])
    time.sleep(0.3)
    both = player()
    # DevTools' touchEnd lifts the points it lists (all of them when it lists none).
    browser.touch("touchEnd", [(0, shift_at)])  # the SHIFT thumb lifts, NITRO stays down
    time.sleep(0.3)
    nitro_only = player()
    browser.touch("touchEnd", [])
    time.sleep(0.2)
    none = player()
    return {
        "nitro held with shift down": bool(both.get("shift")),
        "shift counted while nitro held": nitro_only.get("currentGear", 0) > before.get("currentGear", 0),
        "nitro still held after shift lifts": bool(nitro_only.get("shift")),
        "nitro let go": not none.get("shift"),
    }


def race_by_touch(browser, results, hold_two=True):
    """Revs with one finger through the countdown, then shifts by touch at the shift point; in a
    high gear one finger holds SHIFT while the other holds NITRO. Returns the race's end."""
    end = time.time() + 120
    revving = False
    two_fingers_seen = False
    shifts = 0
    last_gear = None
    while time.time() < end:
        snap = browser.probe("snapshot") or {}
        fields = snap.get("fields") or {}
        race = fields.get("GameManager")
        if race is None:
            return {"left_track": True, "shifts": shifts, "two_fingers": two_fingers_seen}
        bike = fields.get("BikeControl:player") or {}
        active = snap.get("active", [])
        for pop in ("ShowFullNitroPop(false)", "CloseBossPopups()", "ClosePlyrPopups()", "CloseHelp()"):
            if pop in active:
                if revving:
                    browser.touch("touchEnd", [])
                    revving = False
                browser.tap(pop)
                break
        else:
            if not race.get("RaceStarted"):
                # Hold the accelerator once it is on the screen: the engine revs while it is held.
                if not revving and "Accelerate(1)" in active:
                    at = browser.place("Accelerate(1)")
                    if at:
                        browser.touch("touchStart", [(0, at)])
                        revving = True
            else:
                if revving:
                    browser.touch("touchEnd", [])
                    revving = False
                gear = bike.get("currentGear", 0)
                rpm = bike.get("motorRPM", 0)
                aim = (bike.get("bikeSetting") or {}).get("shiftUpRPM") or bike.get("shiftUpRPM") or 9000
                if race.get("LevelCompleted") is not None and "Next()" in active:
                    return {"left_track": False, "shifts": shifts, "two_fingers": two_fingers_seen}
                if "ShiftUp()" in active and (rpm >= aim - 400 or (last_gear == gear and rpm <= 0)):
                    shift_at = browser.place("ShiftUp()")
                    nitro_at = browser.place("NitroButton(true)") if hold_two and gear >= 2 else None
                    if shift_at and nitro_at and not two_fingers_seen:
                        two_fingers_seen = two_fingers(browser, shift_at, nitro_at)
                    elif shift_at:
                        browser.touch("touchStart", [(0, shift_at)])
                        browser.touch("touchEnd", [])
                    shifts += 1
                    time.sleep(0.15)
                last_gear = gear
        time.sleep(0.03)
    raise Failed("the race did not end in 120 s")


def run_check(url, outdir):
    results = []
    os.makedirs(outdir, exist_ok=True)
    browser = Browser(1280, 720)
    try:
        started = time.time()
        browser.open(url + "?seed=7")
        first = browser.first_frame()
        check(results, "the first frame is drawn", first, "%.0f ms after the page opened" % first)
        settle_menu(browser, gift=True)
        image = browser.screenshot(os.path.join(outdir, "menu.png"))
        n = colours(image)
        check(results, "the menu shows more than 200 colours", n > 200, "%d colours" % n)
        held_back = browser.js("RedlinePage.audio ? RedlinePage.audio.state : 'none'")
        coins_before = (browser.probe("prefs") or {}).get("prefs", {}).get("TotalMoney", 0)

        reach_race(browser)
        audio = browser.js("RedlinePage.audio ? RedlinePage.audio.state : 'none'")
        check(results, "the sound is held back until the first touch, then runs",
              held_back == "suspended" and audio == "running", "%s, then %s" % (held_back, audio))
        check(results, "a tap-through by touch reaches a race", True, (browser.probe("snapshot") or {}).get("scene"))
        time.sleep(1)
        browser.screenshot(os.path.join(outdir, "race.png"))
        outcome = race_by_touch(browser, results)
        check(results, "the race is finished with the shift button", outcome["shifts"] >= 3,
              "%d shifts" % outcome["shifts"])
        two = outcome["two_fingers"] or {}
        check(results, "SHIFT and NITRO held by two fingers act each on its own",
              two and all(two.values()), json.dumps(two))
        browser.screenshot(os.path.join(outdir, "result.png"))
        coins = browser.wait("the payout", lambda: (browser.probe("prefs") or {}).get("prefs", {}).get(
            "TotalMoney", 0) > coins_before and (browser.probe("prefs") or {})["prefs"]["TotalMoney"], 20)
        check(results, "coins are paid", coins > coins_before, "%d -> %d" % (coins_before, coins))
        browser.wait("the profile written to IndexedDB", lambda: browser.js(
            "RedlinePage.saves.saved >= RedlinePage.saves.wanted && !RedlinePage.saves.syncing"), 20)

        browser.reload()
        browser.wait("the page to reload", lambda: not browser.js(
            "typeof RedlinePage !== 'undefined' && RedlinePage.firstFrameAt"), 20, 0.05)
        browser.first_frame()
        kept = (browser.probe("prefs") or {}).get("prefs", {}).get("TotalMoney", 0)
        check(results, "the coins are still there after a reload", kept == coins, "%d" % kept)

        # The phone's back gesture is the browser's back: the level page goes back to the menu.
        settle_menu(browser, gift=False)
        browser.tap("ShowMenu(2)")
        browser.wait("the level page", lambda: shown(browser, "LevelSelection"), 15)
        browser.js("history.back(), true")
        back = browser.wait("the menu after a back", lambda: shown(browser, "MainMenu") and
                            not shown(browser, "LevelSelection"), 10)
        check(results, "the back gesture is the game's back key", back)
        print("took %.0f s" % (time.time() - started))
    except Failed as e:
        check(results, "the browser test ran to its end", False, str(e))
    finally:
        errors = [c for c in browser.console if c.startswith(("error", "exception"))]
        with open(os.path.join(outdir, "console.txt"), "w") as f:
            f.write("\n".join(browser.console) + "\n")
        if errors:
            print("console errors (%s):" % os.path.join(outdir, "console.txt"))
            for e in errors[:10]:
                print("  " + e)
        browser.close()
    passed = sum(1 for _, ok in results if ok)
    print("%d passed, %d failed" % (passed, len(results) - passed))
    return 0 if passed == len(results) and results else 1


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("check", "figures"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, url, outdir = sys.argv[1:]
    if mode == "check":
        return run_check(url, outdir)
    return run_figures(url, outdir)


def gzip_size(path):
    import gzip
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


# The frame intervals the browser shows (requestAnimationFrame), kept by the page from now on.
RAF_RECORDER = """(function(){ window.redlineIntervals = []; var last = null;
  function tick(t) { if (last !== null) window.redlineIntervals.push(t - last); last = t;
                     if (window.redlineIntervals.length < 100000) requestAnimationFrame(tick); }
  requestAnimationFrame(tick); return true; })()"""


def percentile(values, p):
    if not values:
        return 0
    s = sorted(values)
    rank = p / 100 * (len(s) - 1)
    lo = int(rank)
    hi = min(lo + 1, len(s) - 1)
    return s[lo] + (s[hi] - s[lo]) * (rank - lo)


def race_figures(url, outdir, width, height, fixed_scale):
    browser = Browser(width, height)
    try:
        browser.open(url + "?seed=7" + ("&renderscale=%s" % fixed_scale if fixed_scale else ""))
        first = browser.first_frame()
        settle_menu(browser, gift=True)
        reach_race(browser)
        browser.wait("the countdown", lambda: "Accelerate(1)" in (browser.probe("snapshot") or {}).get("active", []), 30)
        browser.probe("figures reset")
        browser.js(RAF_RECORDER)
        outcome = race_by_touch(browser, [], hold_two=False)
        figures = browser.probe("figures")
        intervals = browser.js("window.redlineIntervals")
        browser.screenshot(os.path.join(outdir, "figures-%dx%d.png" % (width, height)))
        return {
            "size": "%dx%d" % (width, height),
            "scene_scale": "fixed %s" % fixed_scale if fixed_scale else "adapts (ends at %.2f)" % figures["scale"],
            "first_frame_ms": round(first),
            "frame_interval_median_ms": round(percentile(intervals, 50), 1),
            "frame_interval_p99_ms": round(percentile(intervals, 99), 1),
            "work_median_ms": round(figures["median_ms"], 2),
            "work_p99_ms": round(figures["p99_ms"], 2),
            "frames": len(intervals),
            "shifts": outcome["shifts"],
        }
    finally:
        browser.close()


def run_figures(url, outdir):
    os.makedirs(outdir, exist_ok=True)
    build = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build-web")
    for name in ("redline.wasm", "redline.data", "redline.js"):
        path = os.path.join(build, name)
        print("%s: %d bytes, %d gzipped" % (name, os.path.getsize(path), gzip_size(path)), flush=True)
    rows = []
    for width, height in ((1280, 720), (720, 1280)):
        for fixed in ("1", None):
            row = race_figures(url, outdir, width, height, fixed)
            print(json.dumps(row), flush=True)
            rows.append(row)
    with open(os.path.join(outdir, "figures.json"), "w") as f:
        json.dump(rows, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
