// Longer work in a real browser: `vestrel serve` on the sample plan with
// --root a scratch folder, driven by headless Chromium.
//
//   node web/tests/browser_scenarios.mjs VESTREL_BINARY WEB_DIR PLAN OUT_DIR
//
// 1. The file chooser of torv_ferrok: it lists the served folder only, a
//    folder is entered and left, a file chosen from the list is taken; paths
//    typed outside the folder are refused and nothing outside it is read; the
//    server's listing refuses a folder outside it.
// 2. The engine run on the chosen model (large enough to run for minutes) is
//    stopped with the progress bar's Cancel button.
// 3. A survey-point grid built through its dialogs as examples/demo.scr
//    builds it, plotted with the grid utility on a layer of its own, with
//    its legend: the plan follows without a reload.
// Screenshots go to OUT_DIR.
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  answerMessage, boxReplaced, check, chooseItem, dialogButton, launchBrowser, markBox, openPage, outDirReady, press,
  printed, promptIncludes, setField, startServer, type,
} from './harness.mjs';

if (process.argv.length !== 6) {
  console.error('usage: browser_scenarios.mjs VESTREL_BINARY WEB_DIR PLAN OUT_DIR');
  process.exit(2);
}
// (Resolved here: the server runs in the scratch folder.)
const [binary, webDir, plan, outDir] = process.argv.slice(2).map((a) => path.resolve(a));
outDirReady(outDir);
const started = Date.now();

// A laminated model of one seam, nx x ny elements with a panel mined in the
// middle. With `criterion` at 1e-30 the solver never converges and runs its
// `maxIterations` sweeps: a million take a minute or more on a 100 x 100 mesh.
function modelInput(title, nx, ny, criterion, maxIterations) {
  let t = `${title}\n0.25, 2.0e10, 40.0, 1, 3\n1\n2, 2.0e7, 0.008, 4.0e6, 0.03, 0.3\n`;
  t += `5.0, ${nx}, ${ny}, 25000.0\n0.0, 0.0, -250.0, 2.5\n`;
  t += `1.5, ${criterion}, ${maxIterations}, 1, 1, 0, 0, 0\n0, 0, 0, 0\n`;
  for (let y = ny; y >= 1; --y) {
    const row = [];
    for (let x = 1; x <= nx; ++x) {
      const mined = x > nx / 4 && x <= (3 * nx) / 4 && y > ny / 4 && y <= (3 * ny) / 4;
      row.push(mined ? '1' : 'A');
    }
    t += `${row.join(' ')}\n`;
  }
  return t;
}

// The scratch folder: the served root with the plan and a folder of models,
// and beside it (outside the root) a model that must never be read.
const scratch = mkdtempSync(path.join(os.tmpdir(), 'vestrel-web-'));
const root = path.join(scratch, 'root');
mkdirSync(path.join(root, 'models'), { recursive: true });
mkdirSync(path.join(scratch, 'config'));
copyFileSync(plan, path.join(root, 'sample_mine.dxf'));
writeFileSync(path.join(root, 'notes.txt'), 'not a model\n');
writeFileSync(path.join(root, 'models', 'long_run.inp'), modelInput('Long run', 100, 100, '1e-30', 1000000));
writeFileSync(path.join(scratch, 'outside.inp'), modelInput('Outside the root', 10, 10, '1e-3', 10));

const { server, url, exited } = await startServer(binary, webDir, [path.join(root, 'sample_mine.dxf'), '--root', root],
                                                  { cwd: root, env: { XDG_CONFIG_HOME: path.join(scratch, 'config') } });
