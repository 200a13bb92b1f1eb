// The browser build played in Debian's headless Chromium.
//
// 1. A scenario through the page's scenario runner (?scenario=NAME): its
//    dump must equal the headless program's, and each of its pictures, the
//    page's own canvas, must match the headless rendering of the same moment
//    (a small difference allowed: another rasteriser draws the text and
//    filters the art).
// 2. A player's touches sent through the browser's own input (the DevTools
//    protocol's touch events) on a phone-shaped page: title -> story -> the
//    hall, one press per touch however many fingers, the sound started by
//    the first touch, the back key bringing the exit panel, the page hidden
//    saving the game to the browser's storage, offline and online through
//    the connection popup, the walkthrough in a new tab, and a damaged
//    record read as no game.
//
// Usage: node web_test.mjs --site DIR --native PROGRAM --scenario FILE [--out DIR]
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';

const args = process.argv.slice(2);
const opt = (name, dflt) => {
  const k = args.indexOf(name);
  return k >= 0 && args[k + 1] ? args[k + 1] : dflt;
};
const site = opt('--site');
const native = opt('--native');
const scenarioFile = opt('--scenario');
const out = opt('--out', mkdtempSync(join(tmpdir(), 'trelvane-web-')));
if (!site || !native || !scenarioFile) {
  console.error('usage: node web_test.mjs --site DIR --native PROGRAM --scenario FILE [--out DIR]');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

// How far a picture may be from the headless one: the mean difference per
// channel (0..255), and the share of 4 x 4 blocks whose average is off by
// more than 40 in some channel.
const kMeanLimit = 4.0;
const kFarLimit = 0.02;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

async function launch() {
  const noSandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: noSandbox });
}

function watch(page, lines) {
  page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
}

async function waitFor(page, fn, arg, timeout, what) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 100 });
    return true;
  } catch {
    check(false, `${what} (not within ${timeout} ms)`);
    return false;
  }
}

// Difference of two PNGs (data URLs) of the same size, measured in the page.
async function compare(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (url) => {
      const bmp = await createImageBitmap(await (await fetch(url)).blob());
      const c = new OffscreenCanvas(bmp.width, bmp.height);
      const g = c.getContext('2d');
      g.drawImage(bmp, 0, 0);
      return g.getImageData(0, 0, bmp.width, bmp.height);
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.width !== q.width || p.height !== q.height)
      return { size: `${p.width}x${p.height} against ${q.width}x${q.height}` };
    const w = p.width, h = p.height;
    let sum = 0;
    for (let i = 0; i < w * h * 4; ++i) if ((i & 3) !== 3) sum += Math.abs(p.data[i] - q.data[i]);
    // Blocks of 4 x 4 pixels: the rasterisers' own ways with glyph edges
    // average out there, a picture missing or out of place does not.
    const B = 4;
    let far = 0, blocks = 0;
    for (let by = 0; by + B <= h; by += B)
      for (let bx = 0; bx + B <= w; bx += B) {
        let worst = 0;
        for (let k = 0; k < 3; ++k) {
          let d = 0;
          for (let y = by; y < by + B; ++y)
            for (let x = bx; x < bx + B; ++x) d += p.data[(y * w + x) * 4 + k] - q.data[(y * w + x) * 4 + k];
          worst = Math.max(worst, Math.abs(d) / (B * B));
        }
        blocks++;
        if (worst > 40) far++;
      }
    return { mean: sum / (w * h * 3), far: far / blocks };
  }, [a, b]);
}

async function scenarioCheck(browser, base) {
  const name = basename(scenarioFile, '.scn');
  const shots = join(out, 'headless');
  mkdirSync(shots, { recursive: true });
  const expected = execFileSync(native, ['--headless', '--scenario', scenarioFile, '--shots', shots], {
    encoding: 'utf8',
  });

  const page = await browser.newPage({ viewport: { width: 800, height: 480 }, deviceScaleFactor: 2 });
  const log = [];
  watch(page, log);
  await page.goto(`${base}/trelvane.html?scenario=${name}`);
  if (!(await waitFor(page, () => window.Module && Module.trelvane && Module.trelvane.result, null, 90000,
    `the page plays ${name}`))) {
    console.log(log.join('\n'));
    return;
  }
  const result = await page.evaluate(() => Module.trelvane.result);
  check(result.code === 0, `${name} ends with exit 0 in the page (${result.code}${result.err ? ': ' + result.err.trim() : ''})`);
  const got = result.out.trim().split('\n');
  const want = expected.trim().split('\n');
  const firstDiff = want.findIndex((line, i) => got[i] !== line);
  check(got.length === want.length && firstDiff < 0,
    `the page's dump equals the headless dump (${want.length} lines)`);
  if (firstDiff >= 0) {
    writeFileSync(join(out, 'dump-headless.txt'), expected);
    writeFileSync(join(out, 'dump-page.txt'), result.out);
    console.log(`  first difference in line ${firstDiff + 1}; both kept in ${out}`);
  }

  const pictures = await page.evaluate(() => Module.trelvane.shots || {});
  const names = Object.keys(pictures);
  check(names.length > 0, `the page made the scenario's pictures (${names.join(', ')})`);
  for (const shot of names) {
    const mine = pictures[shot];
    writeFileSync(join(out, 'page-' + basename(shot)), Buffer.from(mine.split(',')[1], 'base64'));
    const theirs = 'data:image/png;base64,' + readFileSync(join(shots, shot)).toString('base64');
    const d = await compare(page, mine, theirs);
    if (d.size) {
      check(false, `${shot}: the page's picture is ${d.size}`);
      continue;
    }
    check(d.mean <= kMeanLimit && d.far <= kFarLimit,
      `${shot} matches the headless picture (mean difference ${d.mean.toFixed(2)}, ` +
      `${(d.far * 100).toFixed(2)}% of blocks far off)`);
  }
  const troubles = log.filter((l) => l.startsWith('pageerror') || l.startsWith('error'));
  check(troubles.length === 0, `no page errors${troubles.length ? ': ' + troubles.join(' | ') : ''}`);
  await page.close();
}

