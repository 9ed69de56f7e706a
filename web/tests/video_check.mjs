// The browser's video player, watched in the page: a clip made here with ffmpeg (VP8 in WebM, which
// every Chromium decodes) plays over a lobby element, once from the page's own file system (as a
// cached creative plays) and once from the page's own server; each must show moving pictures (the
// player's frame counter rises and two screenshots of it differ). Sources the player must refuse never
// show a picture.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

/// Makes the clip in `dir`; gives the files the page server serves besides the page (name → file).
export function makeVideoFiles(dir) {
  const clip = path.join(dir, 'clip.webm');
  const made = spawnSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', '-f', 'lavfi',
    '-i', 'testsrc=size=160x120:rate=15:duration=2', '-c:v', 'libvpx', '-b:v', '400k', '-auto-alt-ref', '0', clip],
  { encoding: 'utf8', timeout: 60000 });
  if (made.status !== 0) throw new Error('ffmpeg could not make the test clip: ' + (made.stderr || made.error));
  return { 'test/clip.webm': clip };
}

/// Runs on a page showing the lobby. `t` holds the page test's page, base address, files and helpers.
export async function checkVideo(t) {
  const { page, base, files, probeElement, step, fail } = t;
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const playOver = (name, source) => page.evaluate((n, s) => {
    const put = (text) => {
      const bytes = new TextEncoder().encode(text + '\0');
      const at = Module._malloc(bytes.length);
      Module.HEAPU8.set(bytes, at);
      return at;
    };
    const a = put(n);
    const b = put(s);
    const ok = Module._recess_probe_video(a, b);
    Module._free(a);
    Module._free(b);
    return ok;
  }, name, source);
  const videoOf = async (name) => {
    const e = await probeElement('Video' + name);
    return e && e.video ? { ...e.video, rect: e } : null;
  };
  const clipBytes = fs.readFileSync(files['test/clip.webm']);
  await page.evaluate((b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    FS.writeFile('/tmp/clip.webm', bytes);
  }, clipBytes.toString('base64'));

  // Moving pictures from a file of the page and from the page's own server.
  const cases = [
    { over: 'BtnPlay', source: '/tmp/clip.webm', what: 'a file of the page' },
    { over: 'TxtDay', source: base + 'test/clip.webm', what: "the page's own server" },
  ];
  for (const c of cases) {
    if (!(await playOver(c.over, c.source))) fail(`video: no element ${c.over} to play over`);
    const until = Date.now() + 15000;
    let v;
    while (!(v = await videoOf(c.over)) || !v.prepared) {
      if (Date.now() > until) fail(`video from ${c.what}: not prepared within 15 s (${JSON.stringify(v)})`);
      await sleep(100);
    }
    if (v.width !== 160 || v.height !== 120) fail(`video from ${c.what}: ${v.width} x ${v.height}, not 160 x 120`);
    const clip = await t.toPage(v.rect.x, v.rect.y);
    const far = await t.toPage(v.rect.x + v.rect.width, v.rect.y + v.rect.height);
    const region = { x: clip.x, y: clip.y, width: far.x - clip.x, height: far.y - clip.y };
    const shot = (n) => page.screenshot({ path: path.join(t.shotsDir, `video-${c.over}-${n}.png`), type: 'png', clip: region });
    // Three looks 1.2 s apart span the 2 s clip's end: it must go on moving after it starts over.
    let last = null;
    for (let look = 1; look <= 3; ++look) {
      const now = { v: await videoOf(c.over), png: Buffer.from(await shot(look)) };
      if (last) {
        step(`video from ${c.what}: ${now.v.frames - last.v.frames} new frames in 1.2 s, playing ${now.v.playing}`);
        if (!now.v.playing || now.v.frames - last.v.frames < 2) fail(`video from ${c.what}: the frames did not move (${last.v.frames} → ${now.v.frames})`);
        if (Buffer.compare(last.png, now.png) === 0) fail(`video from ${c.what}: two screenshots 1.2 s apart are the same`);
      }
      last = now;
      if (look < 3) await sleep(1200);
    }
  }
  await t.screenshot('video-lobby');

  // Refused or broken sources never show a picture, and leave no video element behind (the game's
  // diagnostic log is off in play, so the page cannot read why).
  const other = base.replace('127.0.0.1', 'localhost');
  const refused = [
    { over: 'TxtGold', source: other + 'test/clip.webm', what: 'plain http from another origin' },
    { over: 'BtnLuckySpin', source: 'file:///tmp/clip.webm', what: 'a file:// address' },
    { over: 'BtnSkin', source: '/tmp/no-such-clip.webm', what: 'a missing file' },
    { over: 'BtnGift', source: base + 'test/missing.webm', what: 'a missing clip on the page server' },
  ];
  for (const r of refused) {
    if (!(await playOver(r.over, r.source))) fail(`video: no element ${r.over} to play over`);
  }
  await sleep(3000);
  for (const r of refused) {
    const v = await videoOf(r.over);
    if (!v || v.prepared || v.frames > 0) fail(`video from ${r.what} was played: ${JSON.stringify(v)}`);
  }
  const elements = await page.evaluate(() => Object.keys(Module.recessVideos.items).length);
  if (elements !== cases.length) fail(`video: ${elements} video elements live, not the ${cases.length} playing`);
  step(`video: ${refused.map((r) => r.what).join(', ')}: refused, no element left`);
}
