// The browser build in headless Chromium, driven as a player would drive it.
//
//   node web/tests/page_test.mjs PAGE_DIR [--native RECESS_BINARY] [--shots DIR] [--levels N]
//
// 1. An autoplayed season in the page (the same --autoplay arguments as the desktop, passed in the
//    address); its JSON summary is read back, and its wall time is set against the desktop build's.
// 2. A fresh player: the page boots to the lobby, the advert is closed, PLAY is pressed, the stick is
//    dragged, the level must show on a screenshot that is not blank; the page is reloaded and the lobby
//    must show the same day and coins.
// 3. The autoplay bot plays the next level in the page on that saved data; a new page load must then
//    show the day and coins it ended with.
// 4. A lost WebGL context: the page starts again from the saved data.
// 5. Videos play in the page (video_check.mjs).
// Every wait has a deadline; the first failure ends the run with exit code 1.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { checkVideo, makeVideoFiles } from './video_check.mjs';

const require = createRequire(process.env.RECESS_NODE_MODULES ? path.join(process.env.RECESS_NODE_MODULES, 'x.js') : import.meta.url);
const puppeteer = require('puppeteer-core');

const argv = process.argv.slice(2);
const pageDir = argv[0] && path.resolve(argv[0]);
const option = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const nativeBinary = option('--native', '');
const shotsDir = option('--shots', fs.mkdtempSync(path.join(os.tmpdir(), 'recess-page-shots-')));
const seasonLevels = Number(option('--levels', '8'));
if (!pageDir || !fs.existsSync(path.join(pageDir, 'index.html'))) {
  console.error('page_test: no page in ' + pageDir);
  process.exit(2);
}
fs.mkdirSync(shotsDir, { recursive: true });

const figures = {};
function fail(message) {
  console.error('page_test: FAILED: ' + message);
  console.log(JSON.stringify({ ok: false, failure: message, figures }));
  process.exit(1);
}
function step(message) {
  console.log('page_test: ' + message);
}

// [SECTION] The page server (127.0.0.1, a free port)

const testFiles = makeVideoFiles(shotsDir);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.webm': 'video/webm' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = testFiles[name] || path.join(pageDir, path.normalize(name));
  if (!testFiles[name] && !file.startsWith(path.resolve(pageDir)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;
const pageUrl = (args) => base + (args ? '?args=' + encodeURIComponent(args) : '');

// [SECTION] The browser

const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'recess-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir,
  protocolTimeout: 60000,
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
    '--autoplay-policy=no-user-gesture-required', '--window-size=540,960'],
});
const overall = setTimeout(() => fail('the whole run took more than 5 minutes'), 300000);
let page;

async function openPage(args) {
  if (page) await page.close();
  page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  page.on('pageerror', (e) => console.error('page error: ' + e.message));
  await page.goto(pageUrl(args), { waitUntil: 'load', timeout: 30000 });
}

/// Polls `fn` in the page until it gives something truthy; fails with `what` after `seconds`.
async function waitFor(what, seconds, fn, arg) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(fn, arg);
    if (value) return value;
    const state = await page.evaluate(() => window.recess && { exit: window.recess.exitCode, aborted: window.recess.aborted });
    if (state && state.aborted) fail(`${what}: the game stopped (${state.aborted})`);
    if (Date.now() > until) fail(`${what}: not within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

/// The UI element named `name` (window pixels, tappable, text), or null.
async function probeElement(name) {
  return page.evaluate((n) => {
    if (!window.Module || !Module._recess_probe || !window.recess.started) return null;
    const size = n.length * 4 + 1;
    const at = Module._malloc(size);
    Module.HEAPU8.set(new TextEncoder().encode(n + '\0'), at);
    const text = Module.UTF8ToString(Module._recess_probe(at));
    Module._free(at);
    return JSON.parse(text);
  }, name);
}

/// Window pixels of the game to page pixels (the canvas is scaled to the window).
async function toPage(x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / 540 };
  });
  return { x: box.left + x * box.scale, y: box.top + y * box.scale };
}

async function tap(element) {
  const at = await toPage(element.x + element.width / 2, element.y + element.height / 2);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 120));
  await page.mouse.up();
}

/// Waits for the lobby (PLAY can be pressed), closing adverts on the way. Returns the seconds taken.
async function reachLobby(seconds) {
  const started = Date.now();
  const until = started + seconds * 1000;
  for (;;) {
    const play = await probeElement('BtnPlay');
    if (play && play.tappable) return (Date.now() - started) / 1000;
    const close = await probeElement('Close');
    if (close && close.tappable) {
      step('closing the advert');
      await tap(close);
    }
    const aborted = await page.evaluate(() => window.recess && window.recess.aborted);
    if (aborted) fail('the lobby: the game stopped (' + aborted + ')');
    if (Date.now() > until) fail(`the lobby did not show within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 150));
  }
}

