// The page in a real browser: `vestrel serve` on the sample plan, driven by
// headless Chromium through playwright-core.
//
//   node web/tests/browser_test.mjs VESTREL_BINARY WEB_DIR PLAN OUT_DIR
//
// Opens the plan, turns a layer off and on, freezes it and gives it a colour
// from the layer list, zooms, runs a command from the command line (its
// keywords as buttons) and sees what it prints, draws and picks with the
// mouse, selects by window, crossing and polygon, runs a dialog from the
// Vestrel menu and sees its range errors, checks that a request without the
// token, or with it from another site's page, is refused, and ends the
// session with QUIT, answering its message box.
// Screenshots go to OUT_DIR.
import { copyFileSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  answerMessage, boxReplaced, check, launchBrowser, markBox, openPage, outDirReady, printed, promptIncludes, setField, startServer, type,
} from './harness.mjs';

const [binary, webDir, plan, outDir] = process.argv.slice(2);
if (!binary || !webDir || !plan || !outDir) {
  console.error('usage: browser_test.mjs VESTREL_BINARY WEB_DIR PLAN OUT_DIR');
  process.exit(2);
}
outDirReady(outDir);

// The plan is served from a scratch folder, with the server's settings kept there too.
const scratch = mkdtempSync(path.join(os.tmpdir(), 'vestrel-web-'));
const root = path.join(scratch, 'root');
mkdirSync(root);
copyFileSync(plan, path.join(root, path.basename(plan)));
const { server, url, exited } = await startServer(binary, webDir, [path.join(root, path.basename(plan)), '--root', root],
                                                  { env: { XDG_CONFIG_HOME: path.join(scratch, 'config') } });
