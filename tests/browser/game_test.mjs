// The web build in a real browser: Debian's Chromium, headless, drawing WebGL 2 through SwiftShader, a phone's
// 390 x 844 viewport with touch. Usage: node tests/browser/game_test.mjs SITE_DIR (CTest runs it; exit 77 when
// there is no Chromium, which CTest reports as skipped).
// The page is asked about the game through its probes (platform/web/probe.cpp): object names are the HUD's.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { serve } from '../../scripts/lib/serve.mjs';

const site = resolve(process.argv[2] || 'build/web/site');
const executable = findChromium();
if (!executable) {
  console.log('browser tests skipped: no chromium on PATH (scripts/setup-web installs Debian\'s), nor $CHROMIUM');
  process.exit(77);
}
const { chromium } = await import('playwright-core');

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// SwiftShader gives WebGL 2 without a GPU; the machine's network is closed, so Chromium's own traffic is off.
const chromiumFlags = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
  '--no-default-browser-check', '--disable-features=Translate,MediaRouter',
];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  return null;
}

let server;
let origin;
before(async () => {
  server = await serve(site, 0);
  origin = `http://127.0.0.1:${server.address().port}/`;
});
after(() => server.close());

// --- The page and the game, as a test sees them ---

class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  // `emulate`: make the browser a phone first (a context made by Playwright is one already).
  // `page`: load in this page; `newPage`: in a new one (else the context's first). `mayStop`: the game may
  // refuse to start.
  static async open(context, url, { emulate = false, page = null, newPage = false, mayStop = false } = {}) {
    page = page || (newPage ? await context.newPage() : context.pages()[0] || (await context.newPage()));
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const game = new GamePage(page, await context.newCDPSession(page));
    game.errors = errors;
    if (emulate) {
      const { width, height } = phone.viewport;
      await game.cdp.send('Emulation.setDeviceMetricsOverride',
                          { width, height, deviceScaleFactor: phone.deviceScaleFactor, mobile: true });
      await game.cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    }
    await page.goto(url);
    await page.waitForFunction(() => window.Module?.deskdarts?.firstFrameMs > 0 || window.Module?.deskdarts?.stopped,
                               null, { timeout: 60000 });
    if (!mayStop) assert.equal(await page.evaluate(() => Module.deskdarts.stopped), '', 'the game stopped');
    return game;
  }

  probe(name, ...args) {
    const returnsText = name === 'text' || name === 'centre';
    return this.page.evaluate(([name, args, returnsText]) =>
      Module.ccall('deskdarts_probe_' + name, returnsText ? 'string' : 'number',
                   args.map((a) => (typeof a === 'number' ? 'number' : 'string')), args), [name, args, returnsText]);
  }
  shown(name) { return this.probe('shown', name).then(Boolean); }
  text(name) { return this.probe('text', name).then((t) => t.trim()); }
  stored(key) { return this.probe('stored_int', key, -1); }

  // Resolves once `condition` (an async function of this page) holds; fails after `seconds`.
  async until(what, condition, seconds = 60) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await condition()) return;
      await this.page.waitForTimeout(100);
    }
    assert.fail(`${what} did not happen within ${seconds} s`);
  }

  frames(n) {
    return this.page.evaluate((n) => new Promise((done) => {
      let left = n;
      (function next() { if (left-- <= 0) done(); else requestAnimationFrame(next); })();
    }), n);
  }

  // Touches through Chromium's input pipeline, as a phone's screen reports them: CSS pixels of the page.
  touch(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent',
                         { type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 8, radiusY: 8 })) });
  }
  async tap(name) {
    const at = await this.probe('centre', name, await this.page.evaluate(() => devicePixelRatio));
    assert.ok(at, `${name} is not on the canvas`);
    const box = await this.page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    const [x, y] = at.split(',').map(Number);
    await this.touch('touchStart', [[box.left + x, box.top + y]]);
    await this.frames(2);
    await this.touch('touchEnd', []);
    await this.frames(2);
  }
  // A finger put down below the thrower, drawn up by `up` CSS pixels over a few frames, and lifted.
  async throwDart(up = 120) {
    const x = 195, y = 640;
    await this.touch('touchStart', [[x, y]]);
    await this.frames(2);
    for (let step = 1; step <= 6; ++step) {
      await this.touch('touchMove', [[x, y - (up * step) / 6]]);
      await this.frames(1);
    }
    await this.frames(2);
    await this.touch('touchEnd', []);
  }
  key(code) { return this.page.keyboard.press(code); }
  dartsLeft(side) { return this.probe('shown_count', side === 'player' ? 'DartsCounterA' : 'DartsCounterB'); }
  saved() { return this.page.evaluate(() => Module.deskdarts.saved); }
  firstFrameMs() { return this.page.evaluate(() => Module.deskdarts.firstFrameMs); }

  // What the screen shows, summed up by the browser's own PNG decoder: the share of distinct colours (in
  // steps of 16 per channel) and, in the box around the centre of `name`, the share of near-white and
  // near-black pixels (the HUD's outlined letters).
  async look(name) {
    const png = (await this.page.screenshot()).toString('base64');
    const ratio = await this.page.evaluate(() => devicePixelRatio);
    const [cx, cy] = (await this.probe('centre', name, ratio)).split(',').map((v) => Number(v) * ratio);
    return this.page.evaluate(async ([png, cx, cy]) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      const all = g.getImageData(0, 0, image.width, image.height).data;
      const colours = new Set();
      for (let i = 0; i < all.length; i += 4) colours.add((all[i] >> 4) << 8 | (all[i + 1] >> 4) << 4 | all[i + 2] >> 4);
      const w = Math.round(image.width * 0.3), h = Math.round(image.height * 0.04);
      const box = g.getImageData(Math.round(cx - w / 2), Math.round(cy - h / 2), w, h).data;
      let white = 0, black = 0;
      for (let i = 0; i < box.length; i += 4) {
        const [r, gg, b] = [box[i], box[i + 1], box[i + 2]];
        if (r > 235 && gg > 235 && b > 235) white++;
        if (r + gg + b < 150) black++;
      }
      return { colours: colours.size, white: white / (w * h), black: black / (w * h), width: image.width };
    }, [png, cx, cy]);
  }
}

