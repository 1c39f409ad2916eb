// Drives the browser build as a player does, for the browser test and the load benchmark: finds
// what to press through the game's probe (tavro_probe) and presses it with a finger, as a phone
// has no mouse. Points are in canvas units (1080 x 1920, y up).
import { createRequire } from "node:module";
import { join } from "node:path";

// Every wait is bounded; the whole browser test takes about a minute when the game works.
export const STEP_TIMEOUT_MS = 20000;
const CANVAS_WIDTH = 1080;
const CANVAS_HEIGHT = 1920;

export class Failure extends Error {}
export function check(condition, message) {
  if (!condition) throw new Failure(message);
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export async function probe(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._tavro_probe())));
}

// Waits until test(probe) gives something other than null/false, and returns it.
export async function waitForProbe(page, what, test) {
  const start = Date.now();
  for (;;) {
    const state = await probe(page);
    const found = test(state);
    if (found) return found;
    if (Date.now() - start > STEP_TIMEOUT_MS) throw new Failure(`${what}: not within ${STEP_TIMEOUT_MS} ms (${JSON.stringify(state)})`);
    await sleep(50);
  }
}

export async function framesDrawn(page) {
  return page.evaluate(() => Module.framesDrawn ?? 0);
}

// Lets the game read the pointer where it is now: the game looks at it once a frame.
export async function waitFrames(page, count) {
  const until = (await framesDrawn(page)) + count;
  await page.waitForFunction((n) => (Module.framesDrawn ?? 0) >= n, { timeout: STEP_TIMEOUT_MS }, until);
}

// CSS pixels per canvas unit.
export async function canvasScale(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { width: r.width, height: r.height };
  });
  return Math.min(box.width / CANVAS_WIDTH, box.height / CANVAS_HEIGHT);
}

// Canvas units (y up) to page pixels: the canvas is fitted into the page and centred, as the game
// draws it.
export async function toPage(page, [x, y]) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / CANVAS_WIDTH, box.height / CANVAS_HEIGHT);
  return {
    x: box.left + (box.width - CANVAS_WIDTH * scale) / 2 + x * scale,
    y: box.top + (box.height - CANVAS_HEIGHT * scale) / 2 + (CANVAS_HEIGHT - y) * scale,
  };
}

// A tap with a finger: the page is a phone's, with no mouse.
export async function click(page, point) {
  const { x, y } = await toPage(page, point);
  await page.touchscreen.touchStart(x, y);
  await waitFrames(page, 2);
  await page.touchscreen.touchEnd();
  await waitFrames(page, 2);
}

// A finger on the first letter, dragged over the others and lifted on the last, a few frames at
// each so that the game sees it on every letter.
export async function trace(page, points) {
  const onPage = [];
  for (const point of points) onPage.push(await toPage(page, point));
  await page.touchscreen.touchStart(onPage[0].x, onPage[0].y);
  await waitFrames(page, 2);
  for (const { x, y } of onPage.slice(1)) {
    await page.touchscreen.touchMove(x, y);
    await waitFrames(page, 3);
  }
  await page.touchscreen.touchEnd();
  await waitFrames(page, 2);
}

// Taps what where(probe) points at until it is gone, as a player taps again when a pop-up is still
// opening and takes no tap yet.
export async function tapUntilGone(page, what, where) {
  for (let attempt = 0; attempt < 10; attempt += 1) {
    const point = where(await probe(page));
    if (!point) return;
    await click(page, point);
    await sleep(300);
  }
  throw new Failure(`${what} stays after ten taps`);
}

export async function loadAndWaitForFirstFrame(page, load) {
  const start = Date.now();
  await load();
  await page.waitForFunction(() => (Module.framesDrawn ?? 0) >= 1, { timeout: STEP_TIMEOUT_MS });
  return Date.now() - start;
}

