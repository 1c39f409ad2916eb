// The browser build in a real browser: Debian's Chromium, headless with software WebGL, driven by
// puppeteer-core, as a phone (360 x 800 at device scale 3, touch only). It checks that the page is
// installable, goes offline and plays the first level from the service worker's copy with touch
// drags over the wheel's letters, checks the coins and the progress kept in the browser's storage,
// opens a second tab (refused, and it takes over when the first closes), hides a tab (silent, its
// clocks still), uses the back gesture, and makes a download fail; it takes screenshots.
//
// Usage: node browser_test.mjs SITE_FOLDER OUTPUT_FOLDER (scripts/web.sh test runs it).
// TAVRO_WEB_NODE_MODULES names the folder where puppeteer-core is installed; CHROMIUM the browser.
import { mkdtemp, mkdir, rm } from "node:fs/promises";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startServer } from "../../scripts/web/serve.mjs";
import {
  Failure, STEP_TIMEOUT_MS, canvasScale, check, click, framesDrawn, launchChromium, loadAndWaitForFirstFrame,
  probe, setPhone, sleep, takeResult, toPage, trace, traceEveryAnswer, waitForBoard, waitForProbe,
  waitFrames, walkToLevelList,
} from "./game_driver.mjs";

const [site, output] = process.argv.slice(2);
if (!site || !output || !process.env.TAVRO_WEB_NODE_MODULES) {
  console.error("usage: TAVRO_WEB_NODE_MODULES=DIR node browser_test.mjs SITE_FOLDER OUTPUT_FOLDER");
  process.exit(2);
}

