// The web game in a real browser: Debian's Chromium, headless, at a phone's size
// (844 x 390, touch, 3x pixels), driven by puppeteer-core. It taps from the splash through
// the menu and the garage into level 1, hands the wheel to the route bot until the level
// is won, checks a screenshot, reloads the page and finds the win kept. On the way: the
// portrait cover, full storage told once, the tilt, the hidden page and the back gesture.
//   node browser_test.cjs SITE_DIR NODE_MODULES_DIR [SCREENSHOT.png]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const [site, modules, shotPath] = process.argv.slice(2);
const puppeteer = require(path.join(modules, 'puppeteer-core'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((req, res) => {
    const name = path.join(site, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (!name.startsWith(site) || !fs.existsSync(name) || fs.statSync(name).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    fs.createReadStream(name).pipe(res);
  });
  return new Promise(done => server.listen(0, '127.0.0.1', () => done(server)));
}

// The distinct colours of a PNG (8-bit RGB or RGBA, as Chromium writes them), sampled.
function pngColours(png) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString('ascii', pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, rows = [];
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a; else if (filter === 2) p = b; else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = (line[i] + p) & 255;
    }
    rows.push(line); prev = line;
  }
  const colours = new Set();
  for (let y = 0; y < height; y += 4)
    for (let x = 0; x < width; x += 4) {
      const o = x * channels;
      colours.add((rows[y][o] << 16) | (rows[y][o + 1] << 8) | rows[y][o + 2]);
    }
  return { width, height, colours: colours.size };
}

function fail(message) { throw new Error(message); }

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/haulroad.html?ads=none`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const log = [];
  try {
    const page = await browser.newPage();
    page.on('console', m => log.push(m.text()));
    page.on('pageerror', e => log.push('page error: ' + (e.stack || e.message)));
    const landscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
                        hasTouch: true, isLandscape: true };
    await page.setViewport(landscape);

    const where = p => page.evaluate(p => Module.ccall('haulroad_where', 'string', ['string'], [p]), p);
    const state = k => page.evaluate(k => Module.ccall('haulroad_state', 'string', ['string'], [k]), k);
    const until = async (what, test, seconds) => {
      const end = Date.now() + seconds * 1000;
      for (;;) {
        const v = await test().catch(() => null);
        if (v) return v;
        if (Date.now() > end) fail(`waited ${seconds} s for ${what}`);
        await new Promise(r => setTimeout(r, 100));
      }
    };
    // "time SCALE notices COUNT tilt LEAN": the game clock, the player's notices, the tilt.
    const watch = async () => {
      const [, time, , notices, , tilt] =
        (await page.evaluate(() => Module.ccall('haulroad_watch', 'string', [], []))).split(' ');
      return { time: +time, notices: +notices, tilt };
    };
    const shown = p => until(`${p} on screen`, async () => { const w = await where(p); return /^[\d.-]+ /.test(w) && w; }, 20);
    const scene = (name, seconds = 20) => until(`scene ${name}`, async () => (await state('x')).startsWith(name + ' '), seconds);
    // Taps the middle of what the game draws at PATH; the game's pixels are the canvas's.
    const tap = async p => {
      const [x, y, w, h] = (await shown(p)).split(' ').map(Number);
      const scale = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
      await page.touchscreen.tap((x + w / 2) / scale, (y + h / 2) / scale);
    };

    // Every WebGL state query the game makes is counted: browsers stall on them, so none
    // may come during a frame of play.
    await page.evaluateOnNewDocument(() => {
      window.glQueries = {};
      const proto = WebGL2RenderingContext.prototype;
      for (const name of Object.getOwnPropertyNames(proto)) {
        if (!/^(get|isEnabled|checkFramebufferStatus)/.test(name) || name === 'getExtension') continue;
        const real = Object.getOwnPropertyDescriptor(proto, name);
        if (typeof real.value !== 'function') continue;
        proto[name] = function (...a) {
          window.glQueries[name] = (window.glQueries[name] || 0) + 1;
          return real.value.apply(this, a);
        };
      }
    });

    const started = Date.now();
    await page.goto(url);
    await until('the game', () => page.evaluate(() => typeof Module !== 'undefined' && !!Module._haulroad_where), 60);
    await scene('startMenu', 60);
    const menuSeconds = (Date.now() - started) / 1000;
    console.log(`page load to main menu: ${menuSeconds.toFixed(1)} s`);

    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, devicePixelRatio]);
    console.log(`canvas ${canvas[0]} x ${canvas[1]} at pixel ratio ${canvas[2]}`);
    if (canvas[0] < 844 || canvas[1] < 390) fail(`the canvas ${canvas} does not fill the screen`);

    // In portrait nothing is squeezed: a cover asks the player to turn the phone, and it
    // goes once the phone is turned back.
    const turnShown = () =>
      page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    if (await turnShown()) fail('the "turn your phone" cover shows in landscape');
    await page.setViewport({ ...landscape, width: 390, height: 844, isLandscape: false });
    await until('the "turn your phone" cover in portrait', turnShown, 5);
    await page.setViewport(landscape);
    await until('the cover gone in landscape', async () => !(await turnShown()), 5);
    console.log('the "turn your phone" cover shows in portrait only');

    // Storage full: the browser refuses every write of the menu's commits (as IndexedDB
    // does on a full disk); the player is told once and the game goes on. The storage
    // comes back before the level, whose win must be kept.
    const noticesBefore = (await watch()).notices;
    await until('the start-up saves', () => page.evaluate(() => !Module.haulroadSaving), 20);
    const savesBefore = await page.evaluate(() => Module.haulroadSaved || 0);
    await page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await tap('Canvas/MainPanel/PlayButton');
    await tap('Canvas/NextPanel/GarageCard/GarageButton');
    await scene('Garage');
    await tap('Canvas/Selection/PlayButton');
    await scene('LevelSelection');
    await until('the menu saves done', () => page.evaluate(() => !Module.haulroadSaving), 20);
    const failedSaves = log.filter(l => /profile could not be saved/.test(l)).length;
    const saves = (await page.evaluate(() => Module.haulroadSaved || 0)) - savesBefore;
    const notices = (await watch()).notices - noticesBefore;
    console.log(`storage full: ${failedSaves} of ${saves} saves failed, ${notices} notice(s)`);
    if (failedSaves < 2) fail(`${failedSaves} failed saves while the storage was full, not 2 or more`);
    if (notices !== 1) fail(`the full storage was told ${notices} times, not once`);
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });

    await tap('Canvas/Viewport/Pager/Content/Page1/Level1');
    await scene('Gameplay');
    await tap('@GameManager.objectiveMenu/Card/Go');

    // Tilt: once the tilt controls are chosen the phone's lean reaches them (half a full
    // tilt, the phone held in landscape).
    await tap('Canvas/ModeTilt');
    await until('the tilt controls', async () => (await watch()).tilt !== 'none', 10);
    await page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: { x: 0, y: -9.81 * Math.SQRT1_2 / 2, z: 7 } })));
    await until('the lean in the game', async () => Math.abs(+(await watch()).tilt - 0.5) < 0.01, 5)
      .catch(async e => fail(e.message + ` (screen at ${await page.evaluate(() => screen.orientation.angle)} degrees)`));
    await tap('Canvas/ModeButtons');
    console.log('the phone\'s lean reached the tilt controls');

    // The page hidden pauses the level; shown again the game draws on, paused, and the
    // back gesture does what the back key does: resumes the paused level, pauses a
    // running one.
    const setHidden = hidden => page.evaluate(h => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const pausedShown = async () => /^[\d.-]+ /.test(await where('@GameManager.pauseMenu'));
    const paused = async () => (await watch()).time === 0 && await pausedShown();
    const running = async () => (await watch()).time > 0 && !(await pausedShown());
    await until('the level running', running, 10);
    await setHidden(true);
    await until('the level paused with the page hidden', paused, 5);
    await setHidden(false);
    await page.evaluate(() => { Module.haulroadFrameMs.length = 0; });
    await until('frames with the page shown again', () => page.evaluate(() => Module.haulroadFrameMs.length >= 3), 10);
    if (!(await paused())) fail('the level did not stay paused for the player');
    await page.evaluate(() => history.back());
    await until('the back gesture resuming the level', running, 5);
    await page.evaluate(() => history.back());
    await until('the back gesture pausing the level', paused, 5);
    await page.evaluate(() => history.back());
    await until('the back gesture resuming the level again', running, 5);
    console.log('a hidden page pauses the level; the back gesture pauses and resumes it');

    await page.evaluate(() => Module._haulroad_bot(1));
    const played = Date.now();
    // A few seconds of driving after the level's first frames (which may load textures).
    await new Promise(r => setTimeout(r, 2000));
    await page.evaluate(() => { window.glQueries = {}; });
    await new Promise(r => setTimeout(r, 3000));
    const queries = await page.evaluate(() => window.glQueries);
    if (Object.keys(queries).length) fail('WebGL state queries during play: ' + JSON.stringify(queries));
    console.log('no WebGL state queries in 3 s of play');
    // The frame's CPU time on each quality level while the bot drives (a figure, and a
    // check that every level draws).
    for (const [index, name] of [[0, 'High'], [1, 'Medium'], [2, 'Low']]) {
      await page.evaluate(i => Module._haulroad_quality(i), index);
      await new Promise(r => setTimeout(r, 1000));
      await page.evaluate(() => { Module.haulroadFrameMs.length = 0; });
      const logged = log.length, from = Date.now();
      // 3 s, or longer until 3 frames came (SwiftShader draws High at about one a second).
      await new Promise(r => setTimeout(r, 3000));
      await until(`3 frames at ${name}`, () => page.evaluate(() => Module.haulroadFrameMs.length >= 3), 10);
      const seconds = (Date.now() - from) / 1000;
      const ms = (await page.evaluate(() => Module.haulroadFrameMs.slice())).sort((a, b) => a - b);
      const glErrors = log.slice(logged).filter(l => /GL_INVALID|GL ERROR|WebGL: too many errors/.test(l));
      if (glErrors.length) fail(`WebGL errors at ${name}: ${glErrors.length}, the first: ${glErrors[0]}`);
      const mean = ms.reduce((a, b) => a + b, 0) / ms.length;
      console.log(`frame CPU time at ${name}: mean ${mean.toFixed(1)} ms, 95th percentile ` +
                  `${ms[Math.floor(ms.length * 0.95)].toFixed(1)} ms, ${(ms.length / seconds).toFixed(1)} frames/s`);
    }
    await page.evaluate(() => Module._haulroad_quality(0));

    await until('level 1 won', async () => /^[\d.-]+ /.test(await where('@GameManager.levelCompleteMenu')), 540);
    console.log(`the bot won level 1 in ${((Date.now() - played) / 1000).toFixed(1)} s`);
    if ((await state('INCREASE_LEVEL')).split('=')[1] !== '1') fail('the win was not counted');

    // The HUD's result panel lies inside the canvas, and the picture is a picture.
    const [px, py, pw, ph] = (await where('@GameManager.levelCompleteMenu')).split(' ').map(Number);
    if (px < -1 || py < -1 || px + pw > canvas[0] + 1 || py + ph > canvas[1] + 1)
      fail(`the result panel ${px},${py} ${pw}x${ph} is outside the canvas ${canvas}`);
    const shot = await page.screenshot({ type: 'png' });
    if (shotPath) fs.writeFileSync(shotPath, shot);
    const picture = pngColours(shot);
    console.log(`screenshot ${picture.width} x ${picture.height}, ${picture.colours} colours`);
    if (picture.colours < 50) fail('the screenshot is blank');

    // Saved in the browser: the win survives a reload.
    await until('the profile saved', () => page.evaluate(() => !Module.haulroadSaving), 20);
    await page.reload();
    await until('the game again', () => page.evaluate(() => typeof Module !== 'undefined' && !!Module._haulroad_where), 60);
    await scene('startMenu', 60);
    const kept = (await state('INCREASE_LEVEL')).split('=')[1];
    if (kept !== '1') fail(`after a reload INCREASE_LEVEL is ${kept}, not 1`);
    console.log('the win was kept after a reload');
  } catch (e) {
    console.log(log.slice(-40).join('\n'));
    throw e;
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => process.exit(0), e => { console.error('browser test: ' + e.message); process.exit(1); });
