#!/usr/bin/python3
"""The browser build in a real headless Chromium, driven through the DevTools protocol.

  web_test.py check URL OUTDIR      the test: first frame, the configuration documents read, a
                                    race by touch, coins kept on reload, a rewarded video from the
                                    Store, the browser's fetch, links and online state, and the
                                    game's quit back to the page before it
  web_test.py figures URL OUTDIR    start-up and race frame figures at 1280x720 and 720x1280

The page is played as a player would: every tap is a touch event at a button's place on the
screen (the page's probe says where a button is and what the game shows; only its fetch, link
and quit do anything, as the game's own calls would).
The fetch checks ask the probe to fetch from a second server of this script's own, on another
port (another origin, as a real configuration host would be). Exit 0 when every check passed;
each check prints one line.
"""
import base64
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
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
        self.bindings = []  # payloads the page sent through Runtime.addBinding's functions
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
        elif method == "Runtime.bindingCalled":
            self.bindings.append(params.get("payload"))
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

    def js(self, expression, gesture=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True, userGesture=gesture)
        if "exceptionDetails" in result:
            raise Failed("page script failed: %s" % result["exceptionDetails"].get("text"))
        return result.get("result", {}).get("value")

    def probe(self, command, gesture=False):
        """`gesture`: asked as from inside a touch's handler (a new tab needs one)."""
        answer = self.js("Module.calledRun ? Module.ccall('redline_web_probe', 'string', ['string'], [%s])"
                         " : null" % json.dumps(command), gesture)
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
        self.touch_at(at)
        return at

    def tap_until(self, name, what, done, seconds=15):
        """Taps `name` again, as a player would, while `done` stays false (a button still growing
        in takes no touch)."""
        end = time.time() + seconds
        while time.time() < end:
            self.tap(name, max(1, end - time.time()))
            settle = time.time() + 1.5
            while time.time() < settle:
                if done():
                    return True
                time.sleep(0.1)
        raise Failed("tapped %s for %.0f s without %s" % (name, seconds, what))

    def touch_at(self, at):
        self.touch("touchStart", [(0, at)])
        time.sleep(0.05)
        self.touch("touchEnd", [])
        time.sleep(0.1)

    def tappable(self, name):
        """Where `name` can be touched now: on the screen and at rest (a page sliding in is
        touched once it stands). An advert over the game is closed first, as a player closes it;
        a rewarded video is left to play out."""
        snapshot = self.probe("snapshot") or {}
        active = snapshot.get("active", [])
        if name != "CloseAd()" and "AdOverlay" in active:
            close = self.place("CloseAd()")
            if close and snapshot.get("texts", {}).get("AdFormat") == "ADVERT":
                self.touch_at(close)
            return None
        at = self.place(name) if name in active else None
        if not at or not (0 <= at[0] < self.width and 0 <= at[1] < self.height):
            return None
        time.sleep(0.05)
        return at if self.place(name) == at else None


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


START_REFERENCE_RPM = 3500  # drivetrain::kStartReferenceRPM: every bike launches against it
TOUCH_LEAD = 0.15  # s from a probe's answer to the frame that takes the touch sent on it


class Needle:
    """The engine speed as the probes see it, and where it will be when a touch sent now lands:
    the frames come 30 to 200 ms apart in software WebGL, so aiming at the needle where it is
    shifts early on a fast machine and late on a slow one."""

    def __init__(self):
        self.seen = []  # (time, gear, rpm)

    def see(self, gear, rpm):
        now = time.time()
        self.seen = [s for s in self.seen if s[1] == gear and now - s[0] < 0.5] + [(now, gear, rpm)]

    def ahead(self):
        first, last = self.seen[0], self.seen[-1]
        rate = (last[2] - first[2]) / (last[0] - first[0]) if last[0] > first[0] + 0.05 else 0
        return last[2] + rate * TOUCH_LEAD


