#!/usr/bin/python3
"""The browser version of the game, played in headless Chromium through the DevTools protocol.

Serves build/web/app and server/ from one origin with stuntdrive-config-server, then, in one
browser profile as a player's phone keeps it:
  - a fresh start reaches the main menu, its sound held until the first tap;
  - the first-run dialogues are closed and the daily reward claimed with taps; the store shows
    the wallet;
  - level 1 is played with touches only (GAS held, the tutorial's controls tapped with a second
    finger) to an outcome screen, and the track seen on the way is a picture, not a blank canvas;
  - the wallet is the same after a reload;
  - a second tab finds the store held, runs on with its preferences in memory, and never writes
    the store back; the first tab, reloaded, still shows its own wallet;
  - the log has no error line beyond the texts the game writes as errors on purpose.
Pictures of the page at 1280x720 and at a phone's 412x915 are written to --pictures when given.

usage: browser_test.py --server BIN --page DIR --root DIR [--pictures DIR] [--figures FILE]
"""

import argparse
import os
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

# Beside the game's own list of texts it writes at error level in normal play (Module.sdExpectedErrors),
# the one a second tab writes about the store.
SECOND_TAB_LINE = ("prefs: the store at /save/prefs.sqlite is in use by another copy of the game (another tab of "
                   "the game holds it); this run keeps its preferences in memory and leaves the file as it is")
OUTCOME_SCREENS = ("GameCompleteScreen", "TryAgainScreen", "GameFailScreen", "TimeUpScreen")
# What covers the menus on a first run, and the buttons that close it (a reward is claimed).
COVER_BUTTONS = ("TestAdOverlay/Close", "DailyRewardDialogue/Window/ClaimButton", "PrivacyDialogue/Window/DoneButton",
                 "InformationDialogue/Window/DoneButton", "UpdateDialogue/Window/NotNowButton",
                 "RateUsDialogue/Window/LaterButton", "RatingDialogue/Window/RemindMeLatterButton")
TUTORIAL_BUTTONS = ("AirHelpOk", "ObjectiveOk", "TutorialOk")

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def elements(tab):
    return tab.eval("Module.sdUiElements()") or []


def find(tab, name):
    """The element the player can tap whose path is or ends with `name`, or None."""
    for e in elements(tab):
        if (e["path"] == name or e["path"].endswith("/" + name)) and e["state"] == "" and e["width"] > 0:
            return e
    return None


def centre(tab, e):
    ratio = tab.eval("window.devicePixelRatio") or 1
    return (e["x"] + e["width"] / 2) / ratio, (e["y"] + e["height"] / 2) / ratio


def tap_element(tab, e):
    x, y = centre(tab, e)
    tab.tap(x, y)
    # The game takes a tap in its next frames; wait for two of them.
    frame = tab.eval("Module.sdFrames()")
    tab.wait_for(f"Module.sdFrames() >= {frame + 2}", 20, "two frames after a tap")


def tap(tab, name, timeout=30):
    """Taps `name` once the player can; whatever comes up over it first (an ad, a dialogue) is
    closed as a player would."""
    def reachable():
        e = find(tab, name)
        if e:
            return e
        cover = next((c for c in map(lambda n: find(tab, n), COVER_BUTTONS) if c), None)
        if cover and name not in COVER_BUTTONS:
            tap_element(tab, cover)
        return None
    tap_element(tab, tab.wait_for_value(reachable, timeout, f"'{name}' to be tappable"))


def scene(tab):
    return tab.eval("window.Module && Module.calledRun && Module.sdScene ? Module.sdScene() : ''")


def wait_scene(tab, name, timeout=90):
    tab.wait_for_value(lambda: scene(tab) == name, timeout, f"scene {name}")
    frame = tab.eval("Module.sdFrames()")
    tab.wait_for(f"Module.sdFrames() >= {frame + 3}", 20, "the scene's first frames")


def dismiss_covers(tab, rounds=6):
    for _ in range(rounds):
        for name in COVER_BUTTONS:
            if find(tab, name):
                tap(tab, name)
                break
        else:
            return


