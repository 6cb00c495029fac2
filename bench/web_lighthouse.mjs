// Lighthouse's mobile audit of a player's first visit (the page without its
// test mode), on the static host the README asks for (gzip, hashed files
// kept for a year), in Debian's Chromium; one audit a run, printed as
// key=value. Lighthouse simulates its mobile profile (a slow 4G network,
// the processor 4 x slower) from a run on the unthrottled machine.
// Usage: node bench/web_lighthouse.mjs SITE_DIR
//   performance, accessibility, best_practices, seo   the scores, 0-100
//   tbt_ms       total blocking time
//   longest_ms   the longest task on the page's thread
//   lcp_ms       the largest contentful paint
// LIGHTHOUSE_JSON=FILE also writes the whole report there, to read where
// the time goes.
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import fs from 'node:fs';

import {serve} from '../tests/web/static_server.mjs';

const [site] = process.argv.slice(2);
const server = await serve(site);
const chrome = await chromeLauncher.launch({
  chromePath: '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'],
});
try {
  const {lhr} = await lighthouse(server.url, {port: chrome.port,
                                              output: 'json',
                                              logLevel: 'error'});
  if (lhr.runtimeError) throw new Error(lhr.runtimeError.message);
  const score = k => Math.round(lhr.categories[k].score * 100);
  const audit = k => lhr.audits[k];
  const tasks = audit('long-tasks').details?.items ?? [];
  const longest = Math.max(0, ...tasks.map(t => t.duration));
  console.log([
    `performance=${score('performance')}`,
    `accessibility=${score('accessibility')}`,
    `best_practices=${score('best-practices')}`,
    `seo=${score('seo')}`,
    `tbt_ms=${audit('total-blocking-time').numericValue.toFixed(0)}`,
    `longest_ms=${longest.toFixed(0)}`,
    `lcp_ms=${audit('largest-contentful-paint').numericValue.toFixed(0)}`,
  ].join(' '));
  if (process.env.LIGHTHOUSE_JSON)
    fs.writeFileSync(process.env.LIGHTHOUSE_JSON, JSON.stringify(lhr));
} finally {
  await chrome.kill();
  await server.close();
}
