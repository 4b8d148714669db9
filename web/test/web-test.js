// The web build's test in Debian's headless Chromium (run by scripts/web-test.sh):
//  1. level 1 with the autopilot to "LevelComplete", through the page's query string;
//  2. the saved keys read back after a reload of the page (IndexedDB);
//  3. screenshots of the splash, the main menu, the garage and level 1 driving, compared with
//     the desktop build's at the same size;
//  4. a touch play-through on a phone-sized landscape viewport with touch events, to the finish.
// Usage: node web-test.js BUILD_WEB_DIR DESKTOP_SKYRAMP OUT_DIR
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const h = require('./harness');
const { compare } = require('./compare');
const touch = require('./touch-play');

const [buildDir, desktop, outDir] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });

let passed = 0;
let failed = 0;
function check(what, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log((ok ? 'ok   ' : 'FAIL ') + what + (detail ? ' — ' + detail : ''));
}

function keysOf(result) {
  for (const line of result.out) {
    try {
      const keys = JSON.parse(line);
      if (keys && typeof keys === 'object') return keys;
    } catch (e) { /* not the keys' line */ }
  }
  return {};
}
const valueOf = (keys, k) => (keys[k] ? keys[k].value : undefined);

const SIZE = [1280, 720];
// Scene, seconds of game time, extra options: the same on both builds.
const SHOTS = [
  ['splash', 'Splash', 1.5, []],
  ['main-menu', 'MainMenuPanel', 2, []],
  ['garage', 'VehiclePanel', 3, []],
  ['level1-driving', 'GameplayPanel', 9, [['set', 'Level=1'], ['autopilot', '1']]],
];

async function main() {
  const extra = {
    '/test/level1-complete.script': [
      'wait-until-visible gamestatuscanvas 120',
      'wait 1',
      'expect-key GameOver LevelComplete',
      'expect-key unlockedlevel 2',
      '',
    ].join('\n'),
    '/test/touch-finish.script': touch.TOUCH_SCRIPT,
  };
  const { server, url } = await h.serve(buildDir, extra);
  const { context } = await h.launch();
  const figures = {};
  try {
    // 1. Level 1 with the autopilot, to the results.
    let page = await context.newPage();
    const run = await h.play(page, url, [['scene', 'GameplayPanel'], ['set', 'Level=1'], ['set', 'unlockedlevel=1'],
      ['autopilot', '1'], ['script', 'test/level1-complete.script'], ['print-keys', '1']], 240);
    fs.writeFileSync(path.join(outDir, 'level1.log'), run.logs.join('\n') + '\n');
    const keys = keysOf(run);
    check('level 1 with the autopilot ends in LevelComplete (exit code ' + run.code + ', ' + run.seconds.toFixed(1) + ' s)',
      run.code === 0 && valueOf(keys, 'GameOver') === 'LevelComplete', 'GameOver=' + valueOf(keys, 'GameOver'));
    check('the saves went to persistent storage', run.storage === 'persistent', run.storage);
    figures.level1Seconds = run.seconds;
    await page.close();

    // 2. A fresh page load finds the keys in IndexedDB.
    page = await context.newPage();
    const again = await h.play(page, url, [['frames', '2'], ['print-keys', '1']], 60);
    const kept = keysOf(again);
    check('after a reload the saved keys are still there',
      valueOf(kept, 'GameOver') === 'LevelComplete' && valueOf(kept, 'unlockedlevel') === 2,
      'GameOver=' + valueOf(kept, 'GameOver') + ' unlockedlevel=' + valueOf(kept, 'unlockedlevel'));
    figures.firstFrameMs = again.firstFrameMs;
    await page.close();

    // 3. Screenshots next to the desktop build's.
    const report = ['# Web build against the desktop build, ' + SIZE.join('x'), '',
      '| screen | mean difference (0-255) | pixels off by more than 24 | largest difference |', '|---|---|---|---|'];
    for (const [name, scene, seconds, options] of SHOTS) {
      page = await context.newPage();
      await page.setViewportSize({ width: SIZE[0], height: SIZE[1] });
      const common = [['scene', scene], ['seconds', String(seconds)], ['seed', '1'], ...options];
      const shot = await h.play(page, url, [...common, ['data-dir', '/tmp/shots'], ['screenshot', name + '.png']], 120);
      const webPng = path.join(outDir, name + '-web.png');
      fs.writeFileSync(webPng, await h.readFile(page, '/out/' + name + '.png'));
      await page.close();
      const desktopPng = path.join(outDir, name + '-desktop.png');
      const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'skyramp-shot-'));
      const args = ['--headless', '--window', SIZE.join('x'), '--data-dir', dataDir, '--screenshot', desktopPng];
      for (const [k, v] of common) args.push('--' + k, ...(v === '1' && k === 'autopilot' ? [] : [v]));
      execFileSync(desktop, args, { stdio: ['ignore', 'ignore', 'ignore'] });
      const diff = compare(webPng, desktopPng, path.join(outDir, name + '-diff.png'));
      check('screenshot ' + name + ' taken by both builds (exit ' + shot.code + ')', shot.code === 0 && diff.sameSize,
        diff.sameSize ? '' : 'sizes differ: ' + diff.sizes);
      report.push('| ' + name + ' | ' + diff.mean.toFixed(2) + ' | ' + (100 * diff.offShare).toFixed(2) + ' % | ' + diff.max + ' |');
    }
    report.push('', 'Each screen: NAME-web.png, NAME-desktop.png and NAME-diff.png (differences, brightened) in this folder.');
    fs.writeFileSync(path.join(outDir, 'compare.md'), report.join('\n') + '\n');
    console.log(report.join('\n'));

    // 4. The touch play-through on a phone.
    const phone = await touch.playByTouch(url, outDir);
    figures.touch = phone.detail;
    check('touch play-through: PLAY, career, level 1, the location and the garage tapped', phone.navigated, phone.detail);
    check('touch play-through: the on-screen GAS and LEFT/RIGHT drive the car', phone.drove, phone.detail);
    check('touch play-through: the fingers on the buttons reach the finish ("LevelComplete")', phone.finished, phone.detail);
    figures.touchFinished = phone.finished;
  } finally {
    await context.close();
    server.close();
  }
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
  console.log(passed + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); console.log(passed + ' passed, ' + (failed + 1) + ' failed'); process.exit(1); });
