// The asset build gives the same bytes for the same inputs, and each build
// replaces the whole folder it wrote before, but never a folder it did not write.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const ASSETS = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../assets');
const root = fs.mkdtempSync(path.join(os.tmpdir(), 'velkora-build-'));
after(() => fs.rmSync(root, { recursive: true, force: true }));

function build(out) {
  return spawnSync(process.execPath, ['build.mjs', '--out', out], { cwd: ASSETS, encoding: 'utf8' });
}

function hashes(dir) {
  const out = {};
  const walk = (rel) => {
    for (const entry of fs.readdirSync(path.join(dir, rel), { withFileTypes: true })) {
      const r = path.posix.join(rel, entry.name);
      if (entry.isDirectory()) walk(r);
      else out[r] = createHash('sha256').update(fs.readFileSync(path.join(dir, r))).digest('hex');
    }
  };
  walk('');
  return out;
}

describe('asset build', () => {
  const first = path.join(root, 'first');
  const second = path.join(root, 'second');

  // Two builds, the second into another folder still holding an earlier
  // build with stale files: path-independent bytes and a clean replacement.
  test('writes the same bytes twice and leaves nothing of an earlier build behind', () => {
    let r = build(first);
    assert.equal(r.status, 0, r.stderr);
    const before = hashes(first);
    fs.cpSync(first, second, { recursive: true });
    fs.writeFileSync(path.join(second, 'stale.png'), 'from an older build');
    fs.writeFileSync(path.join(second, 'CREDITS.md'), 'from an older build');
    fs.mkdirSync(path.join(second, 'voices/fr'));
    r = build(second);
    assert.equal(r.status, 0, r.stderr);
    const after = hashes(second);
    const differing = [...new Set([...Object.keys(before), ...Object.keys(after)])].filter((f) => before[f] !== after[f]);
    assert.deepEqual(differing, [], `files that differ between the two builds: ${differing.join(', ')}`);
    assert.ok(!fs.existsSync(`${second}.partial`) && !fs.existsSync(`${second}.old`));
  });

  test('refuses to replace a folder it did not write', () => {
    const foreign = path.join(root, 'foreign');
    fs.mkdirSync(foreign);
    fs.writeFileSync(path.join(foreign, 'notes.txt'), 'keep me');
    const r = build(foreign);
    assert.notEqual(r.status, 0);
    assert.match(r.stderr, /was not written by this build/);
    assert.deepEqual(fs.readdirSync(foreign), ['notes.txt']);
    assert.ok(!fs.existsSync(`${foreign}.partial`));
  });
});