// The configuration server's stand-in, on another port and so another origin than the page. It
// answers "1" (quit) and, until told otherwise, without the header that lets another origin read
// it: the browser must refuse the answer, and the game must take that as a network failure.
async function startConfigServer() {
  const config = { allowOrigin: false, body: "1", requests: 0 };
  const server = createServer((request, response) => {
    config.requests += 1;
    const headers = { "Content-Type": "text/plain" };
    if (config.allowOrigin) headers["Access-Control-Allow-Origin"] = "*";
    response.writeHead(200, headers).end(config.body);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  config.server = server;
  config.url = `http://127.0.0.1:${server.address().port}`;
  return config;
}

const figures = {};

// The player's files as the browser keeps them (emscripten's IDBFS: one database per folder).
async function storedFiles(page) {
  return page.evaluate(
    () =>
      new Promise((done, fail) => {
        const open = indexedDB.open("/home/web_user/.local/share/tavro");
        open.onerror = () => fail(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains("FILE_DATA")) return done([]);
          const keys = db.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
          keys.onsuccess = () => done(keys.result.map(String));
          keys.onerror = () => fail(keys.error);
        };
      }),
  );
}

// The page has no command line: the test sets the game's environment before it starts, as a
// shell would set TAVRO_CONFIG_SERVER.
async function setGameEnvironment(page, variables) {
  await page.evaluateOnNewDocument((values) => {
    let module;
    Object.defineProperty(window, "Module", {
      configurable: true,
      get: () => module,
      set: (value) => {
        if (value && value !== module) {
          (value.preRun ||= []).push(() => Object.assign(value.ENV, values));
        }
        module = value;
      },
    });
  }, variables);
}

async function waitForLog(log, text) {
  const start = Date.now();
  while (!log.some((line) => line.includes(text))) {
    if (Date.now() - start > STEP_TIMEOUT_MS) throw new Failure(`the game does not log "${text}"`);
    await sleep(50);
  }
}

async function playFirstLevel(page) {
  const before = await walkToLevelList(page);
  check(before.season === 0 && before.level === 0, `a new player starts on season 0, level 0, not ${before.season}, ${before.level}`);
  await click(page, before.levelButton);
  await waitForBoard(page, "the first level opens");

  const played = await traceEveryAnswer(page, async (state) => {
    await page.screenshot({ path: join(output, "level-1.png") });
    // A finger needs 48 CSS pixels: the pause and hint buttons have them on a 360-pixel phone.
    const scale = await canvasScale(page);
    for (const [side, name] of [["pauseButtonSide", "pause"], ["hintButtonSide", "hint"]])
      check(state[side] * scale >= 48, `the ${name} button is ${(state[side] * scale).toFixed(1)} CSS px, under 48`);
  });
  figures.answersTraced = played.traced;
  figures.framesPerSecondWhileTracing = played.framesPerSecond;

  const result = await takeResult(page);
  check(result.coins > before.coins, `finishing level 1 pays coins (${before.coins} before, ${result.coins} after)`);
  check(result.season === 0 && result.level === 1, `level 2 is the current one now, not ${result.season}, ${result.level}`);
  return result;
}

async function openPhonePage(context, config, problems, log) {
  const page = await context.newPage();
  await setPhone(page);
  await setGameEnvironment(page, { TAVRO_CONFIG_SERVER: config.url });
  page.on("pageerror", (error) => {
    problems.push(`page error: ${error.message}`);
    if (process.env.TAVRO_WEB_TEST_VERBOSE) console.log(`  [page error] ${error.message}`);
  });
  page.on("console", (message) => {
    log.push(message.text());
    if (process.env.TAVRO_WEB_TEST_VERBOSE) console.log(`  [page] ${message.text()}`);
  });
  return page;
}

// Chromium's own verdict on whether the page can be installed as an app.
async function installabilityErrors(page) {
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  await session.detach();
  return installabilityErrors.map((error) => error.errorId);
}

async function shownMessage(page) {
  return page.evaluate(() => {
    const status = document.getElementById("status");
    const retry = document.getElementById("retry");
    return {
      shown: getComputedStyle(status).display !== "none",
      text: document.getElementById("message").textContent,
      retry: getComputedStyle(retry).display !== "none",
    };
  });
}

async function waitForMessage(page, what, test) {
  const start = Date.now();
  for (;;) {
    const message = await shownMessage(page);
    if (message.shown && test(message)) return message;
    if (Date.now() - start > STEP_TIMEOUT_MS) throw new Failure(`${what}: not within ${STEP_TIMEOUT_MS} ms (${JSON.stringify(message)})`);
    await sleep(50);
  }
}

async function soundState(page) {
  return page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none");
}

const kOpenElsewhere = "تاورو هم‌اکنون در پنجره یا زبانهٔ دیگری باز است.";

async function main() {
  await mkdir(output, { recursive: true });
  const { server, url } = await startServer(site);
  const profile = await mkdtemp(join(tmpdir(), "tavro-chromium-"));
  const browser = await launchChromium(profile);
  const problems = [];
  const log = [];
  const config = await startConfigServer();
  try {
    const context = browser.defaultBrowserContext();
    const page = await openPhonePage(context, config, problems, log);
    figures.firstFrameMs = await loadAndWaitForFirstFrame(page, () => page.goto(url));
    const title = await page.title();
    check(title === "تاورو", `the page's title stays Persian (it is "${title}")`);
    const errors = await installabilityErrors(page);
    check(errors.length === 0, `Chromium finds the page installable (${errors.join(", ")})`);

    // Level 1, online. Once the player has left it, the rest of the assets comes, and after it the
    // service worker's copy of the build.
    const played = await playFirstLevel(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: STEP_TIMEOUT_MS });
    let stored = [];
    const storedBy = Date.now() + STEP_TIMEOUT_MS;
    while (!stored.some((key) => key.endsWith("/prefs.db")) && Date.now() < storedBy) {
      await sleep(100);
      stored = await storedFiles(page);
    }
    check(stored.some((key) => key.endsWith("/prefs.db")), `the preferences reach the browser's storage (it holds ${stored.join(", ") || "nothing"})`);

    // With the network off, a reload starts the game from that copy, with the progress kept.
    await page.setOfflineMode(true);
    figures.firstFrameOfflineMs = await loadAndWaitForFirstFrame(page, () => page.reload());
    const back = await waitForProbe(page, "the game runs again", (s) => s.running && s.coins !== undefined && s);
    check(back.coins === played.coins, `the coins come back after a reload (${played.coins} before, ${back.coins} after)`);
    check(back.season === played.season && back.level === played.level,
      `the progress comes back after a reload (level ${played.level} before, ${back.level} after)`);
    await page.screenshot({ path: join(output, "after-reload.png") });

    // The back gesture is the game's back key: it closes the level list, and the page stays.
    await walkToLevelList(page);
    const framesBeforeBack = await framesDrawn(page);
    await page.goBack();
    await waitForProbe(page, "the back gesture closes the level list", (s) => !s.levelButton);
    check(page.url() === url, `the back gesture does not leave the game (the page is at ${page.url()})`);
    check((await probe(page)).running && (await framesDrawn(page)) > framesBeforeBack,
      "the same game runs on after the back gesture (the page was not loaded again)");

    // Still offline, level 2 plays: a tap opens it, a drag traces an answer.
    const list = await walkToLevelList(page);
    await click(page, list.levelButton);
    const level2 = await waitForBoard(page, "level 2 opens at a tap");
    check(level2.level === 1 && level2.answersFound === 0, `level 2 opens with no answer found (${JSON.stringify(level2)})`);
    await trace(page, level2.nextAnswer);
    // Level 2's tutorial has the player buy a hint: these coins are what the first tab now keeps.
    const kept = await waitForProbe(page, "the board takes an answer traced offline", (s) => s.answersFound === 1 && s);
    await page.setOfflineMode(false);

    // A second tab of the game is refused while the first one runs, and writes nothing.
    const second = await openPhonePage(context, config, problems, log);
    await second.goto(url);
    const refusal = await waitForMessage(second, "the second tab says the game is open elsewhere", (m) => m.text.includes(kOpenElsewhere));
    check(!refusal.retry, "the second tab waits rather than asking to be reloaded");
    await second.screenshot({ path: join(output, "second-tab.png") });
    check(!(await probe(second)).running, "the second tab does not start the game");

    // The first tab, hidden behind the second, is silent and its clocks stand still; shown again
    // in the middle of a level, it opens the pause pop-up.
    const before = await probe(page);
    await second.bringToFront();
    await page.waitForFunction(() => document.visibilityState === "hidden", { timeout: STEP_TIMEOUT_MS });
    const hiddenFrames = await framesDrawn(page);
    const hiddenSeconds = 2;
    await sleep(hiddenSeconds * 1000);
    check((await framesDrawn(page)) === hiddenFrames, "a hidden tab draws no frames");
    const silent = await soundState(page);
    check(silent !== "running", `a hidden tab plays no sound (its audio is ${silent})`);
    await page.bringToFront();
    await waitFrames(page, 1);
    const shownAgain = await probe(page);
    // Between the two probes the clocks count the time the tab was shown only (a few frames).
    for (const clock of ["realTime", "gameTime"]) {
      const passed = shownAgain[clock] - before[clock];
      check(passed < hiddenSeconds / 2, `the ${clock} stands still while hidden (${passed.toFixed(2)} s passed over ${hiddenSeconds} s hidden)`);
    }
    check(shownAgain.paused, "coming back to a level in play opens the pause pop-up");
    check((await soundState(page)) === "running", "the sound comes back with the tab");
    const first = await probe(page);
    check(first.coins === kept.coins && first.level === kept.level,
      `the first tab keeps its progress beside the second (coins ${first.coins} of ${kept.coins}, level ${first.level} of ${kept.level})`);

    // When the first tab closes, the waiting one reads the data afresh and takes over by itself.
    await page.close();
    await second.bringToFront();
    const takenOver = await waitForProbe(second, "the waiting tab takes over", (s) => s.running && s.coins !== undefined && s);
    check(takenOver.coins === kept.coins && takenOver.level === kept.level,
      `the tab that takes over has the first one's progress (coins ${takenOver.coins}, level ${takenOver.level})`);
    await walkToLevelList(second);

    // A phone turned sideways: a Persian message asks to turn it back, and the game waits under it.
    await second.setViewport({ width: 800, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await second.waitForFunction(() => getComputedStyle(document.getElementById("turn")).display !== "none", { timeout: STEP_TIMEOUT_MS });
    await second.screenshot({ path: join(output, "sideways.png") });
    const sidewaysFrames = await framesDrawn(second);
    await sleep(500);
    check((await framesDrawn(second)) === sidewaysFrames, "the game waits while the phone is held sideways");
    await setPhone(second);
    await waitFrames(second, 3);
    check(await second.evaluate(() => getComputedStyle(document.getElementById("turn")).display === "none"),
      "the request to turn the phone goes once it is upright");

    // All this time the game asked the configuration server, whose "1" the browser kept from it.
    check(config.requests >= 2, `the game asks the configuration server at each start (${config.requests} requests)`);
    check(!log.some((line) => line.includes("Application Is Quit")), "a refused cross-origin answer is not obeyed");

    // An answer the server lets this page read is obeyed: "0" lets the game go on...
    config.allowOrigin = true;
    config.body = "0";
    await loadAndWaitForFirstFrame(second, () => second.reload());
    await waitForLog(log, "Application is Correct");
    // ... where Escape is the back key of a keyboard: it closes the level list.
    await walkToLevelList(second);
    await second.keyboard.press("Escape");
    await waitForProbe(second, "Escape closes the level list", (s) => !s.levelButton);

    // The player leaves only through the exit panel: the back gesture takes them back to the main
    // menu and opens it there, and its Yes writes the data and goes back to where they came from.
    for (let presses = 0; !(await probe(second)).exitYes; presses += 1) {
      check(presses < 10, "the back gesture does not reach the exit panel");
      await second.goBack();
      await sleep(500);
    }
    check(second.url() === url, `the back gesture stays in the game up to the exit panel (at ${second.url()})`);
    await waitFrames(second, 30); // the panel's show animation ends
    // A tap that asks nothing of the page after the finger is lifted: the page goes at once.
    const yes = await toPage(second, (await probe(second)).exitYes);
    await second.touchscreen.touchStart(yes.x, yes.y);
    await waitFrames(second, 2);
    await second.touchscreen.touchEnd();
    await second.waitForFunction(() => location.href === "about:blank", { timeout: STEP_TIMEOUT_MS });

    // ... and "1" ends the game: its data is written and the page goes back to where the player was.
    config.body = "1";
    await loadAndWaitForFirstFrame(second, () => second.goto(url));
    await waitForLog(log, "Application Is Quit");
    await waitForLog(log, "the game has ended");
    await second.waitForFunction(() => location.href === "about:blank", { timeout: STEP_TIMEOUT_MS });

    // No page error so far; the failed downloads below raise theirs, which is what they are tested for.
    check(problems.length === 0, problems.join("; "));

    // A download that fails halfway or a file that is not there shows a Persian message with a retry
    // button (a fresh profile, with no offline copy yet).
    const fresh = await browser.createBrowserContext();
    const failures = [
      ["the packed data fails", "tavro.data", (request) => request.abort("failed")],
      ["the program is not found", "tavro.wasm", (request) => request.respond({ status: 404, body: "" })],
    ];
    for (const [what, file, fail] of failures) {
      const failing = await openPhonePage(fresh, config, problems, log);
      await failing.setRequestInterception(true);
      failing.on("request", (request) => (request.url().includes(file) ? fail(request) : request.continue()));
      await failing.goto(url);
      await waitForMessage(failing, `${what}: its message shows`, (m) => m.retry && m.text.includes("بارگیری بازی کامل نشد"));
      await failing.screenshot({ path: join(output, `failed-${file}.png`) });
      await failing.close();
    }
    // With no WebAssembly, the page says so before it downloads anything large.
    const asked = [];
    const noWasm = await openPhonePage(fresh, config, problems, log);
    await noWasm.evaluateOnNewDocument(() => delete window.WebAssembly);
    noWasm.on("request", (request) => asked.push(request.url()));
    await noWasm.goto(url);
    await waitForMessage(noWasm, "no WebAssembly is told", (m) => m.retry && m.text.includes("WebAssembly"));
    check(!asked.some((address) => /tavro\.(js|wasm|data)/.test(address)), `no game file is downloaded without WebAssembly (${asked.join(", ")})`);
    await fresh.close();

  } catch (error) {
    // What the page showed when it went wrong, for the report.
    const [page] = (await browser.pages()).slice(-1);
    if (page) await page.screenshot({ path: join(output, "failure.png") }).catch(() => {});
    throw error;
  } finally {
    await browser.close();
    server.close();
    config.server.close();
    await rm(profile, { recursive: true, force: true });
  }
}

try {
  await main();
  console.log(`browser test figures: ${JSON.stringify(figures)}`);
  console.log("browser test: 1 passed, 0 failed");
} catch (error) {
  console.error(`browser test failed: ${error instanceof Failure ? error.message : error.stack}`);
  console.log("browser test: 0 passed, 1 failed");
  process.exit(1);
}
