// The browser version's figures, run by hand after scripts/web (not a timed test):
//   node bench/web/web_bench.mjs [RUNS]
// download size (raw and gzip-compressed, as the bench server sends it), time from opening the page to
// the first picture and to the interactive map (a returning visit: the intro seen), and the time the
// game's frame callback takes while the autopilot plays level 0 at 1280×720 and 390×844, in Debian's
// headless Chromium on localhost.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { GamePage, site, startBrowser } from "../../web/test/game_page.mjs";

const runs = Number(process.argv[2] || 5);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";

function downloadSize() {
  let raw = 0;
  let compressed = 0;
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    compressed += packed;
    console.log(`  ${name.padEnd(20)} ${mb(bytes.length).padStart(10)} ${mb(packed).padStart(10)} gzip`);
  }
  console.log(`download: ${mb(raw)} in all, ${mb(compressed)} compressed`);
}

// Times every requestAnimationFrame callback: emscripten's main loop runs one game frame in each.
function timeFrameCallbacks() {
  window.crFrameTimes = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((stamp) => {
      const start = performance.now();
      callback(stamp);
      window.crFrameTimes.push(performance.now() - start);
    });
}

async function startUp(browser, server) {
  const first = [];
  const map = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    // A first visit to see the intro once, then the measured returning one.
    const visit = await GamePage.open(context, server);
    await visit.waitFor(/^scene loaded: IntroScene$/);
    await visit.page.keyboard.press("Escape");
    await visit.waitFor(/^scene loaded: MainMenu$/);
    await sleep(500);
    await visit.page.close();
    const game = await GamePage.open(context, server);
    const shown = await game.waitFor(/^first frame shown/);
    const menu = await game.waitFor(/^scene loaded: MainMenu$/);
    first.push(shown.at - game.opened);
    map.push(menu.at - game.opened);
    await context.close();
  }
  const line = (values) => `median ${percentile(values, 50).toFixed(0)} ms, worst ${Math.max(...values).toFixed(0)} ms`;
  console.log(`page open to first picture: ${line(first)} (${runs} runs)`);
  console.log(`page open to the interactive map: ${line(map)}`);
}

async function frames(browser, server, viewport) {
  const context = await browser.newContext({ viewport, hasTouch: true });
  await context.addInitScript(timeFrameCallbacks);
  const game = await GamePage.open(context, server, "?level=0&autopilot");
  await game.waitFor(/^first frame shown/);
  await sleep(2000);
  await game.page.evaluate(() => (window.crFrameTimes.length = 0));
  await sleep(20000);
  // A refresh that comes before the next frame is due runs none (a few microseconds): not a frame.
  const times = (await game.page.evaluate(() => window.crFrameTimes)).filter((ms) => ms > 0.2);
  await context.close();
  console.log(
    `level 0 at ${viewport.width}×${viewport.height}: ${times.length} game frames in 20 s, each ` +
      `p50 ${percentile(times, 50).toFixed(2)} ms, p95 ${percentile(times, 95).toFixed(2)} ms, ` +
      `max ${Math.max(...times).toFixed(2)} ms`,
  );
}

downloadSize();
const run = await startBrowser();
try {
  await startUp(run.browser, run.server);
  await frames(run.browser, run.server, { width: 1280, height: 720 });
  await frames(run.browser, run.server, { width: 390, height: 844 });
} finally {
  await run.close();
}
