// A static file server for the built site, compressing with gzip as a web server would: for a
// classroom (`scripts/web --serve --host 0.0.0.0`) and for the browser test, which also asks it
// for extra headers and missing files.
//
//   node web/serve.mjs <site folder> [--host ADDRESS] [--port PORT]
import { createServer } from 'node:http';
import { readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
// Already compressed: gzip would only cost time.
const STORED = new Set(['.png', '.mp3', '.jpg', '.jpeg']);

// Serves `folder` and resolves to { url, close }. `options.host` and `options.port` say where
// (default 127.0.0.1 and any free port); `options.respond(path)` may answer for a path with
// { headers } to add, { path } to serve instead, { body } to send in place of the file's bytes,
// or { status } to answer with that status and no file.
export function serve(folder, options = {}) {
  const root = normalize(resolve(folder));
  const compressed = new Map();
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const special = options.respond ? options.respond(path) || {} : {};
    if (special.path) path = special.path;
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    if (special.status) {
      response.writeHead(special.status, { 'Content-Type': 'text/plain; charset=utf-8' }).end(`${special.status}\n`);
      return;
    }
    let body;
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      body = special.body || readFileSync(file);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
      return;
    }
    // Every answer is checked again next time, so a new build reaches the players at once.
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                      ...(special.headers || {}) };
    if (!STORED.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      const key = file + ':' + body.length + ':' + statSync(file).mtimeMs;
      if (!compressed.has(key)) compressed.set(key, gzipSync(body, { level: 6 }));
      body = compressed.get(key);
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  const host = options.host || '127.0.0.1';
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(options.port || 0, host, () => {
      const { port } = server.address();
      const shown = host.includes(':') ? `[${host}]` : host;
      done({ url: `http://${shown}:${port}/`, port, close: () => new Promise((closed) => server.close(closed)) });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let folder, host, port = 8080;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--host') host = args[++i];
    else if (args[i] === '--port') port = Number(args[++i]);
    else folder = args[i];
  }
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535 || (host !== undefined && !host)) {
    console.error('usage: node web/serve.mjs <site folder> [--host ADDRESS] [--port PORT]');
    process.exit(2);
  }
  const server = await serve(folder, { host, port });
  console.log(`web: serving ${resolve(folder)} at ${server.url} (Ctrl-C stops)`);
}