def race_by_touch(browser, results, hold_two=True):
    """Feathers REV with one finger to the launch reference through the countdown, then shifts by
    touch where the needle will meet the shift point; in a high gear one finger holds SHIFT while
    the other holds NITRO. Returns the race's end."""
    end = time.time() + 120
    revving = False
    two_fingers_seen = False
    shifts = 0
    last_gear = None
    needle = Needle()
    while time.time() < end:
        snap = browser.probe("snapshot") or {}
        fields = snap.get("fields") or {}
        race = fields.get("GameManager")
        if race is None:
            return {"left_track": True, "shifts": shifts, "two_fingers": two_fingers_seen}
        bike = fields.get("BikeControl:player") or {}
        needle.see(bike.get("currentGear", 0), bike.get("motorRPM", 0))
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
                # The engine revs while the accelerator is held: held below the reference, let go
                # above it, as a person keeps the needle there.
                ahead = needle.ahead()
                if not revving and "Accelerate(1)" in active and ahead < START_REFERENCE_RPM - 150:
                    at = browser.place("Accelerate(1)")
                    if at:
                        browser.touch("touchStart", [(0, at)])
                        revving = True
                elif revving and ahead > START_REFERENCE_RPM + 100:
                    browser.touch("touchEnd", [])
                    revving = False
            else:
                if revving:
                    browser.touch("touchEnd", [])
                    revving = False
                gear = bike.get("currentGear", 0)
                rpm = bike.get("motorRPM", 0)
                aim = (bike.get("bikeSetting") or {}).get("shiftUpRPM") or bike.get("shiftUpRPM") or 9000
                if race.get("LevelCompleted") is not None and "Next()" in active:
                    return {"left_track": False, "shifts": shifts, "two_fingers": two_fingers_seen}
                if "ShiftUp()" in active and (needle.ahead() >= aim - 50 or (last_gear == gear and rpm <= 0)):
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


# ---- the browser's fetch, against a server of our own on another origin ----

CAP = 8 * 1024 * 1024  # WebLimits::maxBodyBytes
CONNECT_MS = 10000     # WebLimits::connectTimeoutMs


def picture_bytes(width, height):
    image = Image.new("RGB", (width, height), (200, 40, 20))
    out = io.BytesIO()
    image.save(out, "PNG")
    return out.getvalue()


