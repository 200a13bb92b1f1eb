// Serves the browser build's site folder over HTTP, as any static web server
// would: the right content types (the .wasm must be application/wasm to
// start streaming), gzip for a browser that asks for it, nothing outside the
// folder. Usage: node serve.mjs SITE_DIR [--port N] [--host H]
// Prints "serving http://HOST:PORT/" and, when bound to every interface,
// the machine's LAN addresses for a phone on the same network.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.png': 'image/png', '.wav': 'audio/wav', '.ttf': 'font/ttf', '.scn': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
};

export function startServer(dir, { port = 0, host = '127.0.0.1', quiet = true } = {}) {
  const root = resolve(dir);
  const zipped = new Map();
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://x');
      let path = decodeURIComponent(url.pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      const info = await stat(file);
      if (!info.isFile()) throw Object.assign(new Error('not a file'), { code: 'ENOENT' });
      let body = await readFile(file);
      const headers = { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        const key = file + ':' + info.mtimeMs;
        if (!zipped.has(key)) zipped.set(key, gzipSync(body, { level: 6 }));
        body = zipped.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      if (!quiet) console.log(`${req.method} ${url.pathname} ${body.length}`);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' ? 404 : 500, { 'Content-Type': 'text/plain' });
      res.end(e.code === 'ENOENT' ? 'not found\n' : 'server error\n');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

export function lanAddresses() {
  const out = [];
  for (const list of Object.values(networkInterfaces()))
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) out.push(a.address);
  return out;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const dir = args[0];
  const opt = (name, dflt) => {
    const k = args.indexOf(name);
    return k >= 0 && args[k + 1] ? args[k + 1] : dflt;
  };
  if (!dir) {
    console.error('usage: node serve.mjs SITE_DIR [--port N] [--host H]');
    process.exit(2);
  }
  const host = opt('--host', '0.0.0.0');
  const server = await startServer(dir, { port: Number(opt('--port', 8080)), host, quiet: true });
  const port = server.address().port;
  console.log(`serving http://${host === '0.0.0.0' ? 'localhost' : host}:${port}/`);
  if (host === '0.0.0.0')
    for (const a of lanAddresses()) console.log(`on a phone on the same network: http://${a}:${port}/`);
}
