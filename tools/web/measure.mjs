// Figures of the browser build in Debian's headless Chromium: the download
// (every file of the site, and what a first visit fetches, gzip-compressed
// as the server sends them), start-up from a cold cache to the first frame
// and to the first frame with all its pictures, and the cost of drawing a
// frame of the busiest screens (each played to by a scenario).
// Usage: node measure.mjs SITE_DIR
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node measure.mjs SITE_DIR');
  process.exit(2);
}
const mb = (n) => (n / 1048576).toFixed(1) + ' MB';

function walk(dir, out = []) {
  for (const name of readdirSync(dir)) {
    const p = join(dir, name);
    if (statSync(p).isDirectory()) walk(p, out);
    else out.push(p);
  }
  return out;
}
const groups = {};
let raw = 0, zipped = 0;
for (const f of walk(site)) {
  if (f.includes('/scenarios/')) continue;  // test scripts, not the game
  const bytes = readFileSync(f);
  const z = gzipSync(bytes, { level: 6 }).length;
  const g = f.slice(site.length + 1).split('/')[0].replace(/^trelvane\./, '');
  groups[g] = (groups[g] || 0) + z;
  raw += bytes.length;
  zipped += z;
}
console.log(`whole site: ${mb(raw)}, ${mb(zipped)} gzip-compressed`);
console.log('  by part (gzip): ' + Object.entries(groups).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${mb(v)}`).join(', '));

const server = await startServer(site);
const base = `http://127.0.0.1:${server.address().port}`;
const noSandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: noSandbox });

// Cold start: a new context has an empty cache.
for (let run = 1; run <= 3; ++run) {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  let fetched = 0;
  cdp.on('Network.loadingFinished', (e) => { fetched += e.encodedDataLength; });
  await page.goto(`${base}/trelvane.html`);
  await page.waitForFunction(() => window.Module && Module.trelvane && Module.trelvane.firstWholeFrameMs, null, { timeout: 30000 });
  const t = await page.evaluate(() => [Module.trelvane.firstFrameMs, Module.trelvane.firstWholeFrameMs]);
  const firstScreen = fetched;
  await page.waitForTimeout(1500);
  console.log(`cold start ${run}: first frame ${t[0].toFixed(0)} ms, first whole frame ${t[1].toFixed(0)} ms ` +
    `after navigation; ${mb(firstScreen)} fetched by then`);
  await context.close();
}

// Frame cost: each screen drawn 60 times in a row; "with flush" also waits
// for the canvas to be rasterised (a one-pixel read back after each frame).
for (const name of ['bench_story', 'bench_hall', 'bench_map', 'bench_shop']) {
  const page = await browser.newPage({ viewport: { width: 800, height: 480 }, deviceScaleFactor: 2 });
  await page.goto(`${base}/trelvane.html?scenario=${name}`);
  await page.waitForFunction(() => window.Module && Module.trelvane && Module.trelvane.result, null, { timeout: 90000 });
  const cost = await page.evaluate(() => {
    Module._web_bench(10);  // warm: glows, text layouts
    const draw = Module._web_bench(60);
    const ctx = document.getElementById('stage').getContext('2d');
    const from = performance.now();
    for (let i = 0; i < 30; ++i) {
      Module._web_bench(1);
      ctx.getImageData(0, 0, 1, 1);
    }
    return [draw, (performance.now() - from) / 30];
  });
  console.log(`frame ${name.slice(6)} (1600 x 960): ${cost[0].toFixed(2)} ms to draw, ${cost[1].toFixed(2)} ms with flush`);
  await page.close();
}
await browser.close();
server.close();
