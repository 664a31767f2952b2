#!/usr/bin/env node
// Generates the asset folder "High":  node assets/build.mjs --out <dir> [--exercises <folder>] [--content <folder>]
// Installs the npm packages first when node_modules is missing or stale.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ensureDeps } from './lib/deps.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name) => (args.includes(name) ? args[args.indexOf(name) + 1] ?? '' : undefined);
const out = option('--out');
const sources = { exercises: option('--exercises'), content: option('--content') };
if (!out || Object.values(sources).includes('')) {
  console.error('usage: node build.mjs --out <dir> [--exercises <folder of modules>] [--content <folder of tables>]');
  process.exit(2);
}
try {
  ensureDeps(here);
  const { buildAssets } = await import('./lib/generate.mjs');
  const written = await buildAssets(out, sources);
  console.log(`assets: wrote ${path.relative(process.cwd(), written) || written}`);
} catch (e) {
  console.error(`assets: ${e.message}`);
  process.exit(1);
}
