// The browser build's start on a thin line: what the first frame downloads and how long it
// takes, in headless Chromium with its network throttled (CDP Network.emulateNetworkConditions),
// each run a first visit (fresh profile, nothing cached). Also the gzip size of the files the
// first frame waits for, read from the site folder.
//
//   node bench/web_first_frame.mjs [site folder] [--mbit 2] [--latency-ms 40] [--runs 3]
//
// Uses web/test's playwright-core (web/test/run installs it) and the Chromium on PATH or in
// $CHROMIUM; the site is served gzip-compressed as web/serve.mjs serves it.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { readFileSync, existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { serve } from '../web/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(join(root, 'web', 'test', 'package.json'));
let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch {
  console.error('web_first_frame: playwright-core is missing: run `npm ci` in web/test (web/test/run does)');
  process.exit(2);
}

const options = { mbit: 2, latencyMs: 40, runs: 3, site: join(root, 'build-web') };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--mbit') options.mbit = Number(args[++i]);
  else if (args[i] === '--latency-ms') options.latencyMs = Number(args[++i]);
  else if (args[i] === '--runs') options.runs = Number(args[++i]);
  else options.site = resolve(args[i]);
}
if (!(options.mbit > 0) || !(options.latencyMs >= 0) || !(options.runs >= 1) || !existsSync(join(options.site, 'blockquiz.html'))) {
  console.error('usage: node bench/web_first_frame.mjs [site folder] [--mbit 2] [--latency-ms 40] [--runs 3]');
  process.exit(2);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no Chromium found on PATH (set CHROMIUM)');
}

// The files the page cannot draw without, at gzip's best.
const firstFiles = ['blockquiz.html', 'page.js', 'blockquiz.js', 'blockquiz.wasm', 'blockquiz.data'];
let gzipTotal = 0;
const sizes = [];
for (const name of firstFiles) {
  const path = join(options.site, name);
  if (!existsSync(path)) continue;
  const size = gzipSync(readFileSync(path), { level: 9 }).length;
  gzipTotal += size;
  sizes.push(`${name} ${(size / 1024).toFixed(0)} KB`);
}

const server = await serve(options.site);
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const runs = [];
try {
  for (let run = 0; run < options.runs; run++) {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 }, deviceScaleFactor: 2 });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: options.latencyMs,
      downloadThroughput: (options.mbit * 1e6) / 8,
      uploadThroughput: (options.mbit * 1e6) / 8,
    });
    await page.goto(server.url + 'blockquiz.html', { waitUntil: 'commit' });
    await page.waitForFunction(() => window.blockquizFirstFrameAt, null, { timeout: 180000, polling: 100 });
    const seen = await page.evaluate(() => {
      const at = window.blockquizFirstFrameAt;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      const before = entries.filter((e) => e.responseEnd <= at);
      return { at, bytes: before.reduce((sum, e) => sum + e.transferSize, 0), files: before.length };
    });
    runs.push(seen);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
const times = runs.map((r) => r.at).sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`site: ${options.site}`);
console.log(`first frame needs (gzip -9): ${(gzipTotal / 1024).toFixed(0)} KB (${sizes.join(', ')})`);
console.log(`fetched before the first frame (as sent): ${(runs[0].bytes / 1024).toFixed(0)} KB in ${runs[0].files} files`);
console.log(`time to first frame at ${options.mbit} Mbit/s, ${options.latencyMs} ms latency: median ${(median / 1000).toFixed(2)} s ` +
            `(${times.map((t) => (t / 1000).toFixed(2)).join(', ')} s over ${runs.length} runs)`);