class FetchServer:
    """Answers the fetch checks, every answer readable from other origins (CORS) but /no-cors;
    keeps the paths it was asked for."""

    def __init__(self):
        self.asked = []
        self.routes = {
            "/doc": (200, "text/xml", b"<GameData/>"),
            "/missing": (404, "text/plain", b"not here"),
            "/big": (200, "application/octet-stream", b"x" * (CAP + 1)),
            "/at-cap": (200, "application/octet-stream", b"y" * CAP),
            "/tile.png": (200, "image/png", picture_bytes(64, 32)),
            "/huge.png": (200, "image/png", picture_bytes(5000, 5000)),
            "/landing": (200, "text/html", b"<title>landing</title>landing"),
            "/before": (200, "text/html", b"<title>before</title>the page before the game"),
        }
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                path = self.path.split("?", 1)[0]
                server.asked.append(path)
                if path == "/stall":
                    time.sleep(CONNECT_MS / 1000 + 5)  # no headers before the connect time-out
                    return
                if path in ("/redirect", "/redirect-to-data"):
                    self.send_response(302)
                    self.send_header("Location", "/doc" if path == "/redirect" else "data:text/plain,inside")
                    self.send_header("Access-Control-Allow-Origin", "*")
                    self.end_headers()
                    return
                if path == "/big-undeclared":
                    # No length: the body runs until the connection closes, so only what
                    # arrives can be counted against the cap.
                    self.send_response(200)
                    self.send_header("Access-Control-Allow-Origin", "*")
                    self.send_header("Connection", "close")
                    self.end_headers()
                    try:
                        for _ in range(9):
                            self.wfile.write(b"z" * (1024 * 1024 + 1))
                    except OSError:
                        pass
                    return
                status, kind, body = server.routes.get(path, (404, "text/plain", b"no such route"))
                if path == "/no-cors":
                    status, kind, body = 200, "text/plain", b"private"
                self.send_response(status)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                if path != "/no-cors":
                    self.send_header("Access-Control-Allow-Origin", "*")
                self.end_headers()
                try:
                    self.wfile.write(body)
                except OSError:
                    pass

            def log_message(self, fmt, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.base = "http://127.0.0.1:%d" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# What each fetch must end with: a part of its error (None: no error), and what else to look at.
FETCHES = [
    ("/doc", None, {"bytes": 11, "code": 200}),
    ("/missing", "HTTP status 404", {"bytes": 8, "code": 404}),
    ("/big", "larger than %d bytes" % CAP, {}),
    ("/big-undeclared", "larger than %d bytes" % CAP, {}),
    ("/at-cap", None, {"bytes": CAP}),
    ("/redirect", None, {"bytes": 11}),
    ("/redirect-to-data", "fetch failed", {}),
    ("/no-cors", "fetch failed", {}),
    ("/tile.png", None, {"picture": [64, 32]}),
    ("/huge.png", None, {"pictureError": "over the limit of 4096"}),
    ("/stall", "timed out", {}),
]
# {host} is the fetch server's: none of these may reach it.
REFUSED = ["ftp://{host}/refused", "file:///etc/passwd", "javascript:alert(1)", "gopher://{host}/refused"]


def start_fetches(browser, server):
    for path, _, _ in FETCHES:
        browser.probe("fetch " + server.base + path)
    for address in REFUSED:
        browser.probe("fetch " + address.format(host=server.base[len("http://"):]))


def check_fetches(browser, results, server):
    """The fetches started by start_fetches, once all have ended."""
    ended = browser.wait("the fetches to end", lambda: (lambda f: f if f and all(x["done"] for x in f) else None)(
        (browser.probe("fetched") or {}).get("fetches")), CONNECT_MS / 1000 + 20)
    by_url = {f["url"]: f for f in ended}
    for path, error, want in FETCHES:
        got = by_url.get(server.base + path, {})
        ok = (got.get("error") is None) if error is None else (error in (got.get("error") or ""))
        for key, value in want.items():
            ok = ok and (value in (got.get(key) or "") if key == "pictureError" else got.get(key) == value)
        shown_error = got.get("error") or got.get("pictureError") or ""
        check(results, "fetch %s: %s" % (path, "ends well" if error is None else "fails with \"%s\"" % error), ok,
              "%s %s" % (got.get("code"), shown_error[:100]) if shown_error else "%s bytes" % got.get("bytes"))
    refused = [f for f in ended if not f["url"].startswith(server.base)]
    check(results, "ftp, file, javascript and gopher addresses are refused without a fetch",
          len(refused) == len(REFUSED) and all(f["error"] for f in refused) and "/refused" not in server.asked,
          "; ".join((f["error"] or "")[:60] for f in refused))


def check_documents(browser, results, page_url):
    """The hub's fields from the bundled documents, which the page fetched beside itself."""
    remote = urllib.parse.urljoin(page_url, "remote/")
    hub = browser.wait("the configuration documents", lambda: (lambda h: h if h.get("MenuAdImgLink") and
                       (h.get("menuAdImg") or {}).get("width") else None)(snapshot_fields(browser, "AdManager")), 30)
    reader = snapshot_fields(browser, "XMLReader")
    check(results, "the common document is fetched beside the page and read",
          hub.get("AllCommonUrl") == remote + "ads2018/allcomman.xml" and reader.get("MainNode") == "GameData"
          and hub.get("RatingPopInLevels") == [3, 8, 15, 25] and hub.get("LcAdDelay") == 1.5
          and hub.get("AdInPages") == [1, 0, 0, 4, 0, 6] and len(hub.get("MgLinkToList") or []) == 4,
          "%s: LcAdDelay %s, AdInPages %s" % (hub.get("AllCommonUrl"), hub.get("LcAdDelay"), hub.get("AdInPages")))
    check(results, "the category document gives the menu advert, its picture fetched and decoded",
          hub.get("MenuAdUrl") == remote + "Quorvale/categoryxml/Racing.xml"
          and reader.get("MainMenuAdNode") == "games"
          and hub.get("MenuAdImgLink") == "../pictures/menu_ad_nitro_city.png"
          and hub.get("menuAdImg") == {"width": 640, "height": 320}
          and hub.get("MenuAdLinkTo") == "market://details?id=com.quorvale.nitrocity",
          "%s, %s" % (hub.get("MenuAdImgLink"), hub.get("menuAdImg")))


def store_video(browser, results, outdir):
    """The Store page's rewarded video, by touch: the advert plays, the coins-added pop-up tells
    the reward, the coins are in the profile, and the pop-up's X closes it."""
    browser.wait("the menu", lambda: shown(browser, "MainMenu"), 30)
    before = (browser.probe("prefs") or {}).get("prefs", {}).get("TotalMoney", 0)
    browser.tap("ShowMenu(3)")
    browser.wait("the Store", lambda: shown(browser, "Store"), 15)
    browser.tap("WatchVideo()")
    browser.wait("the advert", lambda: shown(browser, "AdOverlay"), 15)
    browser.screenshot(os.path.join(outdir, "video.png"))
    browser.wait("the pop-up", lambda: shown(browser, "CoinsAddedPopUp") and not shown(browser, "AdOverlay"), 20)
    texts = (browser.probe("snapshot") or {}).get("texts", {})
    after = (browser.probe("prefs") or {}).get("prefs", {}).get("TotalMoney", 0)
    check(results, "a rewarded video from the Store pays through the coins-added pop-up",
          texts.get("RewardDesc") == "Your reward 250 Coins" and after == before + 250,
          "%s; %d -> %d" % (texts.get("RewardDesc"), before, after))
    closed = browser.tap_until("Close()", "the pop-up closing", lambda: not shown(browser, "CoinsAddedPopUp"))
    check(results, "the pop-up's X closes it", closed)


def page_targets(browser):
    return [t for t in browser.call("Target.getTargets")["targetInfos"] if t.get("type") == "page"]


def check_links(browser, results, server):
    """A link opens in a new tab with no way back to the game's page; a script link opens nothing."""
    landing = server.base + "/landing?from=redline"
    before = len(page_targets(browser))
    refused = browser.probe("link javascript:alert(1)", gesture=True) or {}
    opened = browser.probe("link " + landing, gesture=True) or {}
    tab = browser.wait("the new tab", lambda: next((t for t in page_targets(browser)
                                                    if t.get("url") == landing), None), 10)
    check(results, "a link opens in a new tab, without an opener",
          opened.get("opened") is True and tab.get("canAccessOpener") is False
          and "/landing" in server.asked, "%s, canAccessOpener %s" % (tab.get("url"), tab.get("canAccessOpener")))
    check(results, "a javascript link is refused and opens nothing",
          refused.get("opened") is False and len(page_targets(browser)) == before + 1,
          "%d tabs" % len(page_targets(browser)))
    browser.call("Target.closeTarget", targetId=tab["targetId"])


def check_reachability(browser, results, server):
    """Reachability follows the browser's online state (DevTools takes the page offline)."""
    online = (browser.probe("reachability") or {}).get("reachability")
    browser.call("Network.enable")
    browser.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)
    offline = browser.wait("the page to go offline", lambda: (browser.probe("reachability") or {}).get(
        "reachability") == 0, 5)
    index = (browser.probe("fetch " + server.base + "/doc") or {}).get("index")
    fetch = browser.wait("the offline fetch", lambda: (lambda f: f if f and f[index]["done"] else None)(
        (browser.probe("fetched") or {}).get("fetches")), 10)[index]
    browser.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)
    browser.call("Network.disable")
    again = browser.wait("the page to come back", lambda: (browser.probe("reachability") or {}).get(
        "reachability") == 2, 5)
    check(results, "reachability follows navigator.onLine, and an offline fetch fails",
          online == 2 and offline and again and fetch["error"], "2, 0, then 2; offline fetch: %s" % fetch["error"])



