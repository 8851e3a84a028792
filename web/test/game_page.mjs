// The browser build as a test sees it: Debian's Chromium driven by Playwright's core, the site served
// from build/web on localhost, and a page whose game output (console lines) can be waited for.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import url from "node:url";

import { chromium } from "playwright-core";

import { startServer } from "../server.mjs";

const here = path.dirname(url.fileURLToPath(import.meta.url));
export const repository = path.resolve(here, "../..");
export const site = path.join(repository, "build/web");
/// Where the tests leave their screenshots, to be looked at.
export const shots = path.join(repository, "build/web-test");

/// The browser on PATH (or $CHROMIUM): users' browsers live elsewhere than Debian's.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

/// Starts the server (with the recorded runs under /replays/) and a headless Chromium.
export async function startBrowser() {
  if (!fs.existsSync(path.join(site, "index.html"))) throw new Error("no web build in " + site + ": run scripts/web");
  fs.mkdirSync(shots, { recursive: true });
  const server = await startServer({ root: site, mounts: { replays: path.join(repository, "tests/replays") } });
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // No GPU here, and a closed network: nothing of the browser's own may try to reach out.
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--disable-quic"],
  });
  return {
    server,
    browser,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

/// A game page: every console line kept, errors apart, and waits for a line that matches.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on("console", (message) => {
      const text = message.text();
      if (message.type() === "error") this.errors.push(text);
      // The game's own log marks its errors; the browser's autoplay notice is only a warning.
      if (/^error:/.test(text)) this.errors.push(text);
      this.lines.push({ at: performance.now(), text });
      this.waiters = this.waiters.filter((waiter) => !waiter.check());
    });
    page.on("pageerror", (error) => this.errors.push(String(error.stack || error)));
  }

  static async open(context, server, query = "") {
    const game = new GamePage(await context.newPage());
    // Every audio context the page makes, kept for the tests to see its state.
    await game.page.addInitScript(() => {
      const Made = window.AudioContext;
      window.audioContexts = [];
      window.AudioContext = class extends Made {
        constructor(...options) {
          super(...options);
          window.audioContexts.push(this);
        }
      };
    });
    game.opened = performance.now();
    await game.page.goto(server.url + query);
    return game;
  }

  /// The first line since line `from` matching `pattern`; rejects after `timeout` ms with what came.
  waitFor(pattern, { timeout = 30000, from = 0 } = {}) {
    return new Promise((resolve, reject) => {
      const waiter = {
        check: () => {
          const found = this.lines.slice(from).find((line) => pattern.test(line.text));
          if (found) {
            clearTimeout(waiter.timer);
            resolve(found);
          }
          return Boolean(found);
        },
      };
      if (waiter.check()) return;
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((other) => other !== waiter);
        const seen = this.lines.slice(-15).map((line) => "  " + line.text).join("\n");
        reject(new Error(`no line matching ${pattern} within ${timeout} ms; the last ones:\n${seen}`));
      }, timeout);
      this.waiters.push(waiter);
    });
  }

  /// The states of the page's audio contexts, in the order they were made.
  audioStates() {
    return this.page.evaluate(() => window.audioContexts.map((context) => context.state));
  }

  async screenshot(name) {
    const file = path.join(shots, name + ".png");
    await this.page.screenshot({ path: file });
    return file;
  }

  /// True when the page's pixel at `point` is within ±40 of the RGB colour `rgb`.
  async looksLike(point, rgb) {
    const png = await this.page.screenshot({ clip: { x: point.x, y: point.y, width: 1, height: 1 } });
    const pixel = await this.page.evaluate(async (data) => {
      const image = await createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
      const canvas = new OffscreenCanvas(1, 1);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
    }, png.toString("base64"));
    return pixel.every((value, i) => Math.abs(value - rgb[i]) < 40);
  }

  /// Colour statistics of what the page shows now: the share of the most common colour and how many
  /// colours there are (each channel to 16 levels), and the share of each of `probes` (RGB, ±40).
  async pictureStats(probes = {}) {
    const png = (await this.page.screenshot()).toString("base64");
    return this.page.evaluate(
      async ({ png, probes }) => {
        const blob = await (await fetch("data:image/png;base64," + png)).blob();
        const image = await createImageBitmap(blob);
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        const counts = new Map();
        const near = Object.fromEntries(Object.keys(probes).map((name) => [name, 0]));
        const total = pixels.length / 4;
        for (let i = 0; i < pixels.length; i += 4) {
          const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
          counts.set(key, (counts.get(key) || 0) + 1);
          for (const [name, [r, g, b]] of Object.entries(probes)) {
            if (Math.abs(pixels[i] - r) < 40 && Math.abs(pixels[i + 1] - g) < 40 && Math.abs(pixels[i + 2] - b) < 40)
              near[name]++;
          }
        }
        const shares = Object.fromEntries(Object.entries(near).map(([name, count]) => [name, count / total]));
        return { colours: counts.size, topShare: Math.max(...counts.values()) / total, shares };
      },
      { png, probes },
    );
  }
}
