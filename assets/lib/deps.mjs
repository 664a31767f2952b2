// Keeps assets/node_modules in step with package-lock.json: runs `npm ci` when the
// folder is missing or was installed from another lock file. Uses only Node's own
// modules, since it runs before the packages are there.
import { createHash } from 'node:crypto';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const STAMP = '.velkora-lock-sha256';

function sleep(ms) {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);
}

export function ensureDeps(root) {
  const lock = fs.readFileSync(path.join(root, 'package-lock.json'));
  const want = createHash('sha256').update(lock).digest('hex');
  const modules = path.join(root, 'node_modules');
  const stampFile = path.join(modules, STAMP);
  const fresh = () => fs.existsSync(stampFile) && fs.readFileSync(stampFile, 'utf8').trim() === want;
  if (fresh()) return;

  // Two builds (or tests) may get here at once; only one installs.
  const lockDir = path.join(root, '.npm-ci.lock');
  for (let waited = 0; ; waited += 200) {
    try {
      fs.mkdirSync(lockDir);
      break;
    } catch (e) {
      if (e.code !== 'EEXIST') throw e;
      if (waited > 600000) throw new Error(`${lockDir} held for 10 minutes; remove it if no install is running`);
      sleep(200);
    }
  }
  try {
    if (fresh()) return;
    const npm = process.platform === 'win32' ? 'npm.cmd' : 'npm';
    const r = spawnSync(npm, ['ci', '--no-audit', '--no-fund', '--loglevel=error'], { cwd: root, stdio: 'inherit' });
    if (r.status !== 0) throw new Error(`npm ci failed in ${root} (exit ${r.status ?? r.error})`);
    fs.writeFileSync(stampFile, want + '\n');
  } finally {
    fs.rmSync(lockDir, { recursive: true, force: true });
  }
}