const kLevelTitle = 'LevelTitle';
const kTapToStart = 'TapToStartLayerRef';
const kCoins = 'GameDataManager.CurrencyCount';
const kLevel = 'GameDataManager.NextLevel';

async function levelOver(game) {
  if (await game.shown('FinishDialog')) return 'won';
  for (const dialog of ['FailDialog', 'MatchFailDialog', 'ChallengeFailDialog']) if (await game.shown(dialog)) return 'lost';
  return null;
}

// --- The tests ---

describe('the game in a phone-sized headless Chromium', () => {
  let browser;
  before(async () => {
    browser = await chromium.launch({ executablePath: executable, headless: true, args: chromiumFlags });
  });
  after(() => browser?.close());

  test('shows its start screen, starts on a tap and plays level 1 to its end with touch throws', async () => {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, origin);
    console.log(`start-up: first frame drawn ${(await game.firstFrameMs()).toFixed(0)} ms after the page began to load`);
    await game.until('the start screen', () => game.shown(kTapToStart));
    assert.equal(await game.text(kLevelTitle), 'LEVEL 1');

    const look = await game.look(kLevelTitle);
    assert.equal(look.width, 390 * 2, 'the canvas is drawn at the device pixel ratio');
    assert.ok(look.colours > 200, `a blank or flat picture: ${look.colours} colours`);
    assert.ok(look.white > 0.04 && look.black > 0.04, `no outlined title text where "LEVEL 1" is: ${JSON.stringify(look)}`);

    // A phone's browser holds the sound back until the first tap; headless Chromium does not, so the test
    // holds it back itself.
    const sound = () => game.page.evaluate(() => AL.currentCtx?.audioCtx.state);
    await game.page.evaluate(() => AL.currentCtx.audioCtx.suspend());
    assert.equal(await sound(), 'suspended');
    await game.tap(kTapToStart);
    await game.until('the level to start', async () => !(await game.shown(kTapToStart)), 20);
    await game.until('the sound to start with the tap', async () => (await sound()) === 'running', 5);

    const before = await game.dartsLeft('player');
    await game.throwDart();
    await game.until('the player\'s dart counter to go down', async () => (await game.dartsLeft('player')) === before - 1, 30);

    // The rest of the level: a throw whenever it is the player's turn, the tutorial panels closed as they come.
    let outcome = null;
    const end = Date.now() + 300 * 1000;
    while (!(outcome = await levelOver(game)) && Date.now() < end) {
      if (await game.shown('FinishTutorialButton')) {
        await game.tap('FinishTutorialButton');
        continue;
      }
      const left = await game.dartsLeft('player');
      await game.throwDart();
      const start = Date.now();
      while (Date.now() - start < 8000 && (await game.dartsLeft('player')) === left && !(await levelOver(game)) &&
             !(await game.shown('FinishTutorialButton'))) {
        await game.page.waitForTimeout(200);
      }
    }
    assert.ok(outcome, 'level 1 did not end within 5 minutes');
    console.log(`level 1 played to its end: ${outcome}`);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('without storage (refused by the browser) it says so on screen and still plays', async () => {
    const context = await browser.newContext(phone);
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); },
      });
    });
    const game = await GamePage.open(context, origin);
    const notice = game.page.locator('#notice');
    assert.ok(await notice.isVisible(), 'no notice on screen');
    assert.match(await notice.textContent(), /does not let the game keep your progress.*SecurityError/);
    await game.until('the start screen', () => game.shown(kTapToStart));
    await game.tap(kTapToStart);
    await game.until('the level to start', async () => !(await game.shown(kTapToStart)), 20);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('a hidden tab pauses the game: no frames while hidden, on again when shown', async () => {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, origin);
    await game.until('the start screen', () => game.shown(kTapToStart));
    const setHidden = (hidden) => game.page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hiddenAt = await game.probe('run_time');
    await game.page.waitForTimeout(2000);
    assert.equal(await game.probe('run_time'), hiddenAt, 'the game ran while the tab was hidden');
    await setHidden(false);
    await game.frames(3);
    assert.ok((await game.probe('run_time')) > hiddenAt, 'the game did not go on when the tab was shown');
    await context.close();
  });

  test('a damaged progress file is kept aside whole, and a new game starts with a notice', async () => {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, origin);
    const damaged = 'not a database, but a file written by something else';
    await game.page.evaluate((text) => new Promise((done, fail) => {
      Module.deskdarts.db = null;  // the running game saves no more
      const open = indexedDB.open('deskdarts', 1);
      open.onsuccess = () => {
        const tx = open.result.transaction('files', 'readwrite');
        tx.objectStore('files').put(new TextEncoder().encode(text).buffer, 'prefs.sqlite3');
        tx.oncomplete = done;
        tx.onabort = () => fail(tx.error);
      };
    }), damaged);
    const reloaded = await GamePage.open(context, origin);
    await reloaded.until('the notice', () => reloaded.shown('NoticeDialog'));
    assert.match(await reloaded.text('NoticeDialog'), /could not be read, so a new game has started/);
    await reloaded.until('the first save', async () => (await reloaded.saved()) > 0);
    const files = await reloaded.page.evaluate(() => new Promise((done) => {
      indexedDB.open('deskdarts', 1).onsuccess = (e) => {
        const all = {};
        const cursor = e.target.result.transaction('files').objectStore('files').openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return done(all);
          all[c.key] = new TextDecoder().decode(new Uint8Array(c.value).slice(0, 60));
          c.continue();
        };
      };
    }));
    const aside = Object.keys(files).filter((name) => name.startsWith('prefs.sqlite3.damaged-'));
    assert.equal(aside.length, 1, `kept: ${Object.keys(files)}`);
    assert.equal(files[aside[0]], damaged);
    assert.ok(files['prefs.sqlite3'].startsWith('SQLite format 3'), 'no fresh store');
    await context.close();
  });

  test('one game per browser: a second tab says where the game is and starts once the first is closed', async () => {
    const context = await browser.newContext(phone);
    const first = await GamePage.open(context, origin);
    const second = await GamePage.open(context, origin, { newPage: true, mayStop: true });
    assert.match(await second.page.locator('#notice').textContent(), /open in another tab/);
    assert.equal(await second.page.evaluate(() => Module.deskdarts.firstFrameMs), 0);
    await first.page.close();
    const again = await GamePage.open(context, origin, { page: second.page });
    await again.until('the start screen', () => again.shown(kTapToStart));
    await context.close();
  });
});

