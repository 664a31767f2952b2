#!/usr/bin/env node
// Generates the asset folder "High":  node assets/build.mjs --out <dir>
// Installs the npm packages first when node_modules is missing or stale.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ensureDeps } from './lib/deps.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const at = args.indexOf('--out');
if (at < 0 || !args[at + 1]) {
  console.error('usage: node build.mjs --out <dir>');
  process.exit(2);
}
try {
  ensureDeps(here);
  const { buildAssets } = await import('./lib/generate.mjs');
  const out = buildAssets(args[at + 1]);
  console.log(`assets: wrote ${path.relative(process.cwd(), out) || out}`);
} catch (e) {
  console.error(`assets: ${e.message}`);
  process.exit(1);
}