async function lobbyRecord() {
  const day = await probeElement('TxtDay');
  const gold = await probeElement('TxtGold');
  if (!day || !gold) fail('the lobby shows no day or coins');
  return { day: day.text, coins: gold.text };
}

/// A screenshot saved to `name`.png; fails when it is one flat colour.
async function screenshot(name) {
  const file = path.join(shotsDir, name + '.png');
  const png = await page.screenshot({ path: file, type: 'png' });
  const spread = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const d = ctx.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < d.length; i += 4 * 97) colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
    return colours.size;
  }, Buffer.from(png).toString('base64'));
  step(`screenshot ${file}: ${spread} colours`);
  if (spread < 16) fail(`the screenshot ${name} is blank (${spread} colours)`);
  return file;
}

/// Asks the page to save to IndexedDB and waits until a copy that started after now has finished.
async function persisted(what) {
  const before = await page.evaluate(() => window.recess.persisted);
  await page.evaluate(() => Module.recessPersist());
  await page.evaluate(() => Module.recessPersist());  // runs after any copy already under way
  await waitFor(what, 15, (n) => window.recess.persisted >= n + 2 || null, before);
}

/// Runs the page with `args` headless until the game ends; gives its summary and wall time.
async function autoplayInPage(args, seconds) {
  const started = Date.now();
  await openPage(args);
  await waitFor('the autoplayed run in the page', seconds, () => window.recess.exitCode !== null);
  const result = await page.evaluate(() => ({ code: window.recess.exitCode, out: window.recess.out }));
  const line = result.out.filter((l) => l.trim().startsWith('{')).pop();
  if (!line) fail('the page printed no summary (exit ' + result.code + ')');
  const summary = JSON.parse(line);
  return { code: result.code, summary, pageSeconds: (Date.now() - started) / 1000 };
}