const browser = await launchBrowser();
const seconds = () => ((Date.now() - started) / 1000).toFixed(1);
let page = null;
const history = async () => page.evaluate(() => document.getElementById('history').textContent);
try {
  page = await openPage(browser, url);
  const commandPrompt = async () =>
    page.waitForFunction(() => document.getElementById('prompt-text').textContent.startsWith('Command:') &&
                               document.getElementById('modal').hidden, null, { timeout: 30000 });

  // ------------------------------------------------ 1. the file chooser
  await type(page, 'torv_ferrok');
  await press(page, 'Select File');
  const chooser = page.locator('#modal .box');
  // The names the chooser lists (its folders end in '/'), without its own buttons.
  const listed = async () => (await chooser.locator('button').evaluateAll((bs) => bs.map((b) => b.textContent)))
    .filter((n) => !['..', 'Open', 'Save', 'Cancel'].includes(n));
  await chooser.locator('button', { hasText: 'models/' }).waitFor();
  const top = await listed();
  check(top.join('|') === 'models/|notes.txt|sample_mine.dxf', `the chooser lists the served folder only (${top.join(', ')})`);
  await chooser.locator('button', { hasText: 'models/' }).click();
  await chooser.locator('button', { hasText: 'long_run.inp' }).waitFor();
  check((await listed()).join('|') === 'long_run.inp', 'a folder is entered: its files are listed');
  await chooser.locator('button', { hasText: /^\.\.$/ }).click();
  await chooser.locator('button', { hasText: 'notes.txt' }).waitFor();
  check(true, '".." leaves the folder');

  // Paths outside the root, typed into the chooser or at the command line:
  // refused, said so, asked again.
  const name = chooser.locator('input[type="text"]');
  const outside = path.join(scratch, 'outside.inp');
  const refusal = `${outside}: outside the folder this server may use`;
  const cases = [['../outside.inp', 'chooser'], [outside, 'command line']];
  for (const [k, [typed, where]] of cases.entries()) {
    await markBox(page);
    if (where === 'chooser') {
      await name.fill(typed);
      await dialogButton(page, 'Open').click();
    } else {
      await type(page, typed);
    }
    await page.waitForFunction(([text, n]) => document.getElementById('history').textContent.split(text).length > n,
                               [refusal, k + 1]);
    await boxReplaced(page);
    await chooser.locator('button', { hasText: 'models/' }).waitFor();
    check(true, `"${typed}" typed at the ${where} is refused, said so, and the chooser shown again`);
  }
  await page.screenshot({ path: path.join(outDir, 'web_file_refused.png') });
  // The model outside was not read: reading one writes its step file beside it.
  check(!existsSync(path.join(scratch, 'STEP1.CHR')) && !(await history()).includes('Successfully Read'),
        'nothing outside the root was read');

  // The server's listing refuses folders outside the root, with the token too.
  const statuses = await page.evaluate(async (outside) => {
    const token = document.querySelector('meta[name="vestrel-token"]').content;
    const list = async (dir) => (await fetch(`/api/files?dir=${encodeURIComponent(dir)}`,
                                             { headers: { 'X-Vestrel-Token': token } })).status;
    return [await list('..'), await list('models/../..'), await list(outside), await list('models')];
  }, scratch);
  check(statuses[0] === 403 && statuses[1] === 403 && statuses[2] === 403 && statuses[3] === 200,
        `listing "..", "models/../.." and an absolute folder is refused, "models" served (${statuses.join(', ')})`);

  // A file chosen from the list is taken: the command reads it.
  await chooser.locator('button', { hasText: 'models/' }).click();
  await chooser.locator('button', { hasText: 'long_run.inp' }).click();
  check(await name.inputValue() === 'long_run.inp', 'a click on a file puts its name in the chooser');
  await page.screenshot({ path: path.join(outDir, 'web_file_chooser.png') });
  await markBox(page);
  await dialogButton(page, 'Open').click();
  await answerMessage(page, 'The Input File was Successfully Read');
  const chosen = path.join(root, 'models', 'long_run.inp');
  await page.waitForFunction((p) => {
    const f = document.querySelector('#modal input[aria-label="Input File Name: (.inp)"]');
    return f && f.value === p;
  }, chosen);
  check(true, `the chosen file is taken (${chosen})`);
  console.log(`# the file chooser: ${seconds()} s`);

  // ---------------------------------- 2. cancel a long engine run
  const runFrom = Date.now();
  await press(page, 'Run');
  await promptIncludes(page, 'ready to run');
  await page.press('#command-input', 'Enter');
  await page.locator('#progress-cancel').waitFor({ state: 'visible', timeout: 30000 });
  await page.waitForFunction(() => document.getElementById('progress-caption').textContent.includes('SOR Iterating') &&
                                   document.getElementById('progress-bar').value > 0, null, { timeout: 60000 });
  check(true, 'the run shows its progress bar with a Cancel button');
  await page.screenshot({ path: path.join(outDir, 'web_progress.png') });
  const cancelAt = Date.now();
  await page.click('#progress-cancel');
  await page.locator('#modal .message', { hasText: 'Ferrok was finished unsuccessfully!' }).waitFor({ timeout: 30000 });
  const said = await page.locator('#modal .message').textContent();
  check(/cancel/i.test(said), `the run stops and says it was cancelled (${JSON.stringify(said)}, ` +
                             `${((Date.now() - cancelAt) / 1000).toFixed(1)} s after Cancel)`);
  check(await page.locator('#progress').isHidden(), 'the progress bar is gone');
  await page.screenshot({ path: path.join(outDir, 'web_cancelled.png') });
  await answerMessage(page, 'Ferrok was finished unsuccessfully!');
  await commandPrompt();
  check(true, `the Command prompt comes back (${((Date.now() - runFrom) / 1000).toFixed(1)} s for the run)`);
  console.log(`# the cancelled run: ${seconds()} s`);

  // ------------------------------- 3. a survey-point grid and its plot
  // The base grid over the workings, as examples/demo.scr defines it.
  await type(page, 'torv_setGrid');
  for (const [label, value] of [['X Coordinate of Grid Origin:', 1000], ['Y Coordinate of Grid Origin:', 1040],
                                ['Cell Width in X Direction:', 25], ['Cell Width in Y Direction:', 25],
                                ['Number of Cells in X Direction:', 56], ['Number of Cells in Y Direction:', 34]])
    await setField(page, label, value);
  await press(page, 'OK');
  await commandPrompt();

  // The grid from the drill holes' points; its file named in the chooser.
  const before = await page.evaluate(() => window.vestrel.count);
  await type(page, 'torv_gridFromPoint');
  await press(page, 'Build Grid');
  await chooseItem(page, 'SURVEY_POINTS');
  await press(page, 'Pick a file');
  await chooser.locator('button', { hasText: 'models/' }).waitFor();
  await name.fill('sandstone.grd');
  await markBox(page);
  await dialogButton(page, 'Save').click();
  await boxReplaced(page);
  await setField(page, 'Grid Title', 'Immediate roof sandstone thickness (m)');
  await chooseItem(page, 'Inverse Distance');
  await setField(page, 'Min. Points:', 3);
  await setField(page, 'Max. Search R (%):', 12);
  check(await page.locator('#modal input[aria-label="Output File (.grd) :"]').inputValue() ===
        path.join(root, 'sandstone.grd'), 'the grid file is named in the chooser');
  // A path typed into the field that leads out of the folder is refused; the field keeps its name.
  await setField(page, 'Output File (.grd) :', path.join(root, '..', 'escaped.grd'));
  await printed(page, 'escaped.grd: outside the folder this server may use');
  check(await page.locator('#modal input[aria-label="Output File (.grd) :"]').inputValue() ===
        path.join(root, 'sandstone.grd'), 'a grid file typed outside the folder is refused');
  await press(page, '< Build Grid');
  await answerMessage(page, 'Only 48 points for 1904 grid size!');
  await promptIncludes(page, 'key to continue');
  await page.press('#command-input', 'Enter');
  await promptIncludes(page, 'to Keep the grid');
  await page.locator('#keywords button', { hasText: 'Keep' }).click();
  await press(page, '< Save Grid');
  await answerMessage(page, 'Grid value will be saved to');
  await press(page, 'OK');
  await commandPrompt();
  const outlined = await page.evaluate(() => window.vestrel.count);
  check(outlined > before + 500 && existsSync(path.join(root, 'sandstone.grd')),
        `the grid is saved and its cells kept on the plan (${outlined - before} outlines)`);

  // The grid utility plots it on a new layer, then draws its legend.
  await type(page, 'torv_gridUtility');
  await press(page, 'Select File ...');
  await chooser.locator('button', { hasText: /^sandstone\.grd$/ }).click();
  await markBox(page);
  await dialogButton(page, 'Open').click();
  await boxReplaced(page);
  await press(page, '< New');
  await promptIncludes(page, 'new layer name');
  await type(page, 'SANDSTONE_PLOT');
  await dialogButton(page, '< Plot').waitFor();
  await chooseItem(page, 'Hatched Regions');
  await press(page, '< Plot');
  await promptIncludes(page, 'Plot Hatched Regions on layer SANDSTONE_PLOT');
  await page.locator('#keywords button', { hasText: 'Yes' }).click();
  await promptIncludes(page, 'key to continue');
  await page.press('#command-input', 'Enter');
  await dialogButton(page, '< Legend').waitFor();
  const plotted = await page.evaluate(() => window.vestrel.count);
  await page.locator('#layer-list li', { hasText: 'SANDSTONE_PLOT' }).waitFor();
  check(plotted > outlined, `the plot shows on the plan without a reload (${plotted - outlined} entities), ` +
                            'its layer listed');
  await press(page, '< Legend');
  await promptIncludes(page, 'Pick a Position Point');
  const at = async (x, y) => page.evaluate(([x, y]) => window.vestrel.toClient(x, y), [x, y]);
  const [ax, ay] = await at(2440, 1100);
  const [bx, by] = await at(2560, 1800);
  await page.mouse.click(ax, ay);
  await promptIncludes(page, 'Another Corner Point');
  await page.mouse.click(bx, by);
  await promptIncludes(page, 'Compute Group Percentage');
  await page.locator('#keywords button', { hasText: 'Yes' }).click();
  await promptIncludes(page, 'Enter an Option');
  await page.locator('#keywords button', { hasText: 'Ok' }).click();
  await dialogButton(page, '< Legend').waitFor();
  await page.waitForFunction((n) => window.vestrel.count > n, plotted);
  // The legend's colour bands are painted where they were asked for: one
  // colour in the middle of each of its ten bands, all different.
  const bands = [];
  for (let k = 0; k < 10; ++k) bands.push(await at(2450, 1100 + (k + 0.5) * 70));
  const colours = await page.evaluate((points) => {
    const c = document.getElementById('view');
    const r = c.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const ctx = c.getContext('2d');
    return points.map(([x, y]) => {
      const px = ctx.getImageData(Math.round((x - r.left) * dpr), Math.round((y - r.top) * dpr), 1, 1).data;
      return `${px[0]},${px[1]},${px[2]}`;
    });
  }, bands);
  check(new Set(colours).size === 10 && !colours.includes('0,0,0'),
        `the legend is drawn: ten bands of ten colours (${colours.join(' ')})`);
  await press(page, 'OK');
  await commandPrompt();
  await page.screenshot({ path: path.join(outDir, 'web_grid_plot.png') });
  console.log(`# the survey-point grid: ${seconds()} s`);
} catch (e) {
  // What the page showed when a step failed.
  if (page) await page.screenshot({ path: path.join(outDir, 'web_scenarios_failed.png') }).catch(() => {});
  if (page) console.error(`--- printed text at the failure:\n${(await history().catch(() => '')).slice(-3000)}`);
  throw e;
} finally {
  await browser.close();
  if (server.exitCode === null) server.kill('SIGTERM');
  await Promise.race([exited, new Promise((r) => setTimeout(r, 5000))]);
  rmSync(scratch, { recursive: true, force: true });
}
console.log(`# all scenarios: ${seconds()} s`);

