// How fast the browser build reaches a phone player on a 9 Mbit/s link with 150 ms of latency
// (Chromium's network emulation): bytes transferred and time to the first frame (the splash) and to
// the player's level ready to be played, on a first visit (level 1) and on a reload from the
// service worker's copy (level 2, after level 1 was played).
// A benchmark, not a test: it prints its figures and fails only when the game cannot be reached.
//
// Usage: node bench/web/load.mjs SITE_FOLDER (scripts/web.sh bench runs it).
// TAVRO_WEB_NODE_MODULES names the folder where puppeteer-core is installed; CHROMIUM the browser.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startServer } from "../../scripts/web/serve.mjs";
import {
  click, launchChromium, setPhone, takeResult, traceEveryAnswer, waitForBoard, waitForProbe, walkToLevelList,
} from "../../tests/web/game_driver.mjs";

const [site] = process.argv.slice(2);
if (!site || !process.env.TAVRO_WEB_NODE_MODULES) {
  console.error("usage: TAVRO_WEB_NODE_MODULES=DIR node bench/web/load.mjs SITE_FOLDER");
  process.exit(2);
}
const kLink = { offline: false, latency: 150, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) };

// Counts the bytes that have come over the network to the page so far, of downloads still under
// way too (what the service worker answers from its cache comes over none).
async function watchNetwork(page) {
  const session = await page.createCDPSession();
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions", kLink);
  const received = new Map();
  const fromWorker = new Set();
  const counter = {
    requests: [],
    get bytes() {
      let total = 0;
      for (const [id, bytes] of received) if (!fromWorker.has(id)) total += bytes;
      return total;
    },
  };
  session.on("Network.responseReceived", ({ requestId, response }) => {
    if (response.fromServiceWorker) fromWorker.add(requestId);
    counter.requests.push(`${response.status} ${new URL(response.url).pathname}${response.fromServiceWorker ? " (service worker)" : ""}`);
  });
  session.on("Network.dataReceived", ({ requestId, encodedDataLength }) => {
    received.set(requestId, (received.get(requestId) ?? 0) + encodedDataLength);
  });
  // The whole response with its headers, once it is complete.
  session.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => received.set(requestId, encodedDataLength));
  return counter;
}

// From the address to the board of the player's level taking a trace, as a player taps through:
// the splash, Play, the season, the level.
async function measureVisit(page, load, level) {
  const counter = await watchNetwork(page);
  const start = Date.now();
  await load();
  await page.waitForFunction(() => (window.Module?.framesDrawn ?? 0) >= 1, { timeout: 60000, polling: 20 });
  const firstFrameMs = Date.now() - start;
  const bytesAtFirstFrame = counter.bytes;
  const list = await walkToLevelList(page);
  await click(page, list.levelButton);
  const board = await waitForProbe(page, `level ${level + 1} opens`, (s) => s.nextAnswer && s);
  const levelMs = Date.now() - start;
  if (board.level !== level) throw new Error(`the bench expects level ${level + 1}, not ${board.level + 1}`);
  return { firstFrameMs, levelMs, bytesAtFirstFrame, bytesAtLevel: counter.bytes, requests: counter.requests };
}

const { server, url } = await startServer(site);
const profile = await mkdtemp(join(tmpdir(), "tavro-bench-"));
const browser = await launchChromium(profile);
try {
  const page = await browser.newPage();
  await setPhone(page);
  const first = await measureVisit(page, () => page.goto(url), 0);
  // Level 1 played and left, the rest of the assets and then the offline copy come: the reload finds
  // them, and goes on to level 2.
  await waitForBoard(page, "level 1's tutorial ends");
  await traceEveryAnswer(page);
  await takeResult(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000, polling: 100 });
  const reload = await measureVisit(page, () => page.reload(), 1);
  const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
  for (const [name, visit] of [["first load", first], ["reload", reload]]) {
    console.log(`${name}: first frame ${visit.firstFrameMs} ms, the level ready ${visit.levelMs} ms; ` +
      `${kb(visit.bytesAtFirstFrame)} by the first frame, ${kb(visit.bytesAtLevel)} by the level`);
    if (process.env.TAVRO_WEB_BENCH_VERBOSE) for (const request of visit.requests) console.log(`  ${request}`);
  }
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
