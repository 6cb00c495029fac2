// A static host as the README asks for one: files named by their content's
// hash kept for a year, the rest asked again each time, text and
// WebAssembly sent gzipped, .wasm as application/wasm. For the browser
// tests that stop the network, and for the benchmark's mobile profile.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.ogg': 'audio/ogg',
};
const Packed = new Set(['.html', '.js', '.css', '.webmanifest', '.json',
                        '.wasm']);
const Hashed = /\.[0-9a-f]{12}\.\w+$/;

// Serves `dir` on 127.0.0.1 at a free port: {url, close()}. `pages` maps
// a path ('/floor.html') to a text served as if it were a file there.
export async function serve(dir, pages = {}) {
  dir = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(dir, path.normalize(name));
    const page = Object.hasOwn(pages, name) ? Buffer.from(pages[name]) : null;
    if (!page && (!file.startsWith(dir) || !fs.existsSync(file) ||
                  !fs.statSync(file).isFile())) {
      res.writeHead(404).end();
      return;
    }
    const ext = path.extname(file);
    let body = page ?? fs.readFileSync(file);
    const headers = {
      'Content-Type': Types[ext] ?? 'application/octet-stream',
      'Cache-Control': Hashed.test(file) ? 'public, max-age=31536000, immutable'
                                         : 'no-cache',
    };
    if (Packed.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'])) {
      body = zlib.gzipSync(body, {level: 6});
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(body);
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise(resolve => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}
