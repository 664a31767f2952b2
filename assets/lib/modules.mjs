// Exercise asset modules: assets/exercises/*.mjs, one per exercise family, each
// bringing the texts, voices, frames, atlases, data files, sounds, font
// characters and catalogue readers of its exercises, so that work on one
// exercise never edits the shared tables. This is the one place that merges
// them with the shared sources: the build and the check both see this view.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { LANGUAGES } from './content.mjs';
import { dataCheck } from './data.mjs';
import { drawnPictureSvg } from './pictures.mjs';

const ROOT = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
export const EXERCISES = path.join(ROOT, 'exercises');

// A spoken instruction runs longer than a feedback voice.
export const MODULE_VOICE_SECONDS = [0.3, 30];

const MEMBERS = ['texts', 'voices', 'frames', 'atlases', 'fontCharacters', 'data', 'sounds', 'catalogueReaders'];
const FILE = /^[\w-][\w.-]*(\/[\w-][\w.-]*)*$/; // a path inside the folder: no "..", no hidden files
const ATLAS_NAME = /^\w+$/;
const VOICE_KEY = /^[\w-]+$/; // becomes a file name

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

function checkedFrame(f, where) {
  if (!isObject(f) || typeof f.name !== 'string' || !f.name.endsWith('.png')) throw new Error(`${where}: a frame needs a name ending in .png`);
  const at = `${where}: frame ${f.name}`;
  if (!Number.isInteger(f.width) || !Number.isInteger(f.height) || f.width <= 0 || f.height <= 0) {
    throw new Error(`${at}: width and height must be whole numbers of pixels above 0`);
  }
  if (typeof f.svg !== 'function') throw new Error(`${at}: svg must be a function returning the SVG body`);
  return f;
}

function frameList(list, where) {
  if (!Array.isArray(list) || !list.length) throw new Error(`${where}: not a list of frames`);
  return list.map((f, k) => checkedFrame(f, `${where}[${k}]`));
}

// { en: { key: text }, es: {...} } with every text a string.
function byLanguage(doc, where, { nonEmpty = false, keyPattern } = {}) {
  if (!isObject(doc)) throw new Error(`${where}: not an object of languages`);
  const out = {};
  for (const [lang, texts] of Object.entries(doc)) {
    if (!LANGUAGES.includes(lang)) throw new Error(`${where}: language ${lang} is none of ${LANGUAGES.join(', ')}`);
    if (!isObject(texts)) throw new Error(`${where}.${lang}: not an object of keys`);
    for (const [key, text] of Object.entries(texts)) {
      if (typeof text !== 'string' || (nonEmpty && !text.trim())) throw new Error(`${where}.${lang}.${key}: not a${nonEmpty ? ' non-empty' : ''} string`);
      if (keyPattern && !keyPattern.test(key)) throw new Error(`${where}.${lang}.${key}: a key here is letters, digits, _ and -`);
    }
    out[lang] = texts;
  }
  return out;
}