def wallet(tab):
    """The coins the product screen shows in its wallet."""
    # A tap in the first frames after a load can land before the menu takes input: tap again
    # while the scene has not changed.
    for attempt in range(3):
        tap(tab, "ProductsButton")
        if tab.wait_for_value(lambda: scene(tab) == "ProductPurchase", 30, "scene ProductPurchase",
                              required=attempt == 2):
            break
    wait_scene(tab, "ProductPurchase")
    # Its texts are filled in as the screen starts: read them a few frames later.
    frame = tab.eval("Module.sdFrames()")
    tab.wait_for(f"Module.sdFrames() >= {frame + 10}", 20, "the product screen's first frames")
    coins = next((e["text"] for e in elements(tab) if e["path"].endswith("/Wallet/Coins")), None)
    tap(tab, "BackButton")
    return coins


def picture_path(args, browser, name):
    return os.path.join(args.pictures or browser.profile, name)


def shown(tab, part):
    """Something the player sees has `part` among its path's names."""
    return any(part in e["path"].split("/") and e["state"] == "" for e in elements(tab))


def second_finger_tap(tab, gas_at, name):
    """A tap of `name` with a second finger while the first one holds GAS, as a phone is played."""
    x, y = centre(tab, find(tab, name))
    tab.fingers("touchStart", [(0, *gas_at), (1, x, y)])
    frame = tab.eval("Module.sdFrames()")
    tab.wait_for(f"Module.sdFrames() >= {frame + 5}", 20, "five frames of two fingers")
    tab.fingers("touchEnd", [(0, *gas_at)])


def drive_level(tab, picture):
    """Plays the level on screen with touches only: GAS held with one finger, the driving
    tutorial's cards followed as they come: a card's OK is tapped with the GAS finger lifted, a
    control it asks for (steering, BRAKE, NITRO) with a second finger while GAS stays down. Ends
    when an outcome screen is up; returns it and a picture of the track a second into the drive."""
    gas_at, holding, picture_taken = None, False, False
    started = tab.eval("Module.sdFrames()")
    deadline = time.monotonic() + 200
    while time.monotonic() < deadline:
        screens = {part for e in elements(tab) if e["state"] == "" for part in e["path"].split("/")}
        outcome = next((s for s in OUTCOME_SCREENS if s in screens), None)
        if outcome:
            if holding:
                tab.touch("touchEnd", *gas_at)
            return outcome, picture
        asked = next((n for n in TUTORIAL_BUTTONS if find(tab, n)), None)
        control = next((c for card, c in (("SteerHelp", "RightButton"), ("BrakeHelp", "BrakeButton"),
                                           ("NitroHelp", "NitroButton")) if shown(tab, card) and find(tab, c)), None)
        if not asked and control and holding:
            print(f"      the level asks for {control}: a second finger taps it", flush=True)
            second_finger_tap(tab, gas_at, control)
            time.sleep(0.5)
            continue
        asked = asked or control
        if asked:
            print(f"      the level asks for {asked}", flush=True)
            if holding:
                tab.touch("touchEnd", *gas_at)
                holding = False
            tap(tab, asked)
            continue
        gas = find(tab, "GasButton")
        if not holding and gas:
            gas_at = centre(tab, gas)
            tab.touch("touchStart", *gas_at)
            holding = True
        if not picture_taken and holding and tab.eval("Module.sdFrames()") > started + 60:
            tab.screenshot(picture)
            picture_taken = True
        time.sleep(0.2)
    tab.screenshot(picture + ".stuck.png")
    raise AssertionError("timed out waiting for an outcome screen; on screen: " +
                         ", ".join(e["path"] + "=" + e["text"] for e in elements(tab) if e["text"] and e["state"] == ""))


