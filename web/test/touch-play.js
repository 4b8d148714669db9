// The touch play-through: a phone-sized landscape page with touch events (Chromium's mobile
// emulation). Taps PLAY, career, level 1, the location and the garage's next button where the
// interface report says they are, then drives level 1 to the finish with fingers on the on-screen
// buttons: one finger holds GAS or BRAKE while another works LEFT and RIGHT. Which buttons to hold
// comes from the button driver's advice (it sees the road; the fingers drive).
'use strict';
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const PHONE = { width: 844, height: 390 }; // a mid-range phone held sideways, CSS pixels

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Multi-touch through the DevTools protocol: each event names the finger that went down or up
// by its id; the others stay where they are.
class Fingers {
  constructor(cdp) { this.cdp = cdp; this.down = new Map(); this.nextId = 1; }
  async press(name, x, y) {
    if (this.down.has(name)) return;
    const finger = { x, y, id: this.nextId++ };
    this.down.set(name, finger);
    await this.send('touchStart', finger);
  }
  async lift(name) {
    const finger = this.down.get(name);
    if (!finger) return;
    this.down.delete(name);
    await this.send('touchEnd', finger);
  }
  async tap(x, y) {
    await this.press('tap', x, y);
    await sleep(80);
    await this.lift('tap');
  }
  async send(type, finger) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [{ x: finger.x, y: finger.y, id: finger.id }] });
  }
}

async function uiNow(page) {
  const text = await page.evaluate(() => (Module._skyramp_page_write_ui && Module._skyramp_page_write_ui()
    ? skyrampPage.readText('/out/ui-now.jsonl') : ''));
  return text.split('\n').filter(Boolean).map((l) => JSON.parse(l));
}

// The centre of the pressable element whose path ends in `name`, once it is on screen.
async function find(page, name, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const hit = (await uiNow(page)).find((e) => e.presses && (e.name === name || e.name.endsWith('/' + name)));
    if (hit) return { x: hit.rect[0] + hit.rect[2] / 2, y: hit.rect[1] + hit.rect[3] / 2, name: hit.name };
    await sleep(250);
  }
  throw new Error('no ' + name + ' on screen after ' + seconds + ' s');
}

