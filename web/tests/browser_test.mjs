// The page in a real browser: `vestrel serve` on the sample plan, driven by
// headless Chromium through playwright-core.
//
//   node web/tests/browser_test.mjs VESTREL_BINARY WEB_DIR PLAN OUT_DIR
//
// Opens the plan, toggles a layer, zooms, runs a command from the command
// line (its keywords as buttons) and sees what it prints, runs a dialog and
// sees its range error, checks that a
// request without the token is refused, and ends the session with QUIT,
// answering its message box.
// Screenshots go to OUT_DIR.
import path from 'node:path';
import { check, launchBrowser, openPage, outDirReady, startServer } from './harness.mjs';

const [binary, webDir, plan, outDir] = process.argv.slice(2);
if (!binary || !webDir || !plan || !outDir) {
  console.error('usage: browser_test.mjs VESTREL_BINARY WEB_DIR PLAN OUT_DIR');
  process.exit(2);
}
outDirReady(outDir);

const { server, url, exited } = await startServer(binary, webDir, [plan, '--root', path.dirname(plan)]);
const browser = await launchBrowser();
try {
  // The plan is drawn, its layers listed.
  const page = await openPage(browser, url);
  const drawnAll = await page.evaluate(() => window.vestrel.drawn);
  check(drawnAll > 10, `the sample plan is drawn (${drawnAll} paths and texts)`);
  check(await page.locator('#layer-list li', { hasText: 'PILLARS' }).count() === 1, 'the layer list shows PILLARS');
  await page.screenshot({ path: path.join(outDir, 'web_plan.png') });

  // A layer switched off in the view draws less.
  await page.locator('input[data-layer="PILLARS"]').uncheck();
  await page.waitForFunction((n) => window.vestrel.drawn < n, drawnAll);
  check(true, 'switching PILLARS off draws fewer entities');
  await page.locator('input[data-layer="PILLARS"]').check();
  await page.waitForFunction((n) => window.vestrel.drawn === n, drawnAll);

  // Zoom in with the wheel, then back to the extents.
  const frames = await page.evaluate(() => window.vestrel.frames);
  await page.mouse.move(640, 300);
  for (let i = 0; i < 5; ++i) await page.mouse.wheel(0, -200);
  await page.waitForFunction((f) => window.vestrel.frames > f, frames);
  check(true, 'the wheel zooms the view');
  await page.screenshot({ path: path.join(outDir, 'web_zoomed.png') });
  await page.click('#zoom-extents');

  // A command from the command line: its keywords become buttons, and what it prints shows.
  await page.fill('#command-input', 'LAYER');
  await page.press('#command-input', 'Enter');
  await page.locator('#keywords button', { hasText: 'Freeze' }).waitFor();
  check(true, 'LAYER asks for an option with its keywords as buttons');
  await page.locator('#keywords button', { hasText: '?' }).click();
  await page.waitForFunction(() => document.getElementById('prompt-text').textContent.includes('layer name'));
  await page.press('#command-input', 'Enter');
  await page.waitForFunction(() => document.getElementById('history').textContent.includes('SURVEY_LABELS'));
  check(true, 'the layer listing shows in the printed text');
  await page.press('#command-input', 'Escape');
  await page.waitForFunction(() => document.getElementById('prompt-text').textContent.startsWith('Command:'));
  check(true, 'Esc ends the command');

  // A second tab with the same address sees the same session.
  const second = await browser.newPage({ viewport: { width: 1000, height: 700 } });
  await second.goto(url);
  await second.waitForFunction(() => window.vestrel.drawn > 0 && window.vestrel.pending === 'command' &&
                                     document.getElementById('history').textContent.includes('SURVEY_LABELS'));
  check(true, 'a second tab shows the same drawing, printed text and prompt');
  await second.close();
  await page.screenshot({ path: path.join(outDir, 'web_command.png') });

  // Points picked with the mouse: LINE from two clicks; the page shows the new
  // line without a reload, and LIST picks it with a click on it.
  const count = await page.evaluate(() => window.vestrel.count);
  const at = async (x, y) => page.evaluate(([x, y]) => window.vestrel.toClient(x, y), [x, y]);
  await page.fill('#command-input', 'LINE');
  await page.press('#command-input', 'Enter');
  await page.waitForFunction(() => document.getElementById('prompt-text').textContent.includes('first point'));
  const [ax, ay] = await at(1500, 1200);
  const [bx, by] = await at(1600, 1300);
  await page.mouse.click(ax, ay);
  await page.waitForFunction(() => document.getElementById('prompt-text').textContent.includes('next point'));
  await page.mouse.move((ax + bx) / 2, (ay + by) / 2);
  await page.mouse.move(bx, by, { steps: 4 });
  await page.screenshot({ path: path.join(outDir, 'web_rubber_band.png') });
  await page.mouse.click(bx, by);
  await page.waitForFunction(() => document.getElementById('history').textContent.split('next point').length > 2);
  await page.press('#command-input', 'Enter');
  await page.waitForFunction((n) => window.vestrel.count === n + 1, count);
  check(true, 'a line drawn with two clicks shows on the plan');
  await page.fill('#command-input', 'LIST');
  await page.press('#command-input', 'Enter');
  await page.waitForFunction(() => document.getElementById('prompt-text').textContent.includes('Select objects'));
  await page.mouse.click((ax + bx) / 2, (ay + by) / 2);
  await page.waitForFunction(() => document.getElementById('history').textContent.includes('1 found'));
  await page.press('#command-input', 'Enter');
  await page.waitForFunction(() => /LINE +Layer: "0"[\s\S]*Length:/.test(document.getElementById('history').textContent));
  check(true, 'LIST picks the line with a click and lists it');
  await page.screenshot({ path: path.join(outDir, 'web_picked.png') });

  // A dialog from its model: torv_setGrid refuses a cell width below 1 with a
  // message box, and the dialog stays open until cancelled.
  await page.fill('#command-input', 'torv_setGrid');
  await page.press('#command-input', 'Enter');
  const width = page.locator('#modal input[aria-label="Cell Width in X Direction:"]');
  await width.waitFor();
  check(true, 'torv_setGrid shows its dialog');
  await width.fill('0.5');
  await page.locator('#modal .buttons button', { hasText: 'OK' }).click();
  await page.locator('#modal .message', { hasText: 'Size of cells should lager than zero' }).waitFor();
  check(true, 'a cell width of 0.5 is refused with the message box');
  await page.screenshot({ path: path.join(outDir, 'web_dialog_error.png') });
  await page.locator('#modal .buttons button', { hasText: 'OK' }).click();
  await width.waitFor();
  await page.locator('#modal .buttons button', { hasText: 'Cancel' }).click();
  await page.waitForFunction(() => document.getElementById('prompt-text').textContent.startsWith('Command:'));
  check(true, 'Cancel closes the dialog');

  // Without the token the server refuses, even from the page itself.
  const refused = await page.evaluate(async () => (await fetch('/api/pending')).status);
  check(refused === 403, `a request without the token is refused (${refused})`);

  // QUIT asks about the changed drawing in a message box; No drops the changes.
  await page.fill('#command-input', 'QUIT');
  await page.press('#command-input', 'Enter');
  await page.locator('#modal .message', { hasText: 'Save changes to sample_mine.dxf?' }).waitFor();
  await page.screenshot({ path: path.join(outDir, 'web_message_box.png') });
  await page.locator('#modal button', { hasText: 'No' }).click();
  const code = await Promise.race([exited, new Promise((r) => setTimeout(() => r('timeout'), 15000))]);
  check(code === 0, `QUIT ends the server (exit status ${code})`);
} finally {
  await browser.close();
  if (server.exitCode === null) server.kill('SIGTERM');
}
