// Start-up of the web build in headless Chromium: milliseconds from the start of the page load to the first
// frame the game draws, over several loads, each in a fresh browser with an empty profile (nothing cached).
// Usage: node scripts/lib/web_startup.mjs [SITE_DIR] [RUNS] [DEVICE_PIXEL_RATIO]   (scripts/web-startup)
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

import { serve } from './serve.mjs';

const require = createRequire(resolve('tests/browser/package.json'));
const { chromium } = require('playwright-core');
const [site = 'build/web/site', runs = '5', ratio = '2'] = process.argv.slice(2);
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const firstFrames = [];
for (let i = 0; i < Number(runs); ++i) {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM, headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
  const page = await browser.newPage({ viewport: { width: 390, height: 844 }, deviceScaleFactor: Number(ratio),
                                       hasTouch: true, isMobile: true });
  await page.goto(url);
  await page.waitForFunction(() => window.Module?.deskdarts?.firstFrameMs > 0, null, { timeout: 60000 });
  firstFrames.push(await page.evaluate(() => Module.deskdarts.firstFrameMs));
  await browser.close();
}
server.close();
firstFrames.sort((a, b) => a - b);
const ms = (v) => `${v.toFixed(0)} ms`;
console.log(`first frame after the page began to load, ${runs} fresh loads at 390 x 844, device pixel ratio ` +
            `${ratio}: median ${ms(firstFrames[firstFrames.length >> 1])}, min ${ms(firstFrames[0])}, ` +
            `max ${ms(firstFrames[firstFrames.length - 1])}`);
