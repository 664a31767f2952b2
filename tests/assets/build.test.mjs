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

  test('writes the same bytes twice', () => {
    for (const out of [first, second]) {
      const r = build(out);
      assert.equal(r.status, 0, r.stderr);
    }
    const a = hashes(first), b = hashes(second);
    const differing = [...new Set([...Object.keys(a), ...Object.keys(b)])].filter((f) => a[f] !== b[f]);
    assert.deepEqual(differing, [], `files that differ between two builds: ${differing.join(', ')}`);
  });

  test('leaves nothing of an earlier build behind', () => {
    const before = hashes(first);
    fs.writeFileSync(path.join(first, 'stale.png'), 'from an older build');
    fs.mkdirSync(path.join(first, 'voices/fr'));
    const r = build(first);
    assert.equal(r.status, 0, r.stderr);
    assert.deepEqual(hashes(first), before);
    assert.ok(!fs.existsSync(`${first}.partial`) && !fs.existsSync(`${first}.old`));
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
