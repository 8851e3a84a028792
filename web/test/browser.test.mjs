// The browser build in a real browser: page, start-up, map, touch, play, results, the progress store
// across a reload, a portrait phone, and the recorded runs. Screenshots land in build/web-test/.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { GamePage, repository, startBrowser } from "./game_page.mjs";

const kLandscape = { viewport: { width: 1280, height: 720 }, hasTouch: true };
// A phone's screen has three device pixels to a CSS pixel.
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// The map's sand and the title banner's red, the fields' green; the page's own loading colour.
const kColours = {
  sand: [242, 211, 138],
  banner: [217, 72, 58],
  grass: [126, 196, 80],
  icon: [242, 145, 40], // the playable level's orange badge
  loading: [39, 65, 92],
};

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

describe("the browser build", () => {
  let run;
  let landscape;
  before(async () => {
    run = await startBrowser();
    landscape = await run.browser.newContext(kLandscape);
  });
  after(async () => run?.close());

  test("loads with no console error and shows the start scene, the intro and the map", async () => {
    const game = await GamePage.open(landscape, run.server);
    await game.waitFor(/^first frame shown/);
    assert.ok(await game.page.locator("#loading").isHidden(), "the loading screen is gone");
    await game.waitFor(/^scene loaded: IntroScene$/);
    await sleep(500);
    await game.screenshot("intro");
    await game.page.keyboard.press("Escape");
    await game.waitFor(/^scene loaded: MainMenu$/);
    await sleep(1500);
    await game.screenshot("map_landscape");
    const picture = await game.pictureStats(kColours);
    assert.ok(picture.colours > 60, `a drawn map, not a flat page (${picture.colours} colours)`);
    assert.ok(picture.shares.sand > 0.2, `the map's sand shows (${picture.shares.sand})`);
    assert.ok(picture.shares.banner > 0.03, `its title banner shows (${picture.shares.banner})`);
    assert.ok(picture.shares.loading < 0.01, "nothing of the loading page is left");
    // Escape is no gesture a browser starts audio on: sound waits, and the browser has nothing to warn of.
    assert.deepEqual(game.lines.filter((line) => /AudioContext/.test(line.text)), []);

    // F11 asks the browser for full screen at once; leaving it the browser's way (Escape) sticks.
    const fullScreen = () => game.page.evaluate(() => document.fullscreenElement?.id ?? null);
    await game.page.keyboard.press("F11");
    await game.page.waitForFunction(() => document.fullscreenElement, null, { timeout: 2000 });
    assert.equal(await fullScreen(), "canvas");
    await game.page.evaluate(() => document.exitFullscreen());
    await sleep(300);
    await game.page.keyboard.press("Shift");
    await sleep(300);
    assert.equal(await fullScreen(), null, "the game does not take full screen back");
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test("keeps its progress over a reload, and a touch on the first level's icon starts it", async () => {
    const game = await GamePage.open(landscape, run.server);
    await game.waitFor(/^scene loaded: MainMenu$/);
    // The intro was skipped before the reload: the stored flag sends the start straight to the map.
    assert.ok(!game.lines.some((line) => line.text === "scene loaded: IntroScene"), "no intro after the reload");
    // The camera glides down the map to the level to play (the map takes no touch while it moves);
    // at 1280×720 that level's icon comes to rest here.
    const icon = { x: 447, y: 425 };
    const badge = { x: 447, y: 470 }; // below its digit
    const deadline = performance.now() + 30000;
    let started = null;
    while (!started && performance.now() < deadline) {
      await sleep(500);
      if (!(await game.looksLike(badge, kColours.icon))) continue;
      const from = game.lines.length;
      if (!started) await game.screenshot("map_returning");
      await game.page.touchscreen.tap(icon.x, icon.y);
      started = await game.waitFor(/^scene loaded: 0$/, { from, timeout: 2000 }).catch(() => null);
    }
    assert.ok(started, "a touch on the first level's icon starts it");
    // The touch lets sound start: one audio context, playing.
    let audio = [];
    for (let tries = 0; tries < 20 && audio[0] !== "running"; tries++, await sleep(100)) audio = await game.audioStates();
    assert.deepEqual(audio, ["running"]);
    await sleep(2000);
    await game.page.keyboard.down("ArrowRight");
    await sleep(4000);
    await game.screenshot("level0_play");
    await game.page.keyboard.up("ArrowRight");
    const picture = await game.pictureStats(kColours);
    assert.ok(picture.colours > 60, `a drawn level (${picture.colours} colours)`);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test("level 0 driven in the browser ends with gameOver and three cookies on the results", async () => {
    // The autopilot with the level's plan: the skilled driver of the recorded run, in real time.
    const game = await GamePage.open(landscape, run.server, "?level=0&autopilot&autopilot-plan=replays/level0_plan.json");
    await game.waitFor(/^level 0 result: gameOver, time [0-9.]+ s, cookies 3$/, { timeout: 150000 });
    await game.waitFor(/^scene added: LevelEnd$/);
    await sleep(2500);
    await game.screenshot("results");
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test("replays every recorded run with the desktop's checksums", async () => {
    // Each is about a second headless: all of them, since one level's mechanisms may reach math
    // another's do not.
    const runs = fs.readdirSync(path.join(repository, "tests/replays")).filter((name) => name.endsWith("_driver.replay"));
    assert.ok(runs.includes("level0_driver.replay"), "the recorded runs are found");
    for (const name of runs) {
      const level = /^level(\d+)_/.exec(name);
      const where = level ? `level=${level[1]}` : "scene=tests/mechanisms";
      const game = await GamePage.open(landscape, run.server, `?${where}&replay=replays/${name}`);
      const verdict = await game.waitFor(/checksums matched$|^replay diverged/, { timeout: 120000 });
      assert.match(verdict.text, /checksums matched$/, name);
      assert.ok(game.lines.some((line) => /result: gameOver, time [0-9.]+ s, cookies 3$/.test(line.text)), name);
      await game.page.close();
    }
  });

  test("a portrait phone (390×844, touch) shows the whole map", async () => {
    const phone = await run.browser.newContext(kPhone);
    const game = await GamePage.open(phone, run.server);
    await game.waitFor(/^scene loaded: IntroScene$/);
    await sleep(500);
    await game.page.keyboard.press("Escape");
    await game.waitFor(/^scene loaded: MainMenu$/);
    await sleep(1500);
    await game.screenshot("map_portrait");
    // Drawn on the CPU (no GPU here), the picture has one pixel per CSS pixel and fills the page.
    const canvas = await game.page.evaluate(() => {
      const element = document.getElementById("canvas");
      const box = element.getBoundingClientRect();
      return {
        pixels: [element.width, element.height],
        box: [box.width, box.height],
        scrollable: document.body.scrollHeight > innerHeight,
      };
    });
    assert.deepEqual(canvas, { pixels: [390, 844], box: [390, 844], scrollable: false });
    // The map's full width on the narrow screen: from the desert at its top to the fields below.
    const picture = await game.pictureStats(kColours);
    assert.ok(picture.colours > 60, `a drawn map (${picture.colours} colours)`);
    assert.ok(picture.shares.sand > 0.05, `the desert shows (${picture.shares.sand})`);
    assert.ok(picture.shares.grass > 0.05, `the fields show (${picture.shares.grass})`);
    assert.ok(picture.shares.loading < 0.01, "nothing of the loading page is left");
    assert.deepEqual(game.errors, []);
    await phone.close();
  });
});