async function playByTouch(baseUrl, outDir) {
  const { context } = await h.launch({ viewport: PHONE, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  const steps = [];
  try {
    const page = await context.newPage();
    const logs = [];
    page.on('console', (m) => logs.push(m.text()));
    const cdp = await context.newCDPSession(page);
    const fingers = new Fingers(cdp);
    // The run ends itself at the results: the script only waits and checks, the fingers play.
    // The button driver advises: the buttons it would hold, as late as a player's thumbs.
    const query = h.queryOf([['scene', 'MainMenuPanel'], ['script', 'test/touch-finish.script'], ['print-keys', '1'],
      ['autopilot-advises', 'buttons']]);
    await page.goto(baseUrl + query);
    await page.waitForFunction(() => window.Module && Module._skyramp_page_write_ui && window.skyrampPage.firstFrameMs, null, { timeout: 60000 });

    const tapOn = async (name, seconds = 15) => {
      const at = await find(page, name, seconds);
      await fingers.tap(at.x, at.y);
      steps.push(at.name);
      await sleep(400);
    };
    try { await tapOn('CloseDaily', 4); } catch (e) { /* no daily reward offered */ }
    await tapOn('NextBtn');      // PLAY
    await tapOn('CareerButton');
    await tapOn('Level1');
    await tapOn('DubaiButton');
    await tapOn('NextButton');   // the garage's next
    const at = {
      left: await find(page, 'LeftButton', 30), right: await find(page, 'RightButton', 5),
      gas: await find(page, 'GasButton', 5), brake: await find(page, 'BrakeButton', 5),
    };
    const respawn = await find(page, 'RespawnButton', 5);
    const presses = { steer: 0, gas: 0, brake: 0, respawn: 0, revive: 0 };
    const hold = async (name, down) => {
      if (down && !fingers.down.has(name)) {
        presses[name === 'left' || name === 'right' ? 'steer' : name]++;
        await fingers.press(name, at[name].x, at[name].y);
      } else if (!down) await fingers.lift(name);
    };
    const liftAll = async () => { for (const f of ['left', 'right', 'gas', 'brake']) await fingers.lift(f); };

    // Drive: the advice read as often as the page answers, each finger on its button exactly
    // while the advice holds that button. The screen (speed, a revive offer) is read less often.
    const until = Date.now() + 240 * 1000;
    let ended = false;
    let stuckSince = 0;
    let fastest = 0; // km/h, as the speedometer read
    let moved = false; // the run has started: the car went faster than walking pace once
    let kmh = 0;
    let frames = 0;
    const trace = [];
    // The page's frame rate during the drive, for the report.
    await page.evaluate(() => { window.touchFrames = 0; const tick = () => { window.touchFrames++; requestAnimationFrame(tick); }; requestAnimationFrame(tick); });
    const started = Date.now();
    let lastShot = started;
    let lastLook = 0;
    let shots = 0;
    const rounds = [];
    while (Date.now() < until) {
      const round = Date.now();
      if (round - lastLook > 400) {
        lastLook = round;
        const ui = await uiNow(page);
        // Off the track: the revive offer's CONTINUE, as a player would.
        const revive = ui.find((e) => e.presses && e.text === 'CONTINUE');
        if (revive) {
          await liftAll();
          await fingers.tap(revive.rect[0] + revive.rect[2] / 2, revive.rect[1] + revive.rect[3] / 2);
          presses.revive++;
          await sleep(500);
          continue;
        }
        const speedText = ui.find((e) => e.name.endsWith('/KMHtext'));
        kmh = speedText ? parseInt(speedText.text, 10) || 0 : 0;
        if (kmh > 15) moved = true;
        fastest = Math.max(fastest, kmh);
        // Stuck against a rail, as a player would: RESPAWN back at the last save point.
        if (moved && kmh < 4 && fingers.down.has('gas')) {
          if (!stuckSince) stuckSince = round;
          if (round - stuckSince > 3000) {
            await liftAll();
            await fingers.tap(respawn.x, respawn.y);
            presses.respawn++;
            stuckSince = 0;
            moved = false;
            await sleep(1500);
            continue;
          }
        } else stuckSince = 0;
        if (round - lastShot > 10000 && !fingers.down.has('left') && !fingers.down.has('right')) {
          lastShot = round;
          await page.screenshot({ path: path.join(outDir, 'touch-drive-' + shots++ + '.png') });
        }
      }
      const advice = await page.evaluate(() => ({
        steer: Module._skyramp_page_advised_steering(), throttle: Module._skyramp_page_advised_throttle(),
        brake: Module._skyramp_page_advised_brake(), exit: skyrampPage.exitCode, frames: window.touchFrames,
      }));
      if (advice.exit !== undefined) { ended = true; break; }
      frames = advice.frames;
      await hold('left', advice.steer < -0.5);
      await hold('right', advice.steer > 0.5);
      await hold(advice.brake > 0.5 ? 'gas' : 'brake', false);
      await hold('gas', advice.throttle > 0.5 && advice.brake <= 0.5);
      await hold('brake', advice.brake > 0.5);
      trace.push([round - started, kmh, advice.steer.toFixed(0), advice.throttle.toFixed(0), advice.brake.toFixed(0), [...fingers.down.keys()].join('+')].join(' '));
      rounds.push(Date.now() - round);
      await sleep(5);
    }
    await liftAll();
    fs.writeFileSync(path.join(outDir, 'touch-trace.txt'), 'ms kmh steering throttle brake fingers\n' + trace.join('\n') + '\n');
    rounds.sort((a, b) => a - b);
    const fps = (frames / ((Date.now() - started) / 1000)).toFixed(0);
    const followMs = rounds.length ? rounds[Math.floor(rounds.length / 2)] + ' ms median, ' + rounds[Math.floor(rounds.length * 0.9)] + ' ms p90' : 'none';
    if (!ended) throw new Error('no end of the run within the drive\'s time (' + JSON.stringify(presses) + ', fastest ' + fastest + ' km/h)');
    await page.waitForFunction(() => skyrampPage.exitCode !== undefined && skyrampPage.saved(), null, { timeout: 30000 });
    await page.screenshot({ path: path.join(outDir, 'touch-results.png') });
    const out = await page.evaluate(() => ({ code: skyrampPage.exitCode, out: skyrampPage.out }));
    fs.writeFileSync(path.join(outDir, 'touch.log'), logs.join('\n') + '\n');
    let keys = {};
    for (const line of out.out) { try { keys = JSON.parse(line); } catch (e) { /* not keys */ } }
    const over = keys.GameOver ? keys.GameOver.value : undefined;
    const finished = out.code === 0 && over === 'LevelComplete';
    // The fingers drove: GAS took the car past 20 km/h and LEFT/RIGHT were worked.
    const drove = fastest > 20 && presses.steer > 0;
    return { navigated: true, drove, finished, detail: 'fastest ' + fastest + ' km/h; ' + 'tapped ' + steps.map((s) => s.split('/').pop()).join(', ') + '; steering presses ' + presses.steer +
      ', gas ' + presses.gas + ', brake ' + presses.brake + ', respawn ' + presses.respawn + ', revive ' + presses.revive + '; advice followed in ' + followMs + ' at ' + fps + ' frames a second' +
      '; exit ' + out.code + ', GameOver=' + over };
  } catch (e) {
    const navigated = steps.some((s) => s.endsWith('/NextButton'));
    return { navigated, drove: navigated && /fastest [2-9][0-9]|fastest 1[0-9][0-9]/.test(e.message), finished: false,
      detail: e.message + ' (after ' + steps.map((s) => s.split('/').pop()).join(', ') + ')' };
  } finally {
    await context.close();
  }
}

module.exports = { playByTouch, TOUCH_SCRIPT: ['wait-until-visible gamestatuscanvas 300', 'wait 1', 'expect-key GameOver LevelComplete', ''].join('\n') };