describe('progress kept in the browser', () => {
  // A browser of our own on a profile folder of our own, so that it can be killed and started again on it.
  let profile;
  let running;
  before(() => { profile = mkdtempSync(join(tmpdir(), 'deskdarts-profile-')); });
  after(async () => {
    await running?.close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  });

  async function startChromium() {
    const args = [...chromiumFlags, '--headless=new', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
                  '--window-size=390,844', 'about:blank'];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    // A process group of its own, so that what the browser started goes with it at the end.
    const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
    const endpoint = await new Promise((found, fail) => {
      let text = '';
      const timer = setTimeout(() => fail(new Error(`Chromium gave no DevTools address:\n${text}`)), 30000);
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
        if (m) { clearTimeout(timer); found(m[1]); }
      });
      child.on('exit', (code) => fail(new Error(`Chromium exited (${code}):\n${text}`)));
    });
    const browser = await chromium.connectOverCDP(endpoint);
    const context = browser.contexts()[0];
    const exited = new Promise((done) => child.on('exit', (code, signal) => done(signal || code)));
    const killGroup = () => { try { process.kill(-child.pid, 'SIGKILL'); } catch {} };
    return {
      context,
      // The browser's own process, as the system kills an app; its helpers are ended after.
      kill: async () => {
        child.kill('SIGKILL');
        const how = await exited;
        killGroup();
        return how;
      },
      close: async () => {
        await browser.close().catch(() => {});
        killGroup();
        await exited;
      },
    };
  }

  test('a level won and coins earned survive a reload, and a browser killed right after a save', async () => {
    running = await startChromium();
    let game = await GamePage.open(running.context, origin + '?dev', { emulate: true });
    await game.until('the start screen', () => game.shown(kTapToStart));
    assert.equal(await game.text(kLevelTitle), 'LEVEL 1');

    // Win level 1 (the developer's W) and go on through the finish dialog's button, as a player taps it.
    await game.tap(kTapToStart);
    await game.until('the level to start', async () => !(await game.shown(kTapToStart)), 20);
    await game.key('KeyW');
    await game.until('the finish dialog', () => game.shown('FinishDialog'), 30);
    await game.until('its next button', () => game.shown('NextButton'), 30);
    await game.frames(5);
    await game.tap('NextButton');
    await game.until('level 2', async () => (await game.stored(kLevel)) === 2, 30);
    await game.until('the start screen of level 2', () => game.shown(kTapToStart), 30);
    const coins = await game.stored(kCoins);
    assert.ok(coins > 0, `no coins for a won level: ${coins}`);
    await game.until('the save', async () => (await game.saved()) > 0);

    game = await GamePage.open(running.context, origin);
    await game.until('the start screen', () => game.shown(kTapToStart));
    assert.equal(await game.text(kLevelTitle), 'LEVEL 2');
    assert.equal(await game.text('CurrencyCountText'), String(coins));

    // +100 coins (the developer's C), then SIGKILL as soon as IndexedDB has confirmed the write.
    game = await GamePage.open(running.context, origin + '?dev');
    const page = game.page;
    await game.until('the start screen', () => game.shown(kTapToStart));
    const savedBefore = await game.saved();
    await game.key('KeyC');
    await game.until('the coins to be stored', async () => (await game.stored(kCoins)) === coins + 100, 20);
    await page.waitForFunction((n) => Module.deskdarts.saved > n, savedBefore, { polling: 'raf' });
    assert.equal(await running.kill(), 'SIGKILL');

    running = await startChromium();
    game = await GamePage.open(running.context, origin, { emulate: true });
    await game.until('the start screen', () => game.shown(kTapToStart));
    assert.equal(await game.stored(kCoins), coins + 100, 'the coins saved before the kill are gone');
    assert.equal(await game.text(kLevelTitle), 'LEVEL 2');
  });
});
