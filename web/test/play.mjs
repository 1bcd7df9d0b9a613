// Plays the browser build in headless Chromium, step by step as web/test/steps.json says, and
// writes a screenshot of each named moment and the figures it measured (load time, frame
// times) into $WEB_TEST_OUTPUT (default build/web-test/), never into the site. Exits non-zero
// when a scenario fails.
//
//   node play.mjs <site folder> [steps.json] [--only NAME[,NAME...]]
//
// --only plays just the scenarios of those names (to repeat one while hunting a fault).
//
// Elements are found by their names in the game (ButtonNewGame, ButtonAnswer1, ...) through
// the hook the browser build exports, Module.blockquiz.element(name), which gives the
// element's rectangle on the page; a click or tap goes to its middle.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';
import { decodePng, colourCount, changedShare, pixelAt } from './lib/png.mjs';
import { zip } from './lib/zip.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const positional = [];
let only = null;
for (let i = 2; i < process.argv.length; i++) {
  if (process.argv[i] === '--only') only = (process.argv[++i] || '').split(',').filter(Boolean);
  else positional.push(process.argv[i]);
}
const site = resolve(positional[0] || join(here, '..', '..', 'build-web'));
const stepsFile = resolve(positional[1] || join(here, 'steps.json'));
const plan = JSON.parse(readFileSync(stepsFile, 'utf8'));
if (only) {
  const unknown = only.filter((name) => !plan.scenarios.some((scenario) => scenario.name === name));
  if (unknown.length || !only.length) {
    console.error(`play.mjs: no scenario named ${unknown.join(', ') || '(none given)'}`);
    process.exit(2);
  }
  plan.scenarios = plan.scenarios.filter((scenario) => only.includes(scenario.name));
}
const shots = resolve(process.env.WEB_TEST_OUTPUT || join(here, '..', '..', 'build', 'web-test'));
rmSync(shots, { recursive: true, force: true });
mkdirSync(shots, { recursive: true });

// Chromium from PATH or $CHROMIUM; the test never downloads a browser.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no Chromium found on PATH (set CHROMIUM)');
}

const DEFAULT_TIMEOUT = 15000;
const figures = {};

