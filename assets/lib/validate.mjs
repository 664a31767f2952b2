// Checks a generated asset folder against the atlas format and the manifest.
// Returns a list of faults, each naming the file and the frame or key at fault.
import { execFile, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as plist from 'plist';
import { checkCatalogues } from './catalogues.mjs';
import { assetView } from './modules.mjs';
import { decodePng } from './raster.mjs';
import { requiredAssets } from './required.mjs';
import { mappedCodePoints } from './sfnt.mjs';

const RECT = /^\{\{(-?\d+),(-?\d+)\},\{(-?\d+),(-?\d+)\}\}$/;
const POINT = /^\{(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)\}$/;
const SIZE = /^\{(\d+),(\d+)\}$/;
// A text that looks like a file of the asset folder is played or loaded, not shown.
const ASSET_PATH = /^[\w\-./]+\.(ogg|wav|mp3|png|plist|json|otf|ttf)$/;

// Decoded textures by content: checking many copies of a folder (as the tests
// of these checks do) decodes each texture once. Callers only read them.
const textures = new Map();
function decodeTexture(buffer) {
  const key = createHash('sha256').update(buffer).digest('hex');
  if (!textures.has(key)) {
    if (textures.size >= 64) textures.clear();
    textures.set(key, decodePng(buffer));
  }
  return textures.get(key);
}

function parseAtlas(dir, name, faults) {
  const fault = (msg) => faults.push(`${name}: ${msg}`);
  const file = path.join(dir, name);
  if (!fs.existsSync(file)) return fault('missing'), null;
  let doc;
  try {
    doc = plist.parse(fs.readFileSync(file, 'utf8'));
  } catch (e) {
    return fault(`not a property list (${e.message.split('\n')[0]})`), null;
  }
  if (!doc || typeof doc !== 'object' || typeof doc.frames !== 'object' || typeof doc.metadata !== 'object') {
    return fault('lacks the frames or metadata dictionary'), null;
  }
  const meta = doc.metadata;
  if (meta.format !== 2) fault(`metadata: format is ${meta.format}, expected 2`);
  if (typeof meta.textureFileName !== 'string') return fault('metadata: textureFileName missing'), null;
  const textureFile = path.join(path.dirname(file), meta.textureFileName);
  let texture;
  try {
    texture = decodeTexture(fs.readFileSync(textureFile));
  } catch (e) {
    return fault(`texture ${meta.textureFileName} does not decode (${e.code === 'ENOENT' ? 'missing' : e.message})`), null;
  }
  const size = SIZE.exec(meta.size ?? '');
  if (!size) fault(`metadata: size ${meta.size} is not {W,H}`);
  else if (+size[1] !== texture.width || +size[2] !== texture.height) {
    fault(`metadata: size ${meta.size} but ${meta.textureFileName} is {${texture.width},${texture.height}}`);
  }

  const frames = new Map();
  for (const [frameName, f] of Object.entries(doc.frames)) {
    const bad = (msg) => fault(`frame ${frameName}: ${msg}`);
    const rect = RECT.exec(f?.frame ?? '');
    const offset = POINT.exec(f?.offset ?? '');
    const source = SIZE.exec(f?.sourceSize ?? '');
    if (!rect) { bad(`frame ${f?.frame} is not {{x,y},{w,h}}`); continue; }
    if (typeof f.rotated !== 'boolean') { bad('rotated is not a boolean'); continue; }
    if (!offset) { bad(`offset ${f.offset} is not {x,y}`); continue; }
    if (!source) { bad(`sourceSize ${f.sourceSize} is not {W,H}`); continue; }
    const [x, y, w, h] = rect.slice(1).map(Number);
    const [ox, oy] = offset.slice(1).map(Number);
    const [sw, sh] = source.slice(1).map(Number);
    const tw = f.rotated ? h : w, th = f.rotated ? w : h; // pixels it occupies in the texture
    if (w <= 0 || h <= 0) { bad(`empty rectangle ${f.frame}`); continue; }
    if (x < 0 || y < 0 || x + tw > texture.width || y + th > texture.height) {
      bad(`rectangle ${f.frame}${f.rotated ? ' (rotated)' : ''} lies outside the ${texture.width}x${texture.height} texture`);
      continue;
    }
    if (sw < w || sh < h) bad(`sourceSize ${f.sourceSize} is smaller than the frame ${w}x${h}`);
    if (Math.abs(ox) > (sw - w) / 2 || Math.abs(oy) > (sh - h) / 2) {
      bad(`offset ${f.offset} puts the trimmed pixels outside the ${sw}x${sh} source`);
    }
    const pixel = (u, v) => {
      const tx = f.rotated ? x + h - 1 - v : x + u;
      const ty = f.rotated ? y + u : y + v;
      const at = (ty * texture.width + tx) * 4;
      return texture.data.readUInt32BE(at);
    };
    let visible = false;
    for (let v = 0; v < h && !visible; v++) for (let u = 0; u < w; u++) if (pixel(u, v) & 0xff) { visible = true; break; }
    if (!visible) bad('draws nothing (every pixel transparent)');
    frames.set(frameName, { w, h, sw, sh, ox, oy, pixel, atlas: name });
  }
  return frames;
}

// Slices that the screens stretch must look the same all along the stretch.
function checkStretched(frame, name, mode, fault) {
  const { w, h, pixel } = frame;
  const uniformRow = (v, u0, u1) => { for (let u = u0; u < u1; u++) if (pixel(u, v) !== pixel(u0, v)) return false; return true; };
  const uniformColumn = (u, v0, v1) => { for (let v = v0; v < v1; v++) if (pixel(u, v) !== pixel(u, v0)) return false; return true; };
  if (mode === 'x' || mode === 'xy') {
    for (let v = 0; v < h; v++) if (!uniformRow(v, 0, w)) return fault(`${name}: row ${v} changes along x, so stretching it in x shows`);
  }
  if (mode === 'y' || mode === 'xy') {
    for (let u = 0; u < w; u++) if (!uniformColumn(u, 0, h)) return fault(`${name}: column ${u} changes along y, so stretching it in y shows`);
  }
  if (mode === 'thirds') {
    const [u0, u1, v0, v1] = [Math.ceil(w / 3), Math.floor((2 * w) / 3), Math.ceil(h / 3), Math.floor((2 * h) / 3)];
    for (let v = 0; v < h; v++) if (!uniformRow(v, u0, u1)) return fault(`${name}: row ${v} changes inside the middle third, which the nine-slice stretches`);
    for (let u = 0; u < w; u++) if (!uniformColumn(u, v0, v1)) return fault(`${name}: column ${u} changes inside the middle third, which the nine-slice stretches`);
  }
}

// The nine slices must line up: sprites (of source size) that match along each
// row and column, and equal pixels across each seam.
function checkNineSlice(frames, pattern, fault) {
  const s = [];
  for (let i = 1; i <= 9; i++) {
    const name = pattern.replace('%d', i);
    if (!frames.has(name)) return;
    s[i] = { ...frames.get(name), name };
  }
  const sameW = [[1, 4, 7], [2, 5, 8], [3, 6, 9]];
  const sameH = [[1, 2, 3], [4, 5, 6], [7, 8, 9]];
  for (const col of sameW) if (new Set(col.map((i) => s[i].sw)).size > 1) return fault(`${col.map((i) => s[i].name).join(', ')}: widths differ, so the column does not line up`);
  for (const row of sameH) if (new Set(row.map((i) => s[i].sh)).size > 1) return fault(`${row.map((i) => s[i].name).join(', ')}: heights differ, so the row does not line up`);
  if (s.slice(1).some((f) => f.w !== f.sw || f.h !== f.sh)) return; // trimmed slices: no seam pixels to compare
  for (const [a, b] of [[1, 2], [2, 3], [4, 5], [5, 6], [7, 8], [8, 9]]) {
    for (let v = 0; v < s[a].h; v++) {
      if (s[a].pixel(s[a].w - 1, v) !== s[b].pixel(0, v)) return fault(`${s[a].name} | ${s[b].name}: pixels differ across the seam at row ${v}`);
    }
  }
  for (const [a, b] of [[1, 4], [4, 7], [2, 5], [5, 8], [3, 6], [6, 9]]) {
    for (let u = 0; u < s[a].w; u++) {
      if (s[a].pixel(u, s[a].h - 1) !== s[b].pixel(u, 0)) return fault(`${s[a].name} / ${s[b].name}: pixels differ across the seam at column ${u}`);
    }
  }
}

function readTexts(dir, lang, faults) {
  const rel = `texts/${lang}.json`;
  try {
    const texts = JSON.parse(fs.readFileSync(path.join(dir, rel), 'utf8'));
    if (!texts || typeof texts !== 'object' || Array.isArray(texts)) throw new Error('not a JSON object');
    for (const [key, value] of Object.entries(texts)) {
      if (typeof value !== 'string' || value === '') faults.push(`${rel}: ${key}: text is empty or not a string`);
    }
    return texts;
  } catch (e) {
    faults.push(`${rel}: ${e.code === 'ENOENT' ? 'missing' : e.message}`);
    return null;
  }
}

function isOggVorbis(file) {
  const head = Buffer.alloc(64);
  const fd = fs.openSync(file, 'r');
  const n = fs.readSync(fd, head, 0, 64, 0);
  fs.closeSync(fd);
  return n >= 35 && head.toString('latin1', 0, 4) === 'OggS' && head.toString('latin1', 28, 35) === '\x01vorbis';
}

// Decodes the whole file with sox, which reports its length and peak. The
// measure of the same bytes is kept for the process: the fault tests check
// dozens of copies of one folder, and a decode per sound per copy dominated.
const measured = new Map();
function measure(file) {
  const key = createHash('sha1').update(fs.readFileSync(file)).digest('hex');
  if (!measured.has(key)) measured.set(key, decode(file));
  return measured.get(key);
}

function decode(file) {
  return new Promise((resolve) => {
    execFile('sox', [file, '-n', 'stat'], { encoding: 'utf8' }, (error, stdout, stderr) => {
      if (error?.code === 'ENOENT') return resolve({ ok: false, message: 'sox could not run; install the Debian package sox' });
      resolve({
        ok: !error,
        seconds: parseFloat(/Length \(seconds\):\s*([\d.]+)/.exec(stderr)?.[1]),
        peak: parseFloat(/Maximum amplitude:\s*([\d.]+)/.exec(stderr)?.[1]),
        message: stderr.trim().split('\n')[0],
      });
    });
  });
}

// Resolves to the faults of one sound file.
async function checkSound(dir, rel, [min, max], who) {
  const faults = [];
  const file = path.join(dir, rel);
  if (!fs.existsSync(file)) return [`${rel}: missing${who}`];
  if (!isOggVorbis(file)) return [`${rel}: not Ogg Vorbis${who}`];
  const { ok, seconds, peak, message } = await measure(file);
  if (!ok || !(seconds > 0)) return [`${rel}: does not decode${who} (${message})`];
  if (seconds < min || seconds > max) faults.push(`${rel}: lasts ${seconds.toFixed(3)} s, outside ${min}-${max} s${who}`);
  if (!(peak > 0.05)) faults.push(`${rel}: is (nearly) silent, peak ${peak}${who}`);
  return faults;
}

// The faults of one data file, by the rule it was named with.
function checkData(dir, { file, origin, check }, frames) {
  let bytes;
  try {
    bytes = fs.readFileSync(path.join(dir, file));
  } catch (e) {
    return [`${file}: ${e.code === 'ENOENT' ? 'missing' : e.message} (data of ${origin})`];
  }
  try {
    const found = check(bytes.toString('utf8'), { bytes, frames });
    if (!Array.isArray(found)) return [`${file}: the check of ${origin} returned no list of faults`];
    return found.map((f) => `${file}: ${f}`);
  } catch (e) {
    return [`${file}: the check of ${origin} failed (${e.message})`];
  }
}

// The box of a frame's visible pixels in its untrimmed picture, y down from
// the top: [left, top, right, bottom].
function visibleBox({ w, h, sw, sh, ox, oy, pixel }) {
  let left = w, top = h, right = -1, bottom = -1;
  for (let v = 0; v < h; v++) {
    for (let u = 0; u < w; u++) {
      if (!(pixel(u, v) & 0xff)) continue;
      left = Math.min(left, u); right = Math.max(right, u);
      top = Math.min(top, v); bottom = Math.max(bottom, v);
    }
  }
  const x0 = (sw - w) / 2 + ox, y0 = (sh - h) / 2 - oy;
  return [x0 + left, y0 + top, x0 + right + 1, y0 + bottom + 1];
}

// The watermark sits where every screen puts it (its centre three quarters of
// its scaled width in from the right edge, five eighths of its scaled height
// up) and must stay clear of what screens draw there.
function checkWatermark(frames, rule) {
  const frame = frames.get(rule.frame);
  if (!frame) return [];
  const [W] = rule.screen;
  const s = rule.scale;
  const cx = W - 0.75 * frame.sw * s, cy = 0.625 * frame.sh * s;
  const [l, t, r, b] = visibleBox(frame);
  // Design coordinates, y up from the bottom of the screen.
  const mark = [cx + (l - frame.sw / 2) * s, cy + (frame.sh / 2 - b) * s, cx + (r - frame.sw / 2) * s, cy + (frame.sh / 2 - t) * s];
  const faults = [];
  for (const { name, rect: [x, y, w, h] } of rule.clearOf) {
    if (mark[0] < x + w && mark[2] > x && mark[1] < y + h && mark[3] > y) {
      faults.push(`${frame.atlas}: frame ${rule.frame}: the mark (x ${mark[0].toFixed(0)} to ${mark[2].toFixed(0)}, `
        + `y ${mark[1].toFixed(0)} to ${mark[3].toFixed(0)}) runs into ${name} (x ${x} to ${x + w}, y ${y} to ${y + h})`);
    }
  }
  return faults;
}

// Phonemes as espeak-ng says them, stress and pauses left out: two texts with
// the same phonemes sound the same to a patient.
// Kept per voice and text for the process, as the sound measures are.
const spoken = new Map();
function phonemes(text, voice) {
  const key = `${voice}\0${text}`;
  if (!spoken.has(key)) spoken.set(key, speak(text, voice));
  return spoken.get(key);
}

function speak(text, voice) {
  const r = spawnSync('espeak-ng', ['-q', '-x', '-v', voice, text], { encoding: 'utf8' });
  if (r.error || r.status !== 0) return null;
  return r.stdout.replace(/[',%=]/g, '').replace(/_:?/g, ' ').replace(/\s+/g, ' ').trim();
}

// The voices espeak-ng speaks each language with, as the build renders them.
const VOICES = JSON.parse(fs.readFileSync(path.join(path.dirname(path.dirname(fileURLToPath(import.meta.url))), 'voices.json'), 'utf8')).espeakVoice;

function checkDistinctVoices(languages, rule) {
  const faults = [];
  for (const { lang, texts } of languages) {
    const voice = VOICES[lang];
    if (!voice) continue;
    const heard = new Map();
    for (const [key, text] of Object.entries(texts)) {
      if (!rule.keyPrefixes.some((p) => key.startsWith(p)) || typeof text !== 'string' || ASSET_PATH.test(text)) continue;
      const said = phonemes(text, voice);
      if (said === null) return [`espeak-ng could not say "${text}" (${voice}): install espeak-ng`];
      const same = heard.get(said);
      if (same) faults.push(`texts/${lang}.json: ${same} ("${texts[same]}") and ${key} ("${text}") sound the same: [${said}]`);
      else heard.set(said, key);
    }
  }
  return faults;
}

// An exercise with instructions has a description for its pause panel.
function checkDescriptions(languages) {
  const faults = [];
  for (const { lang, texts } of languages) {
    const prefixes = new Set();
    for (const key of Object.keys(texts)) {
      const m = /^(.+)_(Instruction|audio)_?[0-9]/.exec(key);
      if (m) prefixes.add(m[1]);
    }
    for (const p of [...prefixes].sort()) {
      const key = `${p}_Description`;
      if (!(key in texts)) faults.push(`texts/${lang}.json: ${key}: missing; ${p} has instructions, so its pause panel needs a description`);
    }
  }
  return faults;
}

// `modules`: the exercise modules (lib/modules.mjs), merged into the manifest here.
export async function validate(dir, manifestDoc, modules = []) {
  const manifest = assetView(manifestDoc, modules);
  const faults = [];
  const sounds = [];

  // Atlases: those the manifest and the modules name. Any other property list
  // must be named data, which its own rule checks.
  const dataNames = new Set(manifest.data.map((d) => d.file));
  for (const f of fs.readdirSync(dir).filter((f) => f.endsWith('.plist')).sort()) {
    if (!(f in manifest.atlases) && !dataNames.has(f)) {
      faults.push(`${f}: unknown property list; name it as an atlas or as data (manifest.json or an exercise module)`);
    }
  }
  const allFrames = new Map();
  for (const name of Object.keys(manifest.atlases).sort()) {
    const frames = parseAtlas(dir, name, faults);
    if (!frames) continue;
    for (const [frameName, frame] of frames) {
      const other = allFrames.get(frameName);
      if (other) faults.push(`${name}: frame ${frameName} is also in ${other.atlas}; loading both replaces one`);
      else allFrames.set(frameName, frame);
    }
    for (const wanted of manifest.atlases[name] ?? []) {
      if (!frames.has(wanted)) faults.push(`${name}: frame ${wanted} missing`);
    }
    // Review sheets are only looked at, so a PNG header is enough here.
    const sheet = name.replace(/\.plist$/, '.contact.png');
    const sheetFile = path.join(dir, sheet);
    if (!fs.existsSync(sheetFile)) faults.push(`${sheet}: contact sheet missing`);
    else if (!fs.readFileSync(sheetFile).subarray(0, 16).equals(Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex'))) {
      faults.push(`${sheet}: contact sheet is not a PNG`);
    }
  }
  for (const [name, mode] of Object.entries(manifest.stretched ?? {})) {
    const frame = allFrames.get(name);
    if (frame) checkStretched(frame, `${frame.atlas}: frame ${name}`, mode, (m) => faults.push(m));
  }
  if (manifest.nineSlice) checkNineSlice(allFrames, manifest.nineSlice, (m) => faults.push(`scale slices ${m}`));
  for (const d of manifest.data) faults.push(...checkData(dir, d, allFrames));

  // Texts: the same keys in every language, every required key, files that exist.
  const languages = manifest.languages.map((lang) => ({ lang, texts: readTexts(dir, lang, faults) })).filter((l) => l.texts);
  for (const { lang, texts } of languages) {
    const rel = `texts/${lang}.json`;
    const required = [...manifest.texts];
    const alphabet = texts[manifest.alphabetKey];
    if (typeof alphabet === 'string') {
      if (!/^[\x21-\x7e]+$/.test(alphabet)) {
        faults.push(`${rel}: ${manifest.alphabetKey}: "${alphabet}" has characters outside printable ASCII; the alphabet is indexed by byte`);
      }
      if (new Set(alphabet).size !== alphabet.length) faults.push(`${rel}: ${manifest.alphabetKey}: a letter appears twice`);
      for (const c of alphabet) required.push(manifest.letterKeyPrefix + c);
    }
    for (const key of required) {
      const by = manifest.requiredBy.get(key);
      if (!(key in texts)) faults.push(`${rel}: ${key}: missing${by ? ` (required by ${by})` : ''}`);
    }
    for (const other of languages) {
      if (other.lang === lang) continue;
      for (const key of Object.keys(texts)) {
        if (!(key in other.texts)) faults.push(`texts/${other.lang}.json: ${key}: missing (it is in ${rel})`);
      }
    }
    for (const [key, value] of Object.entries(texts)) {
      if (typeof value !== 'string') continue;
      const sound = manifest.soundTexts.get(key);
      if (ASSET_PATH.test(value)) {
        // A picture may be named by its frame in an atlas as well as by a file.
        const named = fs.existsSync(path.join(dir, value)) || (!sound && allFrames.has(value));
        if (!named) faults.push(`${rel}: ${key}: names ${value}, which does not exist`);
        else if (sound) sounds.push(checkSound(dir, value, sound.seconds, ` (text of ${key} in ${rel})`));
      } else if (sound) {
        faults.push(`${rel}: ${key}: is played ${sound.played}, so its text must name a sound file, not "${value}"`);
      }
    }
  }

  if (manifest.distinctVoices) faults.push(...checkDistinctVoices(languages, manifest.distinctVoices));
  faults.push(...checkDescriptions(languages));
  if (manifest.watermark) faults.push(...checkWatermark(allFrames, manifest.watermark));

  // Catalogues: every reader finds the pictures, words and amounts it needs.
  faults.push(...checkCatalogues(dir, manifest, allFrames, languages));

  // Fonts: real SFNT files that draw every character the texts use.
  for (const rel of manifest.fonts) {
    let points;
    try {
      points = mappedCodePoints(fs.readFileSync(path.join(dir, rel)));
    } catch (e) {
      faults.push(`${rel}: ${e.code === 'ENOENT' ? 'missing' : `not a usable font (${e.message})`}`);
      continue;
    }
    const missing = [...manifest.fontCharacters].filter((c) => !points.has(c.codePointAt(0)));
    if (missing.length) faults.push(`${rel}: lacks the characters ${missing.join(' ')}`);
    for (const { lang, texts } of languages) {
      for (const [key, value] of Object.entries(texts)) {
        const lacking = [...new Set(String(value))].filter((c) => !points.has(c.codePointAt(0)));
        if (lacking.length) faults.push(`${rel}: lacks ${lacking.join(' ')}, used by ${key} in texts/${lang}.json`);
      }
    }
  }

  for (const [rel, range] of Object.entries(manifest.sounds)) sounds.push(checkSound(dir, rel, range, ''));
  for (const list of await Promise.all(sounds)) faults.push(...list);
  for (const rel of manifest.files) if (!fs.existsSync(path.join(dir, rel))) faults.push(`${rel}: missing`);
  // What the program checks at start must be what the manifest says.
  try {
    const listed = JSON.parse(fs.readFileSync(path.join(dir, 'required.json'), 'utf8'));
    if (JSON.stringify(listed) !== JSON.stringify(requiredAssets(manifest))) faults.push('required.json: does not match the manifest');
  } catch (e) {
    if (e.code !== 'ENOENT') faults.push(`required.json: does not parse (${e.message})`);
  }
  return faults;
}