def check_quit(browser, results, server):
    """The game's quit: the page says so with its sound closed and full screen left (which the
    browser does a moment later), then goes back to the page before the game. The leave is held
    back for that moment, and what the page showed is sent through a binding before it goes."""
    browser.call("Runtime.addBinding", name="redlineLeaving")
    browser.js("""(function () {
        var leave = RedlinePage.leave;
        RedlinePage.leave = function () {
          var box = document.getElementById('message');
          var shown = { message: box.style.display === 'flex' ? box.textContent : null, sound: RedlinePage.audio };
          setTimeout(function () {
            shown.full = RedlinePage.isFullScreen();
            redlineLeaving(JSON.stringify(shown));
            leave();
          }, 500);
        };
      })(); true""")
    browser.probe("quit")

    def gone():
        try:
            here = browser.js("document.location.href")  # reads the binding's message too
        except Failed:  # the page is going
            return False
        return browser.bindings and here == server.base + "/before"
    browser.wait("the page before the game", gone, 10)
    leaving = json.loads(browser.bindings[0])
    check(results, "quitting ends the game, its sound and full screen, and goes back a page",
          leaving["message"] and leaving["message"].startswith("Thanks for playing") and leaving["sound"] is None
          and leaving["full"] is False, "%s, then %s/before" % (json.dumps(leaving), server.base))


def run_check(url, outdir):
    results = []
    os.makedirs(outdir, exist_ok=True)
    browser = Browser(1280, 720)
    server = FetchServer()
    try:
        started = time.time()
        # A page before the game, for its quit to go back to.
        browser.open(server.base + "/before")
        browser.wait("the page before the game", lambda: browser.js("document.title") == "before", 10)
        browser.open(url + "?seed=7")
        first = browser.first_frame()
        check(results, "the first frame is drawn", first, "%.0f ms after the page opened" % first)
        # Before the first touch, which the welcome gift's claim is.
        time.sleep(2)
        held_back = browser.js("RedlinePage.audio ? RedlinePage.audio.state : 'none'")
        settle_menu(browser, gift=True)
        image = browser.screenshot(os.path.join(outdir, "menu.png"))
        n = colours(image)
        check(results, "the menu shows more than 200 colours", n > 200, "%d colours" % n)
        coins_before = (browser.probe("prefs") or {}).get("prefs", {}).get("TotalMoney", 0)
        check_documents(browser, results, url)
        # They run while the race does; the stalled one takes the connect time-out.
        start_fetches(browser, server)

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
        check_fetches(browser, results, server)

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

        store_video(browser, results, outdir)
        check_links(browser, results, server)
        check_reachability(browser, results, server)
        check_quit(browser, results, server)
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
        server.close()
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
