#!/usr/bin/env node
// Validates a generated asset folder against the manifest and the exercise modules:
//   node assets/check.mjs --dir <High> [--manifest <file>] [--exercises <folder of modules>]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ensureDeps } from './lib/deps.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const dir = option('--dir');
const exercises = option('--exercises');
if (!dir || (args.includes('--exercises') && !exercises)) {
  console.error('usage: node check.mjs --dir <asset folder> [--manifest <manifest.json>] [--exercises <folder>]');
  process.exit(2);
}
ensureDeps(here);
const { validate } = await import('./lib/validate.mjs');
const { loadModules } = await import('./lib/modules.mjs');
let faults;
try {
  const manifest = JSON.parse(fs.readFileSync(option('--manifest', path.join(here, 'manifest.json')), 'utf8'));
  faults = await validate(path.resolve(dir), manifest, await loadModules(exercises));
} catch (e) {
  console.error(`assets: ${e.message}`);
  process.exit(2);
}
for (const f of faults) console.error(`FAIL ${f}`);
if (faults.length) {
  console.error(`assets: ${faults.length} fault(s) in ${dir}`);
  process.exit(1);
}
console.log(`assets: ${dir} matches the manifest`);
