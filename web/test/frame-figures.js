// Frame figures of the web build in headless Chromium, next to the desktop build's under Xvfb,
// measured one after the other: level 3 under the autopilot for 20 s at 1280x720 (by default at
// the new players' quality, LowQuality=1), from each build's --stats lines.
// Usage: node frame-figures.js BUILD_WEB_DIR DESKTOP_SKYRAMP [extra KEY=VALUE sets...]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const h = require('./harness');

const [buildDir, desktop, ...sets] = process.argv.slice(2);
const keys = sets.length ? sets : ['LowQuality=1'];
const SECONDS = 20;

function summary(lines) {
  const rows = lines.map((l) => JSON.parse(l));
  const first = rows.find((r) => r.first_frame_s !== undefined);
  const seconds = rows.filter((r) => r.t !== undefined && r.t >= 5); // the countdown is over
  const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
  return {
    first_frame_s: first ? first.first_frame_s : undefined,
    fps: median(seconds.map((r) => r.frames)),
    busy_ms_p50: median(seconds.map((r) => r.busy_ms_p50)),
    busy_ms_p95: median(seconds.map((r) => r.busy_ms_p95)),
    draw_calls: median(seconds.map((r) => r.draw_calls)),
    triangles: median(seconds.map((r) => r.triangles)),
  };
}

(async () => {
  const { server, url } = await h.serve(buildDir);
  const { context } = await h.launch();
  const page = await context.newPage();
  const options = [['scene', 'GameplayPanel'], ['set', 'Level=3'], ...keys.map((k) => ['set', k]), ['autopilot', '1'],
    ['seconds', String(SECONDS)], ['data-dir', '/tmp/figures'], ['stats', 'level3.jsonl']];
  const web = await h.play(page, url, options, 300);
  const webLines = (await page.evaluate(() => skyrampPage.readText('/out/level3.jsonl'))).split('\n').filter(Boolean);
  await context.close();
  server.close();

  const statsFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'skyramp-figures-')), 'level3.jsonl');
  const args = ['-a', '-s', '-screen 0 1280x720x24', desktop, '--window', '1280x720', '--scene', 'GameplayPanel',
    '--set', 'Level=3', ...keys.flatMap((k) => ['--set', k]), '--autopilot', '--seconds', String(SECONDS),
    '--data-dir', path.dirname(statsFile), '--stats', statsFile];
  execFileSync('xvfb-run', args, { stdio: ['ignore', 'ignore', 'ignore'] });
  const desktopLines = fs.readFileSync(statsFile, 'utf8').split('\n').filter(Boolean);
  console.log(JSON.stringify({ keys, web: { ...summary(webLines), page_first_frame_ms: web.firstFrameMs },
    desktop: summary(desktopLines) }, null, 1));
})().catch((e) => { console.error(e); process.exit(1); });
