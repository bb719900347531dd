// What the browser tests share: `vestrel serve` started on a plan, headless
// Chromium launched, and the checks that report each step.
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';

export function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

export function check(ok, message) {
  if (!ok) fail(message);
  console.log(`ok - ${message}`);
}

// Starts `vestrel serve` on `args` (drawings and options) serving the page
// from `webDir`; answers the server process, the page's address (token
// included) and a promise of its exit status. `options.cwd` is the server's
// current folder, `options.env` added to its environment.
export async function startServer(binary, webDir, args, options = {}) {
  const server = spawn(binary, ['serve', ...args, '--port', '0'], {
    cwd: options.cwd,
    env: { ...process.env, ...options.env, VESTREL_WEB_DIR: webDir },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const exited = new Promise((resolve) => server.on('exit', (code) => resolve(code)));
  const url = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('the server printed no address')), 20000);
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]+/);
      if (m) {
        clearTimeout(timer);
        resolve(m[0]);
      }
    });
  });
  return { server, url, exited };
}

export async function launchBrowser() {
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                           args: ['--no-sandbox'] });
}

// A page on `url`, failing the test on any script error in it, once the
// drawing is drawn and the command prompt is waiting.
export async function openPage(browser, url, viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage({ viewport });
  page.on('pageerror', (e) => fail(`page error: ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.vestrel && window.vestrel.drawn > 0 && window.vestrel.pending === 'command',
                             null, { timeout: 20000 });
  return page;
}

// Types `line` at the command line and presses Enter.
export async function type(page, line) {
  await page.fill('#command-input', line);
  await page.press('#command-input', 'Enter');
}

// Waits until the prompt shown includes `text`.
export async function promptIncludes(page, text, timeout = 30000) {
  await page.waitForFunction((t) => document.getElementById('prompt-text').textContent.includes(t), text, { timeout });
}

// Waits until the printed text includes `text`.
export async function printed(page, text, timeout = 30000) {
  await page.waitForFunction((t) => document.getElementById('history').textContent.includes(t), text, { timeout });
}

export function outDirReady(dir) {
  mkdirSync(dir, { recursive: true });
}

// ------------------------------------------------------- dialogs on the page
// A dialog is drawn again from its model after every event it takes: each
// helper below sends one event and waits for the dialog (or what follows it)
// to be shown anew, so the next step never acts on a box about to go.

// Marks the box on screen as answered.
export async function markBox(page) {
  await page.locator('#modal .box').evaluate((b) => { b.dataset.answered = '1'; });
}

// Waits until the box marked by markBox has been replaced.
export async function boxReplaced(page, timeout = 30000) {
  await page.waitForFunction(() => {
    const b = document.querySelector('#modal .box');
    return !b || !b.dataset.answered;
  }, null, { timeout });
}

// A dialog's button by its caption, the '&' of a menu accelerator ignored.
export function dialogButton(page, caption) {
  const escaped = [...caption].map((c) => `&?${c.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}`).join('');
  return page.locator('#modal .box button').filter({ hasText: new RegExp(`^${escaped}$`) });
}

// Presses the dialog button `caption` and waits until what it leads to shows.
export async function press(page, caption) {
  const b = dialogButton(page, caption);
  await b.waitFor();
  await markBox(page);
  await b.click();
  await boxReplaced(page);
}

// Types `text` into the dialog field labelled `label` and leaves it.
export async function setField(page, label, text) {
  const field = page.locator(`#modal input[aria-label="${label}"]`);
  await field.waitFor();
  // (A field left unchanged sends nothing.)
  if (await field.inputValue() === String(text)) return;
  await markBox(page);
  await field.fill(String(text));
  await field.press('Tab');
  await boxReplaced(page);
}

// Chooses the item `item` of the dialog's radio group or list that holds it.
export async function chooseItem(page, item) {
  const radio = page.locator('#modal [role=radiogroup] label', { hasText: new RegExp(`^\\s*${item}$`) });
  const list = page.locator('#modal select').filter({ has: page.locator('option', { hasText: new RegExp(`^${item}$`) }) });
  await radio.or(list).first().waitFor();
  // (An item already chosen sends nothing.)
  if (await radio.count()) {
    if (await radio.locator('input').isChecked()) return;
    await markBox(page);
    await radio.locator('input').check();
  } else {
    const chosen = await list.evaluate((l) => Array.from(l.selectedOptions, (o) => o.textContent));
    if (chosen.length === 1 && chosen[0] === item) return;
    await markBox(page);
    await list.selectOption({ label: item });
  }
  await boxReplaced(page);
}

// Waits for a message box saying `text`, then clicks its button `caption`.
export async function answerMessage(page, text, caption = 'OK', timeout = 30000) {
  await page.locator('#modal .message', { hasText: text }).waitFor({ timeout });
  await markBox(page);
  await page.locator('#modal .buttons button', { hasText: new RegExp(`^${caption}$`) }).click();
  await boxReplaced(page);
}
