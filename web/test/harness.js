// Serves the web build on 127.0.0.1 and drives it in Debian's headless Chromium: opens the page
// with a query string (the game's command line), waits for the game to exit, reads its output
// and the files it wrote.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.script': 'text/plain', '.json': 'application/json',
};

// A static server for `root` (plus `extra` files: path -> text), on a free port of 127.0.0.1 only.
function serve(root, extra = {}) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (extra[url.pathname] !== undefined) {
      res.writeHead(200, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' });
      res.end(extra[url.pathname]);
      return;
    }
    let file = path.resolve(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (error, body) => {
      if (error) { res.writeHead(404).end(); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, url: 'http://127.0.0.1:' + server.address().port + '/' })));
}

function chromiumPath() {
  for (const p of ['/usr/lib/chromium/chromium', '/usr/bin/chromium']) if (fs.existsSync(p)) return p;
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

// Headless Chromium with WebGL 2 on SwiftShader, nothing of its own reaching the network.
async function launch(options = {}) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--disable-default-apps', '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const userDataDir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'skyramp-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath(), headless: true, args, viewport: { width: 1280, height: 720 }, ...options,
  });
  return { context, userDataDir };
}

function queryOf(options) {
  const q = new URLSearchParams();
  for (const [k, v] of options) q.append(k, v);
  return '?' + q.toString();
}

// Opens the game with `options` ([name, value] pairs) and waits until it has exited and its
// saves are in IndexedDB. Returns its exit code, printed lines and the page.
async function play(page, baseUrl, options, timeoutSeconds) {
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  const opened = Date.now();
  page.skyrampLogs = logs;
  await page.goto(baseUrl + queryOf(options));
  await page.waitForFunction(() => window.skyrampPage && window.skyrampPage.exitCode !== undefined && window.skyrampPage.saved(),
    null, { timeout: timeoutSeconds * 1000, polling: 200 });
  const result = await page.evaluate(() => ({
    code: skyrampPage.exitCode, out: skyrampPage.out, err: skyrampPage.err, storage: skyrampPage.storage,
    firstFrameMs: skyrampPage.firstFrameMs,
  }));
  result.seconds = (Date.now() - opened) / 1000;
  result.logs = logs;
  return result;
}

async function readFile(page, file) {
  return Buffer.from(await page.evaluate((f) => skyrampPage.readFile(f), file));
}

module.exports = { serve, launch, play, readFile, queryOf };