// The module as the merge uses it, every member present; anything malformed is an error naming it.
function normalise(file, doc) {
  if (!isObject(doc)) throw new Error(`${file}: export default an object with any of ${MEMBERS.join(', ')}`);
  for (const key of Object.keys(doc)) {
    if (!MEMBERS.includes(key)) throw new Error(`${file}: unknown member ${key}; a module has ${MEMBERS.join(', ')}`);
  }
  const m = { file, texts: {}, voices: {}, frames: {}, atlases: [], fontCharacters: '', data: [], sounds: [], catalogueReaders: [] };
  if (doc.texts !== undefined) m.texts = byLanguage(doc.texts, `${file}: texts`);
  if (doc.voices !== undefined) m.voices = byLanguage(doc.voices, `${file}: voices`, { nonEmpty: true, keyPattern: VOICE_KEY });
  if (doc.frames !== undefined) {
    if (!isObject(doc.frames)) throw new Error(`${file}: frames: not an object of atlas names`);
    for (const [atlas, list] of Object.entries(doc.frames)) m.frames[atlas] = frameList(list, `${file}: frames.${atlas}`);
  }
  if (doc.atlases !== undefined) {
    if (!Array.isArray(doc.atlases)) throw new Error(`${file}: atlases: not a list`);
    m.atlases = doc.atlases.map((a, k) => {
      if (!isObject(a) || typeof a.name !== 'string' || !ATLAS_NAME.test(a.name)) {
        throw new Error(`${file}: atlases[${k}]: needs a name of letters, digits and _ (without .plist)`);
      }
      return { name: a.name, frames: frameList(a.frames, `${file}: atlas ${a.name}`) };
    });
  }
  if (doc.fontCharacters !== undefined) {
    if (typeof doc.fontCharacters !== 'string') throw new Error(`${file}: fontCharacters: not a string`);
    m.fontCharacters = doc.fontCharacters;
  }
  if (doc.data !== undefined) {
    if (!isObject(doc.data)) throw new Error(`${file}: data: not an object of file names`);
    m.data = Object.entries(doc.data).map(([name, d]) => {
      const where = `${file}: data ${name}`;
      if (!FILE.test(name)) throw new Error(`${where}: not a plain path inside the folder`);
      if (!isObject(d) || typeof d.write !== 'function') throw new Error(`${where}: needs write, a function returning the text or bytes`);
      return { file: name, origin: file, write: d.write, check: dataCheck(d.check, where) };
    });
  }
  if (doc.sounds !== undefined) {
    if (!Array.isArray(doc.sounds)) throw new Error(`${file}: sounds: not a list`);
    m.sounds = doc.sounds.map((s, k) => {
      const where = `${file}: sounds[${k}]`;
      if (!isObject(s) || typeof s.file !== 'string' || !FILE.test(s.file) || !s.file.endsWith('.ogg')) {
        throw new Error(`${where}: file must be a path inside the folder ending in .ogg`);
      }
      if (typeof s.make !== 'function') throw new Error(`${where}: make must be a function returning the samples`);
      const [min, max] = Array.isArray(s.seconds) ? s.seconds : [];
      if (!(min >= 0 && max >= min)) throw new Error(`${where}: seconds must be [min, max]`);
      return { file: s.file, make: s.make, seconds: [min, max] };
    });
  }
  if (doc.catalogueReaders !== undefined) {
    if (!Array.isArray(doc.catalogueReaders)) throw new Error(`${file}: catalogueReaders: not a list`);
    doc.catalogueReaders.forEach((r, k) => {
      if (!isObject(r) || typeof r.reader !== 'string' || typeof r.file !== 'string') {
        throw new Error(`${file}: catalogueReaders[${k}]: needs reader and file, as the manifest's rows`);
      }
    });
    m.catalogueReaders = doc.catalogueReaders;
  }
  return m;
}

// Every module of `dir` (assets/exercises when not given), in file-name order.
// assets/exercises may be absent; a folder given by name must exist.
export async function loadModules(given) {
  const dir = given === undefined ? EXERCISES : path.resolve(given);
  if (!fs.statSync(dir, { throwIfNoEntry: false })?.isDirectory()) {
    if (given === undefined) return [];
    throw new Error(`${given}: no folder of exercise modules`);
  }
  const modules = [];
  for (const name of fs.readdirSync(dir).filter((f) => f.endsWith('.mjs')).sort()) {
    const file = path.join(dir, name);
    const label = path.relative(ROOT, file).split(path.sep).join('/');
    let doc;
    try {
      doc = (await import(pathToFileURL(file).href)).default;
    } catch (e) {
      throw new Error(`${label}: does not load (${e.message})`);
    }
    modules.push(normalise(label, doc));
  }
  return modules;
}

// One host text language: key -> text in output order (shared texts, then the
// object content, then the modules'), and the voices to render, shared ones
// first. A key given by two sources is an error naming both.
export function mergeTexts(lang, { texts, voices, content }, modules) {
  const owner = new Map();
  const claim = (key, where) => {
    if (owner.has(key)) throw new Error(`text ${key} (${lang}): given by ${owner.get(key)} and by ${where}; a key has one source`);
    owner.set(key, where);
  };
  const merged = {};
  for (const [key, text] of Object.entries(texts)) {
    claim(key, `texts/${lang}.json`);
    merged[key] = text;
  }
  const spoken = Object.entries(voices).map(([key, sentence]) => (claim(key, 'voices.json'), { key, sentence }));
  for (const [key, text, where] of content) {
    claim(key, where);
    merged[key] = text;
  }
  for (const m of modules) {
    for (const [key, text] of Object.entries(m.texts[lang] ?? {})) {
      claim(key, `${m.file} (texts.${lang})`);
      merged[key] = text;
    }
    for (const [key, sentence] of Object.entries(m.voices[lang] ?? {})) {
      claim(key, `${m.file} (voices.${lang})`);
      spoken.push({ key, sentence });
    }
  }
  return { texts: merged, voices: spoken };
}