// The centre of a clip on the page, from its stage bounds.
async function centreOf(page, path, view) {
  const b = await page.evaluate((p) => JSON.parse(Module.UTF8ToString(Module.ccall('web_bounds', 'number', ['string'], [p]))), path);
  if (!b || b[2] <= 0) return null;
  return { x: (b[0] + b[2] / 2) * view.width / 800, y: (b[1] + b[3] / 2) * view.height / 480, bounds: b };
}

const label = (page) => page.evaluate(() => Module.UTF8ToString(Module._web_label()));
const presses = (page) => page.evaluate(() => Module._web_presses());
const onScreen = (path) => {
  const b = JSON.parse(Module.UTF8ToString(Module.ccall('web_bounds', 'number', ['string'], [path])));
  return b && b[2] > 0 && b[0] < 800 && b[1] < 480 && b[0] + b[2] > 0 && b[1] + b[3] > 0;
};

async function touchCheck(browser, base) {
  // A phone on its side: not the stage's shape, so each axis stretches on its own.
  const view = { width: 732, height: 412 };
  const context = await browser.newContext({ viewport: view, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const log = [];
  watch(page, log);
  const cdp = await context.newCDPSession(page);
  const touch = async (points) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  const tapClip = async (path) => {
    const c = await centreOf(page, path, view);
    if (!c) return check(false, `${path} is on the screen to be touched`);
    await touch([{ x: c.x, y: c.y }]);
  };

  await page.goto(`${base}/trelvane.html`);
  if (!(await waitFor(page, () => window.Module && Module.calledRun && Module.UTF8ToString(Module._web_label()) === 'playpage',
    null, 30000, 'the title screen comes up'))) {
    console.log(log.join('\n'));
    return;
  }
  const size = await page.evaluate(() => [document.getElementById('stage').width, document.getElementById('stage').height]);
  check(size[0] === Math.round(view.width * 2.625) && size[1] === Math.round(view.height * 2.625),
    `the canvas has the screen's own pixels (${size.join(' x ')})`);
  await page.waitForTimeout(300);
  const silent = await page.evaluate(() => Module.trelvane.audio());
  check(silent.context === 'none', `no sound before the first touch (${silent.context})`);
  const before = await presses(page);
  await tapClip('play_btn');
  check((await presses(page)) === before + 1, 'one touch is one press (no second one from an emulated mouse)');
  if (!(await waitFor(page, () => Module.UTF8ToString(Module._web_label()) === 'instrcutionpage', null, 5000,
    'a touch on play shows the story'))) return;
  if (!(await waitFor(page, onScreen, 'story.next_btn', 15000, 'the story ends with its next button'))) return;
  await page.waitForTimeout(300);
  await tapClip('story.next_btn');
  if (!(await waitFor(page, () => Module.UTF8ToString(Module._web_label()) === 'main', null, 5000,
    'a touch on next enters the hall'))) return;
  check(true, 'touches play title -> story -> the hall');
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(out, 'phone-hall.png') });

  check(await waitFor(page, () => {
    const a = Module.trelvane.audio();
    return a.context === 'running' && a.musicSounding;
  }, null, 10000, 'the music sounds'), 'after the first touch the sound runs and the music loop sounds');

  // Two fingers at once: only the first is the pointer.
  await page.waitForTimeout(6000);  // the map's introduction
  const twoBefore = await presses(page);
  await touch([{ x: 50, y: 50, id: 1 }, { x: 600, y: 300, id: 2 }]);
  check((await presses(page)) === twoBefore + 1, 'two fingers down make one press');

  // The back key is the desktop's Escape: the exit panel comes into view.
  await page.keyboard.press('Escape');
  check(await waitFor(page, (p) => {
    const b = JSON.parse(Module.UTF8ToString(Module.ccall('web_bounds', 'number', ['string'], [p])));
    return b && b[1] >= 0 && b[1] < 480;
  }, 'backpop', 3000, 'Escape brings the exit panel'), 'Escape brings the exit panel into view');
  await page.keyboard.press('Escape');
  await page.waitForTimeout(1500);  // the panel's way out

  // A phone's back button (the page's history) is the back key too, and the
  // player stays on the page.
  const url = page.url();
  await page.evaluate(() => history.back());
  check(await waitFor(page, (p) => {
    const b = JSON.parse(Module.UTF8ToString(Module.ccall('web_bounds', 'number', ['string'], [p])));
    return b && b[1] >= 0 && b[1] < 480;
  }, 'backpop', 3000, 'the back button brings the exit panel'), 'the back button brings the exit panel, on the page');
  check(page.url() === url, 'the back button leaves the player on the page');
  await page.keyboard.press('Escape');

  // The page hidden (the phone's home button): the game leaves the front
  // and saves itself in the browser's storage.
  await page.evaluate(() => localStorage.removeItem('trelvane:/saves/trelvane.json'));
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const saved = await page.evaluate(() => localStorage.getItem('trelvane:/saves/trelvane.json'));
  check(saved !== null && saved.includes('"lastFrame"'), 'hiding the page saves the game in localStorage');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
    document.dispatchEvent(new Event('visibilitychange'));
  });

  // The browser going offline holds the game behind the connection popup;
  // back online, the popup goes.
  await context.setOffline(true);
  check(await waitFor(page, onScreen, 'popUp', 5000, 'offline shows the connection popup'),
    'going offline shows the connection popup');
  await context.setOffline(false);
  check(await waitFor(page, (p) => !JSON.parse(Module.UTF8ToString(Module.ccall('web_bounds', 'number', ['string'], [p]))),
    'popUp', 5000, 'online hides the connection popup'), 'back online the popup goes');

  // The walkthrough opens in a new tab.
  await tapClip('walk_btn');
  if (await waitFor(page, onScreen, 'watch_vid.vid_Btn', 3000, 'the walkthrough panel opens')) {
    await page.waitForTimeout(300);
    const tab = context.waitForEvent('page', { timeout: 5000 }).catch(() => null);
    await tapClip('watch_vid.vid_Btn');
    const opened = await tab;
    check(opened !== null && /\/pages\/walkthrough\.html$/.test(opened.url()),
      `the walkthrough opens in a new tab (${opened ? opened.url() : 'none'})`);
    if (opened) await opened.close();
    await tapClip('watch_vid.vidNo_Btn');
  }

  // A new visit finds the game: the title offers to continue it.
  await page.reload();
  if (await waitFor(page, () => window.Module && Module.calledRun && Module.UTF8ToString(Module._web_label()) === 'playpage',
    null, 30000, 'the title comes up again')) {
    check(await page.evaluate(onScreen, 'loadbtn'), 'after a reload the title offers to continue the saved game');
  }

  // A damaged record with a whole backup: the game before it continues.
  const backup = await page.evaluate(() => localStorage.getItem('trelvane:/saves/trelvane.json.bak'));
  check(backup !== null && backup.includes('"lastFrame"'), 'the save before is kept as the backup');
  await page.evaluate(() => localStorage.setItem('trelvane:/saves/trelvane.json', '{"lastFrame":{"t":"i","v":'));
  await page.reload();
  if (await waitFor(page, () => window.Module && Module.calledRun && Module.UTF8ToString(Module._web_label()) === 'playpage',
    null, 30000, 'the title comes up over a cut-short save')) {
    check(await page.evaluate(onScreen, 'loadbtn'), 'a cut-short record falls back to the backup: Continue is offered');
  }

  // A damaged record and backup read as no saved game, calmly.
  await page.evaluate(() => {
    localStorage.setItem('trelvane:/saves/trelvane.json', '{"lastFrame":{"t":"i","v":');
    localStorage.setItem('trelvane:/saves/trelvane.json.bak', '\u0000garbage');
  });
  log.length = 0;
  await page.reload();
  if (await waitFor(page, () => window.Module && Module.calledRun && Module.UTF8ToString(Module._web_label()) === 'playpage',
    null, 30000, 'the title comes up over a damaged save')) {
    check(!(await page.evaluate(onScreen, 'loadbtn')), 'a damaged save reads as no saved game');
    check(!log.some((l) => l.startsWith('pageerror')), 'a damaged save raises no page error');
  }
  await context.close();
}

const server = await startServer(site);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
try {
  await scenarioCheck(browser, base);
  await touchCheck(browser, base);
} catch (e) {
  check(false, `the browser test ran to its end: ${e.stack || e}`);
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `${failures} browser check(s) failed; pictures in ${out}` : `browser checks passed; pictures in ${out}`);
process.exit(failures ? 1 : 0);