def png_pixels(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit PNG, as Chromium writes them."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def picture_variety(path):
    """Distinct colours and the spread of brightness over the middle of the picture."""
    width, height, channels, rows = png_pixels(path)
    colours, levels = set(), []
    for y in range(height // 4, 3 * height // 4, 4):
        row = rows[y]
        for x in range(width // 8, 7 * width // 8, 4):
            r, g, b = row[x * channels:x * channels + 3]
            colours.add((r, g, b))
            levels.append((r * 3 + g * 6 + b) / 10)
    mean = sum(levels) / len(levels)
    spread = (sum((v - mean) ** 2 for v in levels) / len(levels)) ** 0.5
    return len(colours), spread


def error_lines(tab):
    """The game's error lines (its standard error carries warnings too, as "warning: ...")."""
    return [e["text"].removeprefix("error: ") for e in tab.eval("Module.sdLog || []")
            if e["level"] == "error" and e["text"].startswith("error: ")]


def unexpected(lines, expected):
    return [line for line in lines if line != SECOND_TAB_LINE and not any(text in line for text in expected)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--pictures")
    parser.add_argument("--figures")
    args = parser.parse_args()
    for name in ("index.html", "game.js", "game.wasm", "game.data"):
        if not os.path.isfile(os.path.join(args.page, name)):
            print(f"browser test: {name} is missing from {args.page}; build the web version first")
            return 1

    server = subprocess.Popen([args.server, "--root", args.root, "--page", args.page, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        origin = server.stdout.readline().strip().removeprefix("listening on ")
        if not origin.startswith("http://127.0.0.1:"):
            print(f"browser test: the server did not start ({origin})")
            return 1
        url = origin + "/?args=--seed%201"
        browser = devtools.Browser()
        errors = []

        # A fresh start: the main menu, silent until the first tap.
        first = browser.open_tab(url, 1280, 720)
        wait_scene(first, "MainMenu")
        check(first.eval("Module.sdFirstFrameAt") is not None, "the first scene drew its first frame")
        check(first.eval("Module.SDL2.audioContext.state") == "suspended", "no sound before the first tap")
        tap(first, "DailyRewardDialogue/Window/ClaimButton")
        first.wait_for("Module.SDL2.audioContext.state == 'running'", 10, "the sound to start")
        dismiss_covers(first)
        check(first.eval("Module.sdSoundStarted") is True, "the sound started with the first tap")
        if args.pictures:
            first.screenshot(os.path.join(args.pictures, "main-menu-1280x720.png"))
        coins = wallet(first)
        check(coins == "250", f"the product screen shows the claimed reward in the wallet ({coins})")
        wait_scene(first, "MainMenu")

        # Level 1 with touches only, to an outcome.
        tap(first, "StartButton")
        wait_scene(first, "LevelSelection")
        dismiss_covers(first)
        tap(first, "Level1")
        tap(first, "PlayButton")
        wait_scene(first, "Gameplay")
        outcome, track_seen = drive_level(first, picture_path(args, browser, "track-1280x720.png"))
        colours, spread = picture_variety(track_seen) if os.path.exists(track_seen) else (0, 0)
        check(colours >= 40 and spread >= 8, f"the track is a picture ({colours} colours, brightness spread {spread:.0f})")
        check(outcome in OUTCOME_SCREENS, f"level 1 played with touches ends on {outcome}")
        dismiss_covers(first)
        tap(first, "HomeButton")
        wait_scene(first, "MainMenu")
        dismiss_covers(first)
        coins = wallet(first)
        first.wait_for("Module.sdPersistCount > 0 && !Module.sdPersisting", 30, "the store to be written back")

        # A reload keeps the wallet.
        errors += error_lines(first)
        first.reload()
        wait_scene(first, "MainMenu")
        dismiss_covers(first)
        again = wallet(first)
        check(again == coins, f"the wallet survives a reload ({coins} before, {again} after)")
        errors += error_lines(first)

        # A second tab: the store is held, it runs on in memory and never writes the store back.
        second = browser.open_tab(url, 412, 915)
        wait_scene(second, "MainMenu")
        check(second.eval("Module.sdStoreHeld") is True, "the second tab finds the store held")
        check(error_lines(second).count(SECOND_TAB_LINE) == 1, "the second tab says its store is in use by another copy")
        check(second.eval("Module.sdFirstFrameAt") is not None, "the second tab runs")
        if args.pictures:
            second.screenshot(os.path.join(args.pictures, "main-menu-412x915.png"))
        dismiss_covers(second)
        check(second.eval("Module.sdPersistCount || 0") == 0, "the second tab never wrote the store back")
        errors += error_lines(second)
        second.close()
        first.reload()
        wait_scene(first, "MainMenu")
        dismiss_covers(first)
        check(wallet(first) == coins, "the first tab's wallet is as it left it")
        errors += error_lines(first)

        stray = unexpected(errors, first.eval("Module.sdExpectedErrors()"))
        check(not stray, "the log has no error beyond the game's own texts" + "".join("\n      " + s for s in stray))
        if args.figures:
            with open(args.figures, "w") as out:
                out.write(f"first frame after {first.eval('Module.sdFirstFrameAt'):.0f} ms\n")
    except (AssertionError, RuntimeError) as e:
        check(False, str(e))
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
    print("browser test: " + ("all checks passed" if not failures else f"{len(failures)} checks failed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