// The atlases with the modules' frames: an object drawn by a module takes its
// frame (fitted like every object picture), other frames go after the
// atlas's own, and the modules' atlases follow. Frame names stay unique over
// all atlases, as the engine keeps one frame per name.
export function mergeAtlases(base, modules) {
  const names = new Set(base.map((a) => a.name));
  const added = [];
  for (const m of modules) {
    for (const a of m.atlases) {
      if (names.has(a.name)) throw new Error(`${m.file}: atlas ${a.name} already exists`);
      names.add(a.name);
      added.push({ name: a.name, frames: a.frames.map((f) => ({ ...f, origin: m.file })) });
    }
  }
  const drawn = new Map([...names].map((n) => [n, []]));
  for (const m of modules) {
    for (const [atlas, frames] of Object.entries(m.frames)) {
      if (!drawn.has(atlas)) throw new Error(`${m.file}: frames for ${atlas}, which is no atlas (${[...names].join(', ')})`);
      drawn.get(atlas).push(...frames.map((f) => ({ ...f, origin: m.file })));
    }
  }
  const merged = [...base, ...added].map((a) => {
    const extra = drawn.get(a.name);
    const frames = a.frames.map((f) => {
      if (!f.drawnFor) return f;
      const at = extra.findIndex((d) => d.name === f.name);
      if (at < 0) {
        const elsewhere = [...drawn].flatMap(([atlas, list]) => list.filter((d) => d.name === f.name).map((d) => ` (${d.origin} draws it for ${atlas})`));
        throw new Error(`${f.drawnFor}: is drawn, but no exercise module draws ${f.name} for ${a.name}${elsewhere[0] ?? ''}`);
      }
      const [own] = extra.splice(at, 1);
      return { ...own, width: f.width, height: f.height, svg: () => drawnPictureSvg(own) };
    });
    return { name: a.name, frames: [...frames, ...extra] };
  });
  const where = new Map();
  for (const a of merged) {
    for (const f of a.frames) {
      const here = `${a.name}${f.origin ? ` (${f.origin})` : ''}`;
      if (where.has(f.name)) throw new Error(`frame ${f.name} of ${here} is also a frame of ${where.get(f.name)}`);
      where.set(f.name, here);
    }
  }
  return merged;
}

function unique(items, key, what) {
  const seen = new Map();
  for (const item of items) {
    const k = key(item);
    if (seen.has(k)) throw new Error(`${what} ${k}: given by ${seen.get(k)} and by ${item.origin}`);
    seen.set(k, item.origin);
  }
  return items;
}

// The synthesised sounds: the shared ones, then the modules'.
export function mergeSounds(base, modules) {
  return unique([
    ...base.map((s) => ({ ...s, origin: 'lib/audio.mjs' })),
    ...modules.flatMap((m) => m.sounds.map((s) => ({ ...s, origin: m.file }))),
  ], (s) => s.file, 'sound');
}

// The data files: those the manifest names (checked only) and the modules' (written and checked).
export function dataFiles(manifestData, modules) {
  const named = Object.entries(manifestData ?? {}).map(([file, check]) => ({
    file, origin: 'manifest.json', check: dataCheck(check, `manifest.json: data ${file}`),
  }));
  return unique([...named, ...modules.flatMap((m) => m.data)], (d) => d.file, 'data file');
}

export function fontCharacters(modules) {
  return modules.map((m) => m.fontCharacters).join('');
}

// What the check holds a folder to: the manifest with every module merged in.
// Required texts and voices carry the module that requires them.
export function assetView(manifest, modules) {
  const atlases = { ...manifest.atlases };
  const need = (atlas, frames) => (atlases[atlas] = [...(atlases[atlas] ?? []), ...frames.map((f) => f.name)]);
  for (const m of modules) for (const a of m.atlases) need(`${a.name}.plist`, a.frames);
  for (const m of modules) for (const [atlas, frames] of Object.entries(m.frames)) need(`${atlas}.plist`, frames);

  const requiredBy = new Map();
  const soundTexts = new Map((manifest.soundTextKeys?.keys ?? []).map((k) => [k, { seconds: manifest.soundTextKeys.seconds, played: 'as a sound effect' }]));
  for (const m of modules) {
    for (const lang of LANGUAGES) {
      for (const key of Object.keys(m.texts[lang] ?? {})) requiredBy.set(key, m.file);
      for (const key of Object.keys(m.voices[lang] ?? {})) {
        requiredBy.set(key, m.file);
        soundTexts.set(key, { seconds: MODULE_VOICE_SECONDS, played: `as a voice of ${m.file}` });
      }
    }
  }
  const data = dataFiles(manifest.data, modules);
  for (const d of data) {
    if (d.file in atlases) throw new Error(`${d.origin}: ${d.file} is named as data and as an atlas`);
  }
  return {
    ...manifest,
    atlases,
    data,
    texts: [...new Set([...manifest.texts, ...requiredBy.keys()])],
    requiredBy,
    soundTexts,
    fontCharacters: manifest.fontCharacters + fontCharacters(modules),
    sounds: { ...manifest.sounds, ...Object.fromEntries(modules.flatMap((m) => m.sounds.map((s) => [s.file, s.seconds]))) },
    catalogueReaders: [...(manifest.catalogueReaders ?? []), ...modules.flatMap((m) => m.catalogueReaders)],
  };
}
