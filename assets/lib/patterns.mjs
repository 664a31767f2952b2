// Pattern files made by the build: seeded draws of figures on a dot grid,
// each figure kept only where the file's own layout check accepts it, so a
// file that builds is one its check passes.
import { patternLayoutFaults } from './data.mjs';

function mulberry32(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const figureXml = (f) => `<dict><key>name</key><string>${f.name}</string>`
  + `<key>scale</key><real>${f.scale}</real><key>rotation</key><real>${f.rotation}</real>`
  + `<key>width</key><integer>${f.width}</integer><key>height</key><integer>${f.height}</integer></dict>`;

// sets: [[pattern, …], …], a pattern a list of { name, scale, rotation, width, height }.
export function patternPlist(sets) {
  const pattern = (p) => `<dict>${p.map((f, k) => `<key>figure${k + 1}</key>${figureXml(f)}`).join('')}</dict>`;
  const set = (s) => `  <dict>\n${s.map((p, k) => `    <key>pattern${String(k + 1).padStart(2, '0')}</key>${pattern(p)}\n`).join('')}  </dict>\n`;
  return `<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n`
    + `<plist version="1.0">\n<array>\n${sets.map(set).join('')}</array>\n</plist>\n`;
}

// `sets`: one { counts, spacing, scales, grid } per set; `perCount` patterns of each
// count; figures of distinct frames (`names`) on distinct dots of a `grid`
// side, scales from the set's list, turns from `rotations`, laid out as
// `layout` (patternLayoutFaults) with `frames` the frame sizes.
export function makePatterns({ seed, grid, sets, perCount, names, frames, rotations, layout }) {
  const rand = mulberry32(seed);
  const pick = (list) => list[Math.floor(rand() * list.length)];
  return sets.map(({ counts, spacing, scales, grid: side = grid }, s) => {
    const out = [];
    const seen = new Set();
    for (const n of counts) {
      let made = 0;
      for (let tries = 0; made < perCount; tries++) {
        if (tries > 5000) throw new Error(`set ${s}: no room for ${perCount} patterns of ${n} figures`);
        const pattern = [];
        const free = [...names];
        for (let guard = 0; pattern.length < n && guard < 400; guard++) {
          const f = {
            name: free[Math.floor(rand() * free.length)],
            scale: pick(scales),
            rotation: pick(rotations),
            width: Math.floor(rand() * side),
            height: Math.floor(rand() * side),
          };
          if (pattern.some((g) => g.width === f.width && g.height === f.height)) continue;
          if (patternLayoutFaults([...pattern, f], frames, { ...layout, spacing }).length) continue;
          pattern.push(f);
          free.splice(free.indexOf(f.name), 1);
        }
        const key = JSON.stringify(pattern);
        if (pattern.length < n || seen.has(key)) continue;
        seen.add(key);
        out.push(pattern);
        made++;
      }
    }
    return out;
  });
}
