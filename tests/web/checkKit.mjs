// What every page check shares: the "ok NAME" / "FAIL NAME" lines tools/webChecks.sh counts, the
// exit status they add up to, Debian's Chromium without a screen, and the page's screen text.
import puppeteer from 'puppeteer-core';

let failures = 0;

export function report(name, passed, detail = '') {
  console.log(`${passed ? 'ok' : 'FAIL'} ${name}${passed || !detail ? '' : ': ' + detail}`);
  if (!passed) ++failures;
}

// The process's exit status: 0 when every check passed.
export const exitStatus = () => (failures === 0 ? 0 : 1);

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--headless=new', '--disable-gpu', '--mute-audio'],
  });
}

export const screenText = (page) => page.$eval('#screen', (element) => element.textContent);