async function poll(description, check, timeout = DEFAULT_TIMEOUT) {
  const until = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last && last.ok !== false) return last;
    } catch (error) {
      last = { error: String(error) };
    }
    if (Date.now() > until) throw new Error(`${description}: not within ${timeout} ms (last seen: ${JSON.stringify(last)})`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// Runs `fn(arg)` in the page and returns its value. Unlike page.evaluate this counts as no
// user gesture, so looking never lets the page start its sound.
async function read(page, fn, arg) {
  if (!page.bqSession) page.bqSession = await page.context().newCDPSession(page);
  const { result, exceptionDetails } = await page.bqSession.send('Runtime.evaluate', {
    expression: `(${fn})(${JSON.stringify(arg === undefined ? null : arg)})`,
    returnByValue: true,
    awaitPromise: true,
    userGesture: false,
  });
  if (exceptionDetails) throw new Error(exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text);
  return result.value;
}

function element(page, name) {
  return read(page, (n) => (window.Module && Module.blockquiz && Module.blockquiz.element ? Module.blockquiz.element(n) : null), name);
}

// The element `name`, or, where `name` holds a "*" (as in "ThemeCard_*/ThemeButton"), the
// first of the numbered ones that meets the step's text condition.
async function elementMatching(page, step) {
  if (!step.name.includes('*')) return element(page, step.name);
  let first = null;
  for (let n = 0; n < 30; n++) {
    const e = await element(page, step.name.replace('*', String(n)));
    if (!e) continue;
    first = first || e;
    if (step.text_contains === undefined || (e.text || '').includes(step.text_contains)) return e;
  }
  return first;
}

// Waits for the element and its conditions: visible, enabled, a text.
async function waitForElement(page, step) {
  return poll(`element ${step.name}`, async () => {
    const e = await elementMatching(page, step);
    if (!e) return { ok: false, missing: step.name };
    const visible = step.visible === undefined ? true : step.visible;
    if (e.visible !== visible) return { ...e, ok: false };
    if (step.enabled && e.disabled) return { ...e, ok: false };
    if (step.text !== undefined && e.text !== step.text) return { ...e, ok: false };
    if (step.text_contains !== undefined && !(e.text || '').includes(step.text_contains)) return { ...e, ok: false };
    if (step.text_not !== undefined && e.text === step.text_not) return { ...e, ok: false };
    return e;
  }, step.timeout);
}

async function canvasImage(page) {
  return decodePng(await page.locator('#canvas').screenshot());
}

function deviceRect(state, rect) {
  // Canvas screenshots are in device pixels; element rectangles in CSS pixels.
  const scale = state.deviceScale;
  return { x: rect.x * scale, y: rect.y * scale, width: rect.width * scale, height: rect.height * scale };
}

async function firstFrame(page, label) {
  const started = Date.now();
  const at = await poll('the first frame', () => read(page, () => window.blockquizFirstFrameAt || null), 30000);
  figures[`${label} to first frame (ms)`] = Math.round(at);
  // Where the time went: the downloads, then the game's own start.
  const timeline = await read(page, () => {
    const parts = {};
    for (const r of performance.getEntriesByType('resource')) {
      const name = r.name.split('/').pop();
      if (/^blockquiz\.(js|wasm|data)$/.test(name)) parts[`${name} loaded`] = Math.round(r.responseEnd);
    }
    for (const m of performance.getEntriesByType('mark')) {
      if (m.name.startsWith('blockquiz:')) parts[m.name.slice(10)] = Math.round(m.startTime);
    }
    return parts;
  });
  figures[`${label} timeline (ms)`] = Object.entries(timeline).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k} ${v}`).join(', ');
  return Date.now() - started;
}

// The text the page shows when the start fails (null while none is shown).
function startFailure(page) {
  return read(page, () => {
    const cover = document.getElementById('cover');
    if (!window.blockquizStartFailure || cover.classList.contains('gone')) return null;
    return { message: document.getElementById('message').textContent, hint: document.getElementById('hint').textContent,
             reload: getComputedStyle(document.getElementById('again')).display !== 'none' };
  });
}

const actions = {
  async load(page, step, state) {
    await page.goto(state.url + (step.path || 'blockquiz.html'));
    await firstFrame(page, step.label || 'load');
  },
  // The page opened as a file from the disk, as a teacher might try first.
  async load_file(page, step, state) {
    await page.goto('file://' + join(site, step.path || 'blockquiz.html'));
  },
  // A page whose start cannot work: it says why in German and offers "Neu laden".
  async load_failing(page, step, state) {
    await page.goto(state.url + (step.path || 'blockquiz.html'));
  },
  async expect_failure(page, step) {
    const seen = await poll('a message why the game cannot start', async () => {
      const failure = await startFailure(page);
      if (!failure) return { ok: false };
      return { ...failure, ok: failure.reload && failure.message.includes(step.text_contains) };
    }, step.timeout);
    if (step.hint_contains && !seen.hint.includes(step.hint_contains)) throw new Error(`the advice "${seen.hint}" does not say "${step.hint_contains}"`);
  },
  // The browser takes the game's graphics context away, as after a reset of the graphics card;
  // the page comes back by itself with the player's files.
  async lose_graphics(page) {
    const lost = await read(page, () => {
      window.bqBeforeReload = true;
      const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
      const extension = gl && gl.getExtension('WEBGL_lose_context');
      if (!extension) return false;
      extension.loseContext();
      return true;
    });
    if (!lost) throw new Error('the canvas has no WebGL context to lose');
  },
  async expect_reloaded(page, step) {
    await poll('the page to load afresh', async () => ({ ok: await read(page, () => !window.bqBeforeReload && !!window.blockquizFirstFrameAt) }), 30000);
    await firstFrame(page, step.label || 'reload after a lost context');
  },
  // The files the page fetched before its first frame: none of those named in `none_of`
  // (prefixes of their paths in the site), and at most `max_kb` kilobytes as sent.
  async expect_first_frame_files(page, step) {
    const fetched = await read(page, () => {
      const at = window.blockquizFirstFrameAt;
      const base = document.baseURI.replace(/[^/]*$/, '');
      return performance.getEntriesByType('resource').filter((r) => r.responseEnd <= at)
        .map((r) => ({ path: r.name.startsWith(base) ? r.name.slice(base.length) : r.name, bytes: r.transferSize }));
    });
    const early = fetched.filter((f) => (step.none_of || []).some((prefix) => f.path.startsWith(prefix)));
    if (early.length) throw new Error(`fetched before the first frame: ${early.map((f) => f.path).join(', ')}`);
    const kb = Math.round(fetched.reduce((sum, f) => sum + f.bytes, 0) / 1024);
    figures[`${step.label || 'first frame'}: fetched before it (KB as sent)`] = kb;
    if (step.max_kb && kb > step.max_kb) throw new Error(`${kb} KB fetched before the first frame, more than ${step.max_kb}`);
  },
  // The theme the game shows (`current`), once nothing is on its way.
  async expect_theme(page, step) {
    await poll(`the theme ${step.current}`, async () => {
      const theme = await read(page, () => Module.blockquiz.theme());
      return { ...theme, ok: theme.current === step.current && !theme.loading };
    }, step.timeout);
  },
  async reload(page, step) {
    await page.reload();
    await firstFrame(page, step.label || 'reload');
  },
  async screenshot(page, step) {
    await page.screenshot({ path: join(shots, `${step.name}.png`) });
  },
  async wait(page, step) {
    await page.waitForTimeout(1000 * step.seconds);
  },
  async expect_element(page, step) {
    await waitForElement(page, step);
  },
  async expect_no_element(page, step) {
    await poll(`no element ${step.name}`, async () => ({ ok: !(await element(page, step.name)) }), step.timeout);
  },
  // A press by mouse (`click`) or by finger (`tap`) in the middle of the named element.
  async click(page, step) {
    const e = await waitForElement(page, { enabled: true, ...step });
    await page.mouse.click(e.x + e.width / 2, e.y + e.height / 2);
  },
  async tap(page, step) {
    const e = await waitForElement(page, { enabled: true, ...step });
    await page.touchscreen.tap(e.x + e.width / 2, e.y + e.height / 2);
  },
  // A press where no element is named: `at` is [x, y] as fractions of the page.
  async click_at(page, step) {
    const size = page.viewportSize();
    await page.mouse.click(size.width * step.at[0], size.height * step.at[1]);
  },
  // A press on the named element that opens the browser's file chooser, answered with a file
  // made here: `zip` (paths and texts of a zip archive) or `text`, under the name `file`.
  async pick_file(page, step) {
    // A press while a dialog is still open goes to the dialog, and no chooser ever opens: the
    // dialog a step before closed must be gone first (it goes at the end of the game's frame).
    if (!step.name.startsWith('Dialog/')) {
      await poll('the open dialog to close', async () => {
        const dialog = await element(page, 'Dialog');
        return { ok: !dialog || !dialog.visible };
      }, step.timeout);
    }
    const e = await waitForElement(page, { enabled: true, ...step });
    const chooser = page.waitForEvent('filechooser', { timeout: DEFAULT_TIMEOUT });
    // One round trip, so the browser holds back its chooser for the test before the press.
    await read(page, () => true);
    await page.mouse.click(e.x + e.width / 2, e.y + e.height / 2);
    // Where the browser no longer counts the game's press as the player's, the page's own
    // button opens the chooser.
    page.waitForSelector('#blockquiz-pick-file', { timeout: DEFAULT_TIMEOUT }).then((b) => b.click()).catch(() => {});
    const bytes = step.zip ? zip(step.zip) : Buffer.from(step.text || '', 'utf8');
    await (await chooser).setFiles({ name: step.file, mimeType: step.zip ? 'application/zip' : 'application/json', buffer: bytes });
  },
  // The mouse wheel turned over the named element: `dy` pixels down (negative: up).
  async wheel(page, step) {
    const e = await waitForElement(page, step);
    await page.mouse.move(e.x + e.width / 2, e.y + e.height / 2);
    await page.mouse.wheel(0, step.dy);
  },
  async key(page, step) {
    await page.keyboard.press(step.key);
  },
  // The canvas shows a drawn screen: many colours, and `pixels` where the step names them.
  async expect_drawn(page, step) {
    await poll('a drawn screen', async () => {
      const image = await canvasImage(page);
      const colours = colourCount(image);
      if (colours < (step.min_colours || 8)) return { ok: false, colours };
      for (const p of step.pixels || []) {
        const [r, g, b] = pixelAt(image, p.at[0] * image.width, p.at[1] * image.height);
        const want = [1, 3, 5].map((i) => parseInt(p.color.slice(i, i + 2), 16));
        const off = Math.max(Math.abs(r - want[0]), Math.abs(g - want[1]), Math.abs(b - want[2]));
        if (off > (p.tolerance || 32)) return { ok: false, at: p.at, seen: [r, g, b], want };
      }
      return { ok: true, colours };
    }, step.timeout);
  },
  // Keeps the picture of an element's rectangle (or of the whole canvas) under a name ...
  async remember(page, step, state) {
    const image = await canvasImage(page);
    let rect = { x: 0, y: 0, width: image.width, height: image.height };
    if (step.name) {
      const e = await waitForElement(page, step);
      if (e.width === undefined) throw new Error(`${step.name} has no rectangle (not a control)`);
      rect = deviceRect(state, e);
    }
    state.pictures[step.as] = { image, rect };
  },
  // ... and expects it to change by at least `min_share` of its pixels.
  async expect_changed(page, step, state) {
    const before = state.pictures[step.since];
    await poll(`a change since ${step.since}`, async () => {
      const share = changedShare(before.image, await canvasImage(page), before.rect);
      return { ok: share >= (step.min_share || 0.005), share };
    }, step.timeout);
  },
  // --- Reading aloud, heard through the stand-in speech synthesis of a scenario's `speech`.
  // The voices the stand-in keeps back at first ("late") arrive, as a browser finds its own.
  async give_voices(page) {
    await read(page, () => window.bqSpeech.giveVoices());
  },
  // Remembers how much has been said so far, so a later step asks only for what follows.
  async mark_spoken(page, step, state) {
    state.spokenMarks[step.as] = await read(page, () => window.bqSpeech.said.length);
  },
  // Something said (since the mark `since`) whose text is `text` or starts with `starts_with`,
  // in the voice `voice` and at `volume` where the step names them.
  async expect_spoken(page, step, state) {
    const from = step.since ? state.spokenMarks[step.since] : 0;
    await poll(`speech ${step.text || step.starts_with + '…'}`, async () => {
      const said = (await read(page, () => window.bqSpeech.said)).slice(from);
      const match = said.find((u) => (step.text === undefined || u.text === step.text) &&
                                     (step.starts_with === undefined || u.text.startsWith(step.starts_with)));
      if (!match) return { ok: false, said: said.map((u) => u.text) };
      if (step.voice && match.voice !== step.voice) return { ok: false, match };
      if (step.volume !== undefined && Math.abs(match.volume - step.volume) > 0.01) return { ok: false, match };
      return match;
    }, step.timeout);
  },
  // Nothing is being said or waits to be said (a press ended the reading).
  async expect_speech_ended(page, step) {
    await poll('the reading to end', async () => {
      const queued = await read(page, () => window.bqSpeech.queue.length);
      return { ok: queued === 0, queued };
    }, step.timeout || 2000);
  },
  // --- Fitting the screen: each named element lies wholly inside the page ...
  async expect_inside(page, step) {
    const size = page.viewportSize();
    for (const name of step.names) {
      const e = await waitForElement(page, { name });
      const slack = 0.5;
      const inside = e.x >= -slack && e.y >= -slack && e.x + e.width <= size.width + slack && e.y + e.height <= size.height + slack;
      if (!inside) throw new Error(`${name} reaches out of the ${size.width} × ${size.height} page: ${JSON.stringify(e)}`);
    }
  },
  // ... and the page's fullscreen button, where it shows, covers none of them.
  async expect_fullscreen_button_clear(page, step) {
    const button = await read(page, () => {
      const b = document.getElementById('fullscreen');
      if (getComputedStyle(b).display === 'none') return null;
      const r = b.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    if (!button) return;
    for (const name of step.names) {
      const e = await waitForElement(page, { name });
      const apart = button.x + button.width <= e.x || e.x + e.width <= button.x ||
                    button.y + button.height <= e.y || e.y + e.height <= button.y;
      if (!apart) throw new Error(`the fullscreen button ${JSON.stringify(button)} covers ${name} ${JSON.stringify(e)}`);
    }
  },
  // Each named element lies wholly left of the element `of` (the quiz beside the field).
  async expect_left_of(page, step) {
    const right = await waitForElement(page, { name: step.of });
    for (const name of step.names) {
      const e = await waitForElement(page, { name });
      if (e.x + e.width > right.x + 0.5) throw new Error(`${name} ${JSON.stringify(e)} is not left of ${step.of} ${JSON.stringify(right)}`);
    }
  },
  // Answers with the first answer button, `count` times, each after the next question came.
  async answer_questions(page, step) {
    for (let i = 0; i < step.count; i++) {
      const e = await waitForElement(page, { name: 'ButtonAnswer1', enabled: true });
      await page.touchscreen.tap(e.x + e.width / 2, e.y + e.height / 2);
      await poll('the press to be taken', async () => ({ ok: !!(await element(page, 'ButtonAnswer1')).disabled }));
    }
    await waitForElement(page, { name: 'ButtonAnswer1', enabled: true, timeout: step.timeout });
  },
  // The page says goodbye once the game has stopped ("Beenden").
  async expect_stopped(page, step) {
    await poll('the goodbye', async () => {
      const text = await read(page, () => (document.getElementById('cover').classList.contains('gone') ? null : document.getElementById('message').textContent));
      return { ok: text === step.text, text };
    }, step.timeout);
  },
  // The browser's sound: "suspended" until a gesture, "running" after it.
  async expect_audio(page, step) {
    await poll(`sound ${step.state}`, async () => {
      const s = await read(page, () => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
      return { ok: s === step.state, state: s };
    }, step.timeout);
  },
  // What the game plays, heard through an analyser on SDL's output: the loudest sample over
  // `seconds` at least `min_peak` (sound) or at most `max_peak` (silence), full scale being 1.
  async expect_sound(page, step) {
    const want = step.max_peak !== undefined ? `at most ${step.max_peak}` : `at least ${step.min_peak}`;
    await poll(`a sound peak ${want}`, async () => {
      const peak = await read(page, async (seconds) => {
        const audio = Module.SDL2 && Module.SDL2.audio;
        if (!audio || !audio.scriptProcessorNode) return -1;
        const context = Module.SDL2.audioContext;
        if (!audio.bqAnalyser) {
          audio.bqAnalyser = context.createAnalyser();
          audio.bqAnalyser.fftSize = 2048;
          audio.scriptProcessorNode.connect(audio.bqAnalyser);
        }
        const samples = new Float32Array(audio.bqAnalyser.fftSize);
        let peak = 0;
        const until = performance.now() + seconds * 1000;
        while (performance.now() < until) {
          audio.bqAnalyser.getFloatTimeDomainData(samples);
          for (const v of samples) peak = Math.max(peak, Math.abs(v));
          await new Promise((done) => setTimeout(done, 20));
        }
        return peak;
      }, step.seconds || 1);
      const ok = step.max_peak !== undefined ? peak >= 0 && peak <= step.max_peak : peak >= step.min_peak;
      return { ok, peak };
    }, step.timeout);
  },
  // The player files' store: "saved" once every write is in IndexedDB, "unavailable" when refused.
  async expect_storage(page, step) {
    await poll(`storage ${step.state}`, async () => {
      const s = await read(page, () => (Module.blockquizStorage ? Module.blockquizStorage.state : 'none'));
      return { ok: s === step.state, state: s };
    }, step.timeout);
  },
  // The offline copy is complete: the page's worker runs and its cache holds every file.
  async expect_offline_copy(page, step) {
    await poll('the offline copy', () => read(page, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const worker = registration && registration.active;
      if (!worker || worker.state !== 'activated') return { ok: false, worker: worker && worker.state };
      const names = (await caches.keys()).filter((name) => name.startsWith('blockquiz ' + registration.scope));
      if (names.length !== 1) return { ok: false, names };
      const kept = (await (await caches.open(names[0])).keys()).map((r) => r.url.slice(registration.scope.length));
      // The themes' and the music's packages too, so themes can be changed offline.
      const wanted = ['blockquiz.html', 'blockquiz.js', 'blockquiz.wasm', 'blockquiz.data', 'page.js', 'index.html', 'blockquiz.webmanifest',
                      'packages/music.data', 'packages/theme-gaming.data', 'packages/music-gaming.data'];
      return { ok: wanted.every((name) => kept.includes(name)), kept };
    }), 30000);
  },
  // The page is served by its worker (after the first load, every load is).
  async expect_controlled(page) {
    await poll('the page served by its worker', async () => ({ ok: await read(page, () => !!navigator.serviceWorker.controller) }));
  },
  async network(page, step) {
    await page.context().setOffline(!step.online);
  },
  // The server gets a new build: here a worker of a new version, the rest as before.
  async serve_new_build(page, step, state) {
    serving.worker_version = step.version;
  },
  async expect_new_version_waiting(page) {
    await poll('the new version to be ready', () => read(page, async () => {
      // The browser's own check for a newer worker, which headless Chromium runs at a time of
      // its choosing (or not at all); the new worker then keeps its files and waits.
      const registration = await navigator.serviceWorker.getRegistration();
      if (registration && !registration.installing && !registration.waiting && !window.bqAskedForUpdate) {
        window.bqAskedForUpdate = true;
        await registration.update();
      }
      return { ok: !!(registration && registration.waiting), installing: !!(registration && registration.installing) };
    }), 30000);
  },
  // The caches of the site's offline copies: `count` of them, and each name ending in `newest`.
  async expect_caches(page, step) {
    await poll('the offline caches', () => read(page, async (step) => {
      const names = (await caches.keys()).filter((name) => name.startsWith('blockquiz '));
      const ok = names.length === step.count && (!step.newest || names.every((name) => name.endsWith(step.newest)));
      return { ok, names };
    }, step));
  },
  // A second tab of the same browser (and folder, unless `path` names another), loaded until
  // the game draws; later steps name it as their `tab`.
  async open_tab(page, step, state) {
    const tab = await page.context().newPage();
    watch(tab, state.problems, state.quiet, state.allowed);
    state.pages[step.as] = tab;
    state.front = tab;
    await tab.goto(state.url + (step.path || 'blockquiz.html'));
    await firstFrame(tab, step.label || `load of tab ${step.as}`);
  },
  // Player files where the version before kept them (one store for the whole site, in the
  // layout of emscripten's IDBFS), put there before the game first loads.
  async seed_old_store(page, step, state) {
    // Any page of the site will do that does not start the game: its script as text.
    await page.goto(state.url + 'page.js');
    await read(page, (files) => new Promise((done, failed) => {
      const folder = '/libsdl/blockquiz';
      const request = indexedDB.open(folder, 21);
      request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      request.onerror = () => failed(request.error);
      request.onsuccess = () => {
        const transaction = request.result.transaction('FILE_DATA', 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        store.put({ timestamp: new Date(), mode: 0o40777 }, folder);
        for (const [name, text] of Object.entries(files)) {
          store.put({ timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(text) }, `${folder}/${name}`);
        }
        transaction.oncomplete = () => { request.result.close(); done(true); };
        transaction.onerror = () => failed(transaction.error);
      };
    }), step.files);
  },
  async write_user_file(page, step) {
    const ok = await read(page, ([n, t]) => Module.blockquiz.writeUserFile(n, t), [step.name, step.text]);
    if (!ok) throw new Error(`the game could not write ${step.name}`);
  },
  async expect_user_file(page, step) {
    await poll(`user file ${step.name}`, async () => {
      const text = await read(page, (n) => Module.blockquiz.readUserFile(n), step.name);
      const ok = step.contains !== undefined ? (text || '').includes(step.contains)
        : step.lacks !== undefined ? !(text || '').includes(step.lacks) : text === step.text;
      return { ok, text };
    }, step.timeout);
  },
  // The page follows a new window size: the canvas's pixels are the page's at the device scale.
  async resize(page, step) {
    await page.setViewportSize({ width: step.width, height: step.height });
    await poll('the canvas to follow the page', async () => {
      const size = await read(page, () => [canvas.width, canvas.height, devicePixelRatio]);
      const ok = size[0] === Math.round(step.width * size[2]) && size[1] === Math.round(step.height * size[2]);
      return { ok, size };
    });
  },
  // The page's fullscreen button: the page goes fullscreen and the game fills the screen; then
  // the page leaves it again (as Escape would, which synthetic keys do not reach).
  async fullscreen(page) {
    await poll('the fullscreen button', async () => ({ ok: await read(page, () => getComputedStyle(document.getElementById('fullscreen')).display !== 'none') }));
    await page.click('#fullscreen');
    await poll('fullscreen', async () => {
      const state = await read(page, () => [!!document.fullscreenElement, canvas.width, canvas.height, screen.width, screen.height, devicePixelRatio]);
      const [on, w, h, sw, sh, dpr] = state;
      return { ok: on && w === Math.round(sw * dpr) && h === Math.round(sh * dpr), state };
    });
    await read(page, () => document.exitFullscreen());
    await poll('leaving fullscreen', async () => ({ ok: !(await read(page, () => !!document.fullscreenElement)) }));
  },
  // Frame times over a few seconds: the game's own work per frame, and the time between frames.
  async measure_frames(page, step) {
    const result = await read(page, async (seconds) => {
      Module.blockquiz.frameTimes.length = 0;
      const gaps = [];
      let last = performance.now();
      const until = last + seconds * 1000;
      await new Promise((done) => {
        const tick = (now) => {
          gaps.push(now - last);
          last = now;
          if (now < until) requestAnimationFrame(tick);
          else done();
        };
        requestAnimationFrame(tick);
      });
      return { work: Module.blockquiz.frameTimes.slice(), gaps };
    }, step.seconds || 3);
    const stats = (values) => {
      const sorted = values.slice().sort((a, b) => a - b);
      const mean = values.reduce((a, b) => a + b, 0) / Math.max(1, values.length);
      const p95 = sorted[Math.floor(0.95 * (sorted.length - 1))] || 0;
      return `mean ${mean.toFixed(2)}, p95 ${p95.toFixed(2)}, max ${(sorted[sorted.length - 1] || 0).toFixed(2)} ms over ${values.length} frames`;
    };
    const label = step.label || 'frames';
    figures[`${label}: work per frame`] = stats(result.work);
    figures[`${label}: time between frames`] = stats(result.gaps.slice(1));
  },
};

// Collects the page's errors (unless the scenario expects a failing start) into `problems`;
// the browser's complaints about a file the scenario's server withholds on purpose
// (`allowed`: paths, as in `server.missing`) are expected.
function watch(page, problems, quiet, allowed = []) {
  page.on('pageerror', (error) => { if (!quiet) problems.push(`page error: ${error.message}`); });
  page.on('console', (message) => {
    const text = message.text();
    // A page shown as plain text asks for the site's icon, which the game's page never does.
    if (/favicon\.ico$/.test(message.location().url || '')) return;
    const where = message.location().url || '';
    if (allowed.some((path) => where.endsWith(path) || text.includes(path))) return;
    if (!quiet && (message.type() === 'error' || /Aborted|RuntimeError|exception thrown/i.test(text))) problems.push(`console: ${text}`);
    if (process.env.BLOCKQUIZ_WEB_TEST_VERBOSE) console.log(`  [page] ${text}`);
  });
}

async function runScenario(browser, scenario, url) {
  const context = await browser.newContext({
    viewport: scenario.viewport || { width: 450, height: 800 },
    deviceScaleFactor: scenario.device_scale || 2,
    hasTouch: true,
  });
  if (scenario.no_webgl) {
    // As in a browser with its graphics acceleration switched off or blocked.
    await context.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        if (/webgl/i.test(type)) return null;
        return original.call(this, type, ...rest);
      };
    });
  }
  if (scenario.slow_packages_ms) {
    // As on a slow school line: the theme and music packages arrive only after this long.
    await context.route('**/packages/**', async (route) => {
      await new Promise((done) => setTimeout(done, scenario.slow_packages_ms));
      await route.continue().catch(() => {});
    });
  }
  if (scenario.refuse_storage) {
    // As in a private window that refuses IndexedDB: the store throws as soon as it is touched.
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {
        configurable: true,
        get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); },
      });
    });
  }
  if (scenario.speech === 'none') {
    // As in a browser without speech synthesis.
    await context.addInitScript(() => {
      delete window.speechSynthesis;
      delete window.SpeechSynthesisUtterance;
    });
  } else if (scenario.speech) {
    // A stand-in for the browser's speech synthesis with a German and an English voice, which
    // notes every text it is asked to say and "says" it in 20 ms a character. With "late", it
    // has no voice until a step gives them (a browser finds its voices after the page loads).
    await context.addInitScript((late) => {
      const voices = [
        { name: 'Testdeutsch', lang: 'de-DE', localService: true, default: true, voiceURI: 'de' },
        { name: 'Testenglish', lang: 'en-GB', localService: true, default: false, voiceURI: 'en' },
      ];
      const listeners = [];
      const speech = window.bqSpeech = { said: [], queue: [], cancels: 0, voices: late ? [] : voices };
      let timer = null;
      const next = () => {
        if (timer || !speech.queue.length) return;
        const utterance = speech.queue[0];
        timer = setTimeout(() => {
          timer = null;
          speech.queue.shift();
          if (utterance.onend) utterance.onend({ utterance });
          next();
        }, 100 + 20 * utterance.text.length);
      };
      speech.giveVoices = () => {
        speech.voices = voices;
        listeners.forEach((listener) => listener(new Event('voiceschanged')));
      };
      class Utterance {
        constructor(text) { Object.assign(this, { text, lang: '', voice: null, volume: 1, rate: 1, pitch: 1, onend: null, onerror: null }); }
      }
      const synthesis = {
        getVoices: () => speech.voices.slice(),
        speak(utterance) {
          speech.said.push({ text: utterance.text, lang: utterance.lang, voice: utterance.voice && utterance.voice.name, volume: utterance.volume });
          speech.queue.push(utterance);
          next();
        },
        cancel() {
          speech.cancels++;
          const dropped = speech.queue.splice(0);
          clearTimeout(timer);
          timer = null;
          // As browsers do: the texts dropped report their end a moment later.
          dropped.forEach((u) => setTimeout(() => { if (u.onerror) u.onerror({ utterance: u, error: 'canceled' }); }, 0));
        },
        pause() {}, resume() {},
        addEventListener(type, listener) { if (type === 'voiceschanged') listeners.push(listener); },
        removeEventListener() {},
        get speaking() { return speech.queue.length > 0; },
        get pending() { return speech.queue.length > 1; },
        paused: false,
      };
      Object.defineProperty(window, 'speechSynthesis', { configurable: true, get: () => synthesis });
      window.SpeechSynthesisUtterance = Utterance;
    }, scenario.speech === 'late');
  }
  if (scenario.no_broadcast) {
    // As in a browser without BroadcastChannel: the tabs hear nothing of each other.
    await context.addInitScript(() => { delete window.BroadcastChannel; });
  }
  const page = await context.newPage();
  const problems = [];
  // A scenario whose start is meant to fail expects the browser's own complaints.
  const quiet = !!scenario.start_fails;
  const allowed = (scenario.server && scenario.server.missing) || [];
  watch(page, problems, quiet, allowed);
  const state = { url, pictures: {}, spokenMarks: {}, deviceScale: scenario.device_scale || 2, pages: { main: page }, front: page, problems, quiet, allowed };
  try {
    for (const [index, step] of scenario.steps.entries()) {
      const action = actions[step.do];
      if (!action) throw new Error(`unknown step "${step.do}"`);
      const started = Date.now();
      const tab = state.pages[step.tab || 'main'];
      if (!tab) throw new Error(`no tab "${step.tab}"`);
      // A tab behind another gets few frames: the tab a step acts in comes to the front.
      if (tab !== state.front) {
        await tab.bringToFront();
        state.front = tab;
      }
      try {
        await action(tab, step, state);
      } catch (error) {
        await page.screenshot({ path: join(shots, `${scenario.name}-failed.png`) }).catch(() => {});
        throw new Error(`${scenario.name}, step ${index + 1} (${step.do}${step.name ? ' ' + step.name : ''}): ${error.message}`);
      }
      if (problems.length) throw new Error(`${scenario.name}, step ${index + 1} (${step.do}): ${problems.join('; ')}`);
      console.log(`  ok  ${scenario.name} ${index + 1}. ${step.do}${step.name ? ' ' + step.name : ''} (${Date.now() - started} ms)`);
    }
    if (!scenario.start_fails) {
      const longest = await read(page, () => Module.blockquiz.longestFrame || 0).catch(() => 0);
      figures[`${scenario.name}: longest frame of the game's own work (ms)`] = longest.toFixed(1);
    }
  } finally {
    await context.close();
  }
}

