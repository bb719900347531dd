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
// included) and a promise of its exit status.
export async function startServer(binary, webDir, args) {
  const server = spawn(binary, ['serve', ...args, '--port', '0'], {
    env: { ...process.env, VESTREL_WEB_DIR: webDir },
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
