// How fast the page opens and redraws a large plan: the DXF benchmark's
// 200,000-entity plan served by `vestrel serve`, opened in headless Chromium,
// then a scripted pan and zoom of a few seconds timed in the page with
// requestAnimationFrame. Prints the time to the first full drawing and the
// frames per second; a report, not a pass/fail test.
//   node web/tests/pan_zoom_bench.mjs VESTREL_BINARY WEB_DIR [COUNT]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, startServer } from './harness.mjs';
import { benchPlan } from './make_bench_plan.mjs';

const [binary, webDir, count] = process.argv.slice(2);
if (!binary || !webDir) {
  console.error('usage: pan_zoom_bench.mjs VESTREL_BINARY WEB_DIR [COUNT]');
  process.exit(2);
}
const entities = count ? Number(count) : 200000;
const dir = mkdtempSync(path.join(os.tmpdir(), 'vestrel_web_bench_'));
const plan = path.join(dir, 'plan.dxf');
writeFileSync(plan, benchPlan(entities));

const { server, url } = await startServer(binary, webDir, [plan, '--root', dir]);
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.vestrel && window.vestrel.drawn > 0, null, { timeout: 60000 });
  const openSeconds = (Date.now() - t0) / 1000;
  const result = await page.evaluate(async () => {
    const c = document.getElementById('view');
    const r = c.getBoundingClientRect();
    const cx = r.left + r.width / 2, cy = r.top + r.height / 2;
    const f0 = window.vestrel.frames;
    const start = performance.now();
    let k = 0;
    let drawMs = 0;
    await new Promise((resolve) => {
      function step(now) {
        ++k;
        drawMs += window.vestrel.lastFrameMs;
        // Alternate: zoom in, pan across, zoom out.
        const phase = Math.floor(k / 40) % 3;
        if (phase === 0 || phase === 2) {
          c.dispatchEvent(new WheelEvent('wheel', { deltaY: phase === 0 ? -25 : 25, clientX: cx, clientY: cy,
                                                    bubbles: true, cancelable: true }));
        } else {
          if (k % 40 === 0) c.dispatchEvent(new MouseEvent('mousedown', { clientX: cx, clientY: cy, bubbles: true }));
          c.dispatchEvent(new MouseEvent('mousemove', { clientX: cx + (k % 40) * 8, clientY: cy + (k % 40) * 3,
                                                        bubbles: true }));
        }
        if (now - start < 5000) requestAnimationFrame(step);
        else resolve();
      }
      requestAnimationFrame(step);
    });
    window.dispatchEvent(new MouseEvent('mouseup'));
    const seconds = (performance.now() - start) / 1000;
    const frames = window.vestrel.frames - f0;
    return { frames, seconds, fps: frames / seconds, meanDrawMs: drawMs / k, fullFrames: window.vestrel.fullFrames };
  });
  // Full redraws of the whole plan at its extents, one per frame.
  await page.click('#zoom-extents');
  await page.waitForTimeout(500);
  const full = await page.evaluate(async () => {
    const f0 = window.vestrel.fullFrames;
    const start = performance.now();
    await new Promise((resolve) => {
      function step() {
        if (window.vestrel.fullFrames - f0 >= 30) return resolve();
        window.vestrel.redraw();
        requestAnimationFrame(step);
      }
      step();
    });
    const seconds = (performance.now() - start) / 1000;
    return { frames: window.vestrel.fullFrames - f0, seconds, fps: (window.vestrel.fullFrames - f0) / seconds };
  });
  console.log(`entities: ${entities}`);
  console.log(`open (page load to the plan drawn): ${openSeconds.toFixed(2)} s`);
  console.log(`pan and zoom: ${result.frames} frames in ${result.seconds.toFixed(2)} s = ${result.fps.toFixed(1)} frames/s` +
              ` (mean draw ${result.meanDrawMs.toFixed(1)} ms; ${result.fullFrames} full redraws in all)`);
  console.log(`full redraws of the whole plan: ${full.frames} in ${full.seconds.toFixed(2)} s = ${full.fps.toFixed(1)} frames/s`);
} finally {
  await browser.close();
  server.kill('SIGTERM');
  rmSync(dir, { recursive: true, force: true });
}