const browser = await launchBrowser();
try {
  // The plan is drawn, its layers listed.
  const page = await openPage(browser, url);
  const drawnAll = await page.evaluate(() => window.vestrel.drawn);
  check(drawnAll > 10, `the sample plan is drawn (${drawnAll} paths and texts)`);
  check(await page.locator('#layer-list li', { hasText: 'PILLARS' }).count() === 1, 'the layer list shows PILLARS');
  await page.screenshot({ path: path.join(outDir, 'web_plan.png') });

  // The layer list changes the drawing itself (through LAYER): off, frozen,
  // a colour from the colour picker; each shows at once.
  const layerState = () => page.evaluate(() => window.vestrel.layer('PILLARS'));
  await page.locator('input[data-layer="PILLARS"]').uncheck();
  await page.waitForFunction((n) => window.vestrel.drawn < n && !window.vestrel.layer('PILLARS').on, drawnAll);
  check(true, 'switching PILLARS off turns it off in the drawing and draws fewer entities');
  await page.locator('input[data-layer="PILLARS"]').check();
  await page.waitForFunction((n) => window.vestrel.drawn === n, drawnAll);
  await page.locator('button[data-freeze="PILLARS"]').click();
  await page.waitForFunction((n) => window.vestrel.drawn < n && window.vestrel.layer('PILLARS').frozen, drawnAll);
  check(true, 'the snowflake freezes PILLARS');
  await page.locator('button[data-freeze="PILLARS"]').click();
  await page.waitForFunction((n) => window.vestrel.drawn === n && !window.vestrel.layer('PILLARS').frozen, drawnAll);
  const before = (await layerState()).index;
  await page.locator('span[data-colour="PILLARS"]').click();
  await page.locator('.colour-picker .palette button[data-index="1"]').click();
  await page.screenshot({ path: path.join(outDir, 'web_colour_picker.png') });
  await page.locator('.colour-picker .buttons button', { hasText: 'OK' }).click();
  await page.waitForFunction(() => window.vestrel.layer('PILLARS').index === 1);
  check(before !== 1, `the colour picker gives PILLARS colour 1 (was ${before})`);
  await printed(page, 'Enter name list of layer(s) for color 1');
  await page.click('#undo');
  await page.waitForFunction((c) => window.vestrel.layer('PILLARS').index === c, before);
  check(true, 'Undo gives PILLARS its colour back');

  // Zoom in with the wheel, then back to the extents.
  const frames = await page.evaluate(() => window.vestrel.frames);
  await page.mouse.move(640, 300);
  for (let i = 0; i < 5; ++i) await page.mouse.wheel(0, -200);
  await page.waitForFunction((f) => window.vestrel.frames > f, frames);
  check(true, 'the wheel zooms the view');
  await page.screenshot({ path: path.join(outDir, 'web_zoomed.png') });
  await page.click('#zoom-extents');

  // Tab completes a command name; the command's keywords become buttons, and what it prints shows.
  await page.fill('#command-input', 'torv_setg');
  await page.press('#command-input', 'Tab');
  check(/^torv_setgrid$/i.test(await page.inputValue('#command-input')), 'Tab completes torv_setg');
  await page.fill('#command-input', 'LAYE');
  await page.press('#command-input', 'Tab');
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
  // Its middle lies at a pillar's centre, well away from every edge, so a
  // click there picks the line at any scale.
  const [ax, ay] = await at(1508, 1188);
  const [bx, by] = await at(1608, 1288);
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

  // Selections drawn with the mouse: a window dragged left to right, a
  // crossing right to left, a polygon from its keyword button and clicks.
  const foundAfter = async (select) => {
    const seen = await page.evaluate(() => document.getElementById('history').textContent.length);
    await type(page, 'LIST');
    await promptIncludes(page, 'Select objects');
    await select();
    await page.waitForFunction((n) => /\d+ found/.test(document.getElementById('history').textContent.slice(n)), seen);
    await page.press('#command-input', 'Enter');
    await page.waitForFunction(() => document.getElementById('prompt-text').textContent.startsWith('Command:'));
    return page.evaluate((n) => document.getElementById('history').textContent.slice(n), seen);
  };
  const drag = async (from, to) => {
    await page.mouse.move(from[0], from[1]);
    await page.mouse.down();
    await page.mouse.move((from[0] + to[0]) / 2, (from[1] + to[1]) / 2, { steps: 3 });
    await page.mouse.move(to[0], to[1], { steps: 3 });
    await page.mouse.up();
  };
  const [wx0, wy0] = await at(1480, 1320);
  const [wx1, wy1] = await at(1620, 1180);
  let listed = await foundAfter(() => drag([wx0, wy0], [wx1, wy1]));
  check(/LINE +Layer: "0"/.test(listed) && /Window/.test(listed), 'a window dragged left to right selects the line');
  const [cx0, cy0] = await at(1560, 1280);
  const [cx1, cy1] = await at(1540, 1220);
  listed = await foundAfter(async () => {
    await page.mouse.move(cx0, cy0);
    await page.mouse.down();
    await page.mouse.move(cx1, cy1, { steps: 4 });
    await page.screenshot({ path: path.join(outDir, 'web_crossing.png') });
    await page.mouse.up();
  });
  check(/LINE +Layer: "0"/.test(listed) && /Crossing/.test(listed), 'a crossing dragged right to left selects the line it touches');
  listed = await foundAfter(async () => {
    await page.locator('#keywords button', { hasText: 'WPolygon' }).click();
    await promptIncludes(page, 'First polygon point');
    for (const [x, y] of [[1480, 1180], [1650, 1180], [1650, 1340], [1480, 1340]]) {
      const [px, py] = await at(x, y);
      const n = await page.evaluate(() => window.vestrel.vectors());
      await page.mouse.click(px, py);
      if (x !== 1480 || y !== 1180) await page.waitForFunction((k) => window.vestrel.vectors() > k, n);
      else await promptIncludes(page, 'endpoint of line');
    }
    await page.screenshot({ path: path.join(outDir, 'web_polygon.png') });
    await page.mouse.click(wx0, wy0, { button: 'right' });
  });
  check(/LINE +Layer: "0"/.test(listed),
        'a window polygon clicked from its keyword button and ended with a right click selects the line');

  // ZOOM typed at the command line moves the page's view as it moves the host's.
  const scaleBefore = await page.evaluate(() => window.vestrel.scale());
  await type(page, 'ZOOM');
  await promptIncludes(page, 'Extents/Window/Previous');
  await type(page, 'W');
  await promptIncludes(page, 'first corner');
  await type(page, '1450,1150');
  await promptIncludes(page, 'opposite corner');
  await type(page, '1650,1350');
  await page.waitForFunction((s) => window.vestrel.scale() > 3 * s, scaleBefore);
  check(true, 'ZOOM Window moves the view to the window');
  await page.screenshot({ path: path.join(outDir, 'web_zoom_window.png') });

  // A dialog from its model: torv_setGrid refuses a cell width below 1 with a
  // message box, and the dialog stays open until cancelled.
  await page.locator('#menubar button[data-menu="Vestrel"]').click();
  await page.screenshot({ path: path.join(outDir, 'web_menu.png') });
  await page.locator('#menubar button[data-command="torv_setgrid"]').click();
  const width = page.locator('#modal input[aria-label="Cell Width in X Direction:"]');
  await width.waitFor();
  check(true, 'the Vestrel menu runs torv_setGrid, which shows its dialog');
  // (Each step waits for the dialog to be drawn again from its model.)
  await setField(page, 'Number of Cells in X Direction:', 5000);
  await markBox(page);
  await page.locator('#modal .buttons button', { hasText: 'OK' }).click();
  await boxReplaced(page);
  await page.locator('#modal .field-error', { hasText: 'Please enter an integer between 1 and 2000.' }).waitFor();
  check(await page.locator('#modal .message').count() === 0, 'a cell count out of range is refused beside its field');
  await page.screenshot({ path: path.join(outDir, 'web_field_error.png') });
  await setField(page, 'Number of Cells in X Direction:', 10);
  await setField(page, 'Cell Width in X Direction:', 0.5);
  await page.locator('#modal .buttons button', { hasText: 'OK' }).click();
  await page.locator('#modal .message', { hasText: 'Size of cells should lager than zero' }).waitFor();
  check(true, 'a cell width of 0.5 is refused with the message box');
  await page.screenshot({ path: path.join(outDir, 'web_dialog_error.png') });
  await answerMessage(page, 'Size of cells should lager than zero');
  await width.waitFor();
  await page.locator('#modal .buttons button', { hasText: 'Cancel' }).click();
  await page.waitForFunction(() => document.getElementById('prompt-text').textContent.startsWith('Command:'));
  check(true, 'Cancel closes the dialog');

  // Without the token the server refuses, even from the page itself.
  const refused = await page.evaluate(async () => (await fetch('/api/pending')).status);
  check(refused === 403, `a request without the token is refused (${refused})`);

  // With the token but sent from another site's page: refused, and the command prompt still waits.
  const token = new URL(url).searchParams.get('token');
  const pendingNow = () => page.evaluate(async (t) => (await fetch(`/api/pending?token=${t}`)).json(), token);
  const waiting = await pendingNow();
  const foreign = await page.request.post(new URL('/api/answer', url).href, {
    headers: { 'X-Vestrel-Token': token, Origin: 'http://evil.example' },
    data: { interaction: waiting.interaction, line: 'QUIT' },
  });
  check(foreign.status() === 403, `an answer from another site's page is refused (${foreign.status()})`);
  const after = await pendingNow();
  check(after.interaction === waiting.interaction, 'the refused answer did nothing: the same prompt still waits');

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
  rmSync(scratch, { recursive: true, force: true });
}