// What the server does differently in the scenario running now: `headers` on every answer,
// `missing` paths answered 404, `truncate` paths cut to that many bytes, `folders` under which
// the site is also served (as two classes' copies in one school web space), and
// `worker_version` added to the version of the offline copy's worker (a new build).
let serving = {};
const server = await serve(site, {
  respond(path) {
    for (const folder of serving.folders || []) {
      if (path.startsWith(folder)) path = '/' + path.slice(folder.length);
    }
    const answer = { path, headers: serving.headers };
    if ((serving.missing || []).includes(path)) answer.status = 404;
    const cut = (serving.truncate || {})[path];
    if (cut !== undefined) answer.body = readFileSync(join(site, path)).subarray(0, cut);
    if (serving.worker_version && path === '/service-worker.js') {
      const text = readFileSync(join(site, path), 'utf8');
      answer.body = Buffer.from(text.replace(/const SITE_VERSION = "([^"]*)"/, `const SITE_VERSION = "$1${serving.worker_version}"`));
    }
    return answer;
  },
});
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: [
    // The machine has no network beyond its own; Chromium's background calls only fail there.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic',
    // Sound waits for a gesture, as in the browser a person uses (headless allows it at once).
    '--autoplay-policy=document-user-activation-required',
  ],
});
let failed = 0, passed = 0;
try {
  for (const scenario of plan.scenarios) {
    try {
      serving = scenario.server || {};
      await runScenario(browser, scenario, server.url);
      passed++;
    } catch (error) {
      failed++;
      console.log(`  FAILED ${error.message}`);
    }
  }
} finally {
  await browser.close();
  await server.close();
}
for (const [name, value] of Object.entries(figures)) console.log(`  ${name}: ${value}`);
writeFileSync(join(shots, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
