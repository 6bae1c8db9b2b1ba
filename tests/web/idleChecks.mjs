// The web page idle at the main menu on the real clock, counted three ways over the same 10 s:
// the program's own waits (Module.page.wait calls), the wake-ups of the renderer's main thread,
// and the wake-ups of all threads of the renderer process (a wake-up: a context switch, voluntary
// or not, as the kernel counts them in /proc/PID/task/TID/status). Prints the three figures and
// "ok NAME" or "FAIL NAME" for the bound on the main thread.
// Usage: node idleChecks.mjs PAGE_URL
import { readdirSync, readFileSync } from 'node:fs';
import { exitStatus, launchBrowser, report } from './checkKit.mjs';

const [pageUrl] = process.argv.slice(2);


const read = (path) => { try { return readFileSync(path, 'utf8'); } catch { return ''; } };
const children = (pid) => read(`/proc/${pid}/task/${pid}/children`).split(/\s+/).filter(Boolean).map(Number);
function descendants(pid) {
  const all = [];
  for (const child of children(pid)) all.push(child, ...descendants(child));
  return all;
}
const switches = (pid, tid) => {
  const status = read(`/proc/${pid}/task/${tid}/status`);
  const field = (name) => Number((status.match(new RegExp(`^${name}:\\s+(\\d+)`, 'm')) || [0, 0])[1]);
  return field('voluntary_ctxt_switches') + field('nonvoluntary_ctxt_switches');
};
// Context switches of each thread of `pid`, by thread id.
function threadSwitches(pid) {
  const counts = new Map();
  for (const tid of readdirSync(`/proc/${pid}/task`)) counts.set(tid, switches(pid, tid));
  return counts;
}

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  for (const other of await browser.pages()) if (other !== page) await other.close();
  await page.setViewport({ width: 1400, height: 1000 });
  await page.goto(`${pageUrl}?pad=0`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.mirdanoxPage && window.mirdanoxPage.idle(), { timeout: 120000 });

  // The page's renderer: of the browser's renderer processes, the one whose main thread spends
  // the processor time of a moment's busy loop in the page.
  const busy = (pid) => Number(read(`/proc/${pid}/task/${pid}/stat`).replace(/^.*\) /, '').split(' ')[11]) || 0;
  const renderers = descendants(browser.process().pid).filter((pid) => read(`/proc/${pid}/cmdline`).includes('--type=renderer'));
  // On a busy machine the loop gets less of the processor: it runs again until the renderer has
  // spent a fifth of a second (20 clock ticks) in it, however long that takes.
  const busyBefore = renderers.map(busy);
  let spent = renderers.map(() => 0);
  for (const end = Date.now() + 120000; Math.max(0, ...spent) < 20 && Date.now() < end;) {
    await page.evaluate(() => { for (const end = performance.now() + 250; performance.now() < end;); });
    spent = renderers.map((pid, i) => busy(pid) - busyBefore[i]);
  }
  const renderer = renderers[spent.indexOf(Math.max(...spent))];
  if (renderer === undefined || Math.max(...spent) < 20) throw new Error('the page\'s renderer process was not found');
  await new Promise((resolve) => setTimeout(resolve, 2000));

  const seconds = 10;
  const waitsBefore = await page.evaluate(() => window.mirdanoxPage.waits);
  const before = threadSwitches(renderer);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = threadSwitches(renderer);
  const waits = ((await page.evaluate(() => window.mirdanoxPage.waits)) - waitsBefore) / seconds;
  const main = (after.get(String(renderer)) - before.get(String(renderer))) / seconds;
  let process = 0;
  for (const [tid, count] of after) process += count - (before.get(tid) || 0);
  process /= seconds;
  console.log(`figure idle at the main menu, the program's waits: ${waits.toFixed(1)} a second`);
  console.log(`figure idle at the main menu, wake-ups of the renderer's main thread: ${main.toFixed(1)} a second`);
  console.log(`figure idle at the main menu, wake-ups of all threads of the renderer process: ${process.toFixed(1)} a second`);
  report('idle, the renderer\'s main thread wakes at most 10 times a second', main > 0 && main <= 10, `${main}/s`);
  await page.close();
} catch (error) {
  report('the idle checks ran to the end', false, error.stack);
} finally {
  await browser.close();
}
process.exit(exitStatus());