try {
  // 1. A season in the page against the desktop build.
  const seasonArgs = `--headless --seed 1 --autoplay --levels ${seasonLevels} --seconds 1800`;
  const season = await autoplayInPage(seasonArgs + ' --data-dir /tmp/season', 240);
  if (season.code !== 0 || !season.summary.ok) fail('the season in the page did not end well: ' + JSON.stringify(season.summary));
  figures.pageSeasonWallSeconds = season.summary.wallTime;
  figures.pageSeasonLoadAndRunSeconds = season.pageSeconds;
  step(`season in the page: ${season.summary.levels} levels, wall time ${season.summary.wallTime.toFixed(2)} s`);
  if (nativeBinary) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'recess-native-season-'));
    const native = spawnSync(nativeBinary, [...seasonArgs.split(' '), '--data-dir', dir], { encoding: 'utf8', timeout: 300000 });
    fs.rmSync(dir, { recursive: true, force: true });
    const line = (native.stdout || '').split('\n').filter((l) => l.trim().startsWith('{')).pop();
    if (native.status !== 0 || !line) fail('the desktop season did not end well');
    const nativeSummary = JSON.parse(line);
    figures.nativeSeasonWallSeconds = nativeSummary.wallTime;
    figures.pageToNative = season.summary.wallTime / nativeSummary.wallTime;
    if (JSON.stringify(nativeSummary.results) !== JSON.stringify(season.summary.results))
      step('note: the page and the desktop played the season differently: ' + JSON.stringify(nativeSummary.results) + ' / ' + JSON.stringify(season.summary.results));
    step(`desktop season wall time ${nativeSummary.wallTime.toFixed(2)} s; page/desktop ${figures.pageToNative.toFixed(2)}`);
  }

  // 2. A fresh player in the window.
  const loadStarted = Date.now();
  await openPage('');
  figures.pageLoadToLobbySeconds = (Date.now() - loadStarted) / 1000 + (await reachLobby(90));
  step(`lobby after ${figures.pageLoadToLobbySeconds.toFixed(1)} s`);
  const first = await lobbyRecord();
  step(`lobby shows ${first.day}, ${first.coins} coins`);
  figures.lobbyShot = await screenshot('lobby');
  await tap(await probeElement('BtnPlay'));
  // The level is up once the lobby's PLAY is gone and the stick area takes a drag.
  const playGone = Date.now() + 60000;
  while (await probeElement('BtnPlay')) {
    if (Date.now() > playGone) fail('the level did not start within 60 s of PLAY');
    await new Promise((r) => setTimeout(r, 150));
  }
  await new Promise((r) => setTimeout(r, 1500));
  const stick = await toPage(540 * 0.5, 960 * 0.8);
  await page.mouse.move(stick.x, stick.y);
  await page.mouse.down();
  for (let i = 1; i <= 12; ++i) {
    await page.mouse.move(stick.x + i * 2, stick.y - i * 8);
    await new Promise((r) => setTimeout(r, 60));
  }
  await new Promise((r) => setTimeout(r, 1500));
  figures.levelShot = await screenshot('level');
  await page.mouse.up();
  const started = await probeElement('TxtTime');
  step('level clock: ' + (started ? started.text : 'none'));
  await persisted('saving before the reload');
  await page.reload({ waitUntil: 'load', timeout: 30000 });
  await reachLobby(90);
  const reloaded = await lobbyRecord();
  step(`after the reload the lobby shows ${reloaded.day}, ${reloaded.coins} coins`);
  if (reloaded.day !== first.day || reloaded.coins !== first.coins)
    fail(`the reload lost progress: ${JSON.stringify(first)} became ${JSON.stringify(reloaded)}`);
  await persisted('saving after the reload');

  // 3. The bot plays the next level on the saved data; the next page load shows where it ended.
  const next = await autoplayInPage('--headless --seed 2 --autoplay --levels 1 --no-lobby --seconds 600', 120);
  if (next.code !== 0 || !next.summary.ok) fail('the autoplayed level did not end well: ' + JSON.stringify(next.summary));
  await persisted('saving the autoplayed level');
  await openPage('');
  await reachLobby(90);
  const after = await lobbyRecord();
  step(`after the autoplayed level the lobby shows ${after.day}, ${after.coins} coins (summary: ${JSON.stringify(next.summary.coins)})`);
  if (after.day === first.day && after.coins === first.coins) fail('the autoplayed level left no trace in the saved data');

  // 4. A lost WebGL context: the page starts again from the saved data.
  await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    window.recessLoseContext = gl && gl.getExtension('WEBGL_lose_context');
    window.recessLoseContext.loseContext();
  });
  await waitFor('the lost context noticed', 10, () => window.recess.contextLost > 0);
  const navigation = page.waitForNavigation({ timeout: 30000 });
  await page.evaluate(() => window.recessLoseContext.restoreContext());
  await navigation;
  await reachLobby(90);
  const restored = await lobbyRecord();
  if (restored.day !== after.day || restored.coins !== after.coins)
    fail(`the page lost progress over a lost context: ${JSON.stringify(after)} became ${JSON.stringify(restored)}`);
  step('a lost WebGL context: the page started again with the same progress');

  // 5. Videos in the page.
  await checkVideo({ page, base, files: testFiles, shotsDir, probeElement, toPage, screenshot, step, fail });
} catch (e) {
  fail(e && e.stack ? e.stack : String(e));
} finally {
  clearTimeout(overall);
}
await browser.close();
server.close();
fs.rmSync(userDataDir, { recursive: true, force: true });
console.log(JSON.stringify({ ok: true, figures }));