// The way from the main menu to the level list of the player's season, as a player takes it:
// Play, then the season on the map (a rating request on the way is answered No, and so is the
// question whether the game may show notifications).
export async function walkToLevelList(page) {
  const start = Date.now();
  for (;;) {
    const state = await probe(page);
    if (state.levelButton) return state;
    const next = state.notificationsRefuse ?? state.rateNo ?? state.playButton ?? state.seasonButton;
    if (next) {
      await click(page, next);
      await sleep(300);
    } else {
      await sleep(50);
    }
    if (Date.now() - start > STEP_TIMEOUT_MS)
      throw new Failure(`the way to the level list: not within ${STEP_TIMEOUT_MS} ms (${JSON.stringify(state)})`);
  }
}

// Waits for the board of a level that has just been opened, past its tutorial message if it has one.
// A button tutorial that follows is done as it asks: its lifted button is pressed, and the pop-up
// that the button opens is closed again.
export async function waitForBoard(page, what) {
  const opened = await waitForProbe(page, what, (s) => s.nextAnswer && s);
  if (opened.tutorialMessage) {
    await waitForProbe(page, "the level's tutorial message opens", (s) => s.tutorialClose);
    await tapUntilGone(page, "the tutorial message's button", (s) => s.tutorialClose);
  }
  await waitFrames(page, 5);
  if ((await probe(page)).tutorialDimmed) {
    const lifted = await waitForProbe(page, "the tutorial lifts its button", (s) => s.tutorialButton);
    await click(page, lifted);
    await waitFrames(page, 30);
    await tapUntilGone(page, "the pop-up of the tutorial's button", (s) => s.extraWordBack);
  }
  return waitForProbe(page, "the board after its tutorials", (s) => s.nextAnswer && !s.tutorialDimmed && s);
}

// Traces the answers of the open level one by one until its result shows, past the tutorial
// messages on the way; afterFirst(probe) runs once the first answer is traced.
export async function traceEveryAnswer(page, afterFirst) {
  let traced = 0;
  let traceFrames = 0;
  let traceMs = 0;
  for (;;) {
    const state = await waitForProbe(page, "the level offers a letter to trace or its result", (s) =>
      s.nextAnswer || s.tutorialClose || s.resultNext ? s : null,
    );
    if (state.resultNext) break;
    if (state.tutorialClose) {
      await tapUntilGone(page, "a tutorial message's button", (s) => s.tutorialClose);
      continue;
    }
    const frames = await framesDrawn(page);
    const start = Date.now();
    await trace(page, state.nextAnswer);
    traceFrames += (await framesDrawn(page)) - frames;
    traceMs += Date.now() - start;
    traced += 1;
    check(traced <= 20, "the board takes none of the traced answers");
    // The board takes the answer in a moment; the next probe sees it found.
    await waitFrames(page, 30);
    if (traced === 1 && afterFirst) await afterFirst(state);
  }
  return { traced, framesPerSecond: Math.round((traceFrames / traceMs) * 1000 * 10) / 10 };
}

// Waits for the level's pay on the result page, then takes Next level; returns the probe with the
// coins paid.
export async function takeResult(page) {
  // The level's coins land at the end of the result's show animation.
  await sleep(1500);
  const result = await waitForProbe(page, "the result offers Next level", (s) => s.resultNext && s);
  await tapUntilGone(page, "Next level", (s) => s.resultNext);
  return result;
}

// Debian's Chromium through puppeteer-core from TAVRO_WEB_NODE_MODULES, headless with software WebGL.
export async function launchChromium(profile) {
  const require = createRequire(join(process.env.TAVRO_WEB_NODE_MODULES, "package.json"));
  const puppeteer = require("puppeteer-core");
  const asRoot = process.getuid && process.getuid() === 0;
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: [
      ...(asRoot ? ["--no-sandbox"] : []), // Chromium's sandbox refuses to run as root
      "--enable-unsafe-swiftshader", // software WebGL: there is no GPU
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-default-apps",
      "--disable-sync",
      "--no-first-run",
      "--no-default-browser-check",
      "--autoplay-policy=no-user-gesture-required",
    ],
  });
}

// A phone: 360 x 800 CSS pixels at device scale 3, touch only.
export async function setPhone(page) {
  await page.setViewport({ width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
}
