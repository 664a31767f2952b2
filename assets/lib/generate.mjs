// Writes the whole asset folder into a fresh staging folder and swaps it into
// place at the end, so no file of an earlier build survives and a failed build
// leaves the previous folder untouched.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { atlases } from '../atlases.mjs';
import { buildAtlas } from './atlas.mjs';
import { SOUNDS, encodeOgg, speak, wavBytes } from './audio.mjs';
import { contactSheet } from './contact.mjs';
import { catalogueJson, catalogues, contentTexts, DRAWN, loadContent } from './content.mjs';
import { dataFiles, fontCharacters, loadModules, mergeAtlases, mergeSounds, mergeTexts } from './modules.mjs';
import { PICTURE_SETS, parseSource } from './pictures.mjs';
import { requiredAssets } from './required.mjs';
import { reviewSheet } from './review.mjs';
import { useFonts } from './raster.mjs';
import { mappedCodePoints, woffToSfnt } from './sfnt.mjs';

const ROOT = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const MARKER = '.velkora-assets';
const FONT_SOURCE = path.join(ROOT, 'node_modules/@fontsource/aileron/files');

export const FONTS = [
  { file: 'fonts/Aileron-Bold.otf', source: 'aileron-latin-700-normal.woff' },
  { file: 'fonts/Aileron-SemiBold.otf', source: 'aileron-latin-600-normal.woff' },
  { file: 'fonts/Aileron-Regular.otf', source: 'aileron-latin-400-normal.woff' },
];

function readJson(file) {
  return JSON.parse(fs.readFileSync(path.join(ROOT, file), 'utf8'));
}

function write(dir, rel, data, flag = 'w') {
  const file = path.join(dir, rel);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, data, { flag });
  return file;
}

function buildFonts(dir, needed) {
  const files = [];
  for (const font of FONTS) {
    const sfnt = woffToSfnt(fs.readFileSync(path.join(FONT_SOURCE, font.source)));
    const points = mappedCodePoints(sfnt);
    const missing = [...needed].filter((c) => !points.has(c.codePointAt(0)));
    if (missing.length) throw new Error(`${font.file} (${font.source}) lacks the characters ${missing.join(' ')}`);
    files.push(write(dir, font.file, sfnt));
  }
  return files;
}

function buildSounds(dir, work, sounds) {
  for (const sound of sounds) {
    const wav = write(work, path.basename(sound.file, '.ogg') + '.wav', wavBytes(sound.make()));
    const ogg = path.join(dir, sound.file);
    fs.mkdirSync(path.dirname(ogg), { recursive: true });
    encodeOgg(wav, ogg, sound.file);
  }
}

// Feedback voices are played as effects, so their texts name rendered files.
function buildVoices(dir, work, spoken, lang, espeakVoice) {
  const paths = {};
  for (const { key, sentence } of spoken) {
    const rel = `voices/${lang}/${key}.ogg`;
    const raw = path.join(work, `${lang}-${key}.raw.wav`);
    const wav = path.join(work, `${lang}-${key}.wav`);
    speak(sentence, espeakVoice, wav, raw);
    fs.mkdirSync(path.join(dir, `voices/${lang}`), { recursive: true });
    encodeOgg(wav, path.join(dir, rel), rel);
    paths[key] = rel;
  }
  return paths;
}

// Per language its texts and the voices to render; object and category words
// come from the object table only.
function languageTexts(voices, content, modules) {
  const langs = Object.keys(voices).filter((k) => k !== 'espeakVoice');
  return langs.map((lang) => ({
    lang,
    ...mergeTexts(lang, { texts: readJson(`texts/${lang}.json`), voices: voices[lang], content: contentTexts(content, lang) }, modules),
  }));
}

function picturesCredits(content) {
  const bySet = new Map();
  for (const o of content.objects) {
    if (o.source === DRAWN) continue; // credited with the modules that draw them
    const { set, code } = parseSource(o.source);
    if (!bySet.has(set)) bySet.set(set, []);
    bySet.get(set).push(`${o.name} (${code})`);
  }
  const lines = ['', '## Object pictures', '',
    'Each frame of the object atlases is one picture of a set below, fitted into 160 × 160 pixels and',
    'rasterised (flags also get a thin edge). Frame name, then the file of the set it was drawn from:', ''];
  for (const [set, frames] of bySet) {
    lines.push(`- ${PICTURE_SETS[set].credit}, licensed ${PICTURE_SETS[set].licence}: ${frames.join(', ')}.`, '');
  }
  return lines.join('\n');
}

// What the exercise modules add is ours: said once, with the frames and sounds it covers.
function modulesCredits(atlasList, modules) {
  if (!modules.length) return '';
  const lines = ['', '## From the exercise modules', '',
    'The frames, sounds, voices and texts that the exercise modules (`assets/exercises/*.mjs`) add were drawn,',
    "synthesised or written for Velkora, Velkora's own work (the voices spoken with eSpeak NG as above; drawn object",
    'pictures fitted into 160 × 160 pixels like the others):', ''];
  for (const a of atlasList) {
    const drawn = a.frames.filter((f) => f.origin).map((f) => f.name);
    if (drawn.length) lines.push(`- \`${a.name}.*\`: ${drawn.join(', ')}.`);
  }
  const sounds = modules.flatMap((m) => m.sounds.map((s) => s.file));
  if (sounds.length) lines.push(`- Sounds: ${sounds.join(', ')}.`);
  lines.push('');
  return lines.join('\n');
}

// A sheet per catalogue: the pictures by category with both words, to judge by eye.
function catalogueSheet(file, doc, texts, images) {
  const [en, es] = ['en', 'es'].map((lang) => texts.find((t) => t.lang === lang).texts);
  const count = Object.values(doc).reduce((n, names) => n + names.length, 0);
  const groups = Object.entries(doc).map(([key, names]) => ({
    heading: `${key}${typeof es[key] === 'string' ? `: ${es[key]} / ${en[key]}` : ''} (${names.length})`,
    items: names.map((name) => ({ image: images.get(`${name}.png`), lines: [es[name], en[name]] })),
  }));
  return reviewSheet(`${file}: ${count} names in ${groups.length} categories`, groups);
}

function assertReplaceable(out) {
  if (!fs.existsSync(out)) return;
  const entries = fs.readdirSync(out);
  if (entries.length && !entries.includes(MARKER)) {
    throw new Error(`${out} exists and was not written by this build; refusing to replace it`);
  }
}

function replaceFolder(out, staging) {
  assertReplaceable(out);
  if (fs.existsSync(out)) {
    const old = `${out}.old`;
    fs.rmSync(old, { recursive: true, force: true });
    fs.renameSync(out, old);
    fs.renameSync(staging, out);
    fs.rmSync(old, { recursive: true, force: true });
  } else {
    fs.renameSync(staging, out);
  }
}

// Every source merged before anything is drawn or spoken, so a clash fails at once.
async function gather({ exercises, content: contentDir }) {
  const content = loadContent(contentDir && path.resolve(contentDir));
  const modules = await loadModules(exercises);
  const voices = readJson('voices.json');
  return {
    content,
    modules,
    espeakVoice: voices.espeakVoice,
    languages: languageTexts(voices, content, modules),
    atlases: mergeAtlases(atlases(content), modules),
    sounds: mergeSounds(SOUNDS, modules),
    data: dataFiles({}, modules),
  };
}

// sources: { exercises, content }, other folders of exercise modules and
// content tables than assets/exercises and assets/content (the tests' fixtures).
export async function buildAssets(outDir, sources = {}) {
  const out = path.resolve(outDir);
  assertReplaceable(out);
  const inputs = await gather(sources);
  const staging = `${out}.partial`;
  fs.rmSync(staging, { recursive: true, force: true });
  try {
    writeFolder(staging, inputs);
    replaceFolder(out, staging);
  } finally {
    fs.rmSync(staging, { recursive: true, force: true });
  }
  return out;
}

function writeFolder(staging, { content, modules, espeakVoice, languages, atlases: atlasList, sounds, data }) {
  const work = path.join(staging, '.work');
  fs.mkdirSync(work, { recursive: true });
  // Every character any host text or picture uses must be in every font.
  const needed = new Set();
  for (const { texts } of languages) for (const t of Object.values(texts)) for (const c of t) needed.add(c);
  for (const c of 'Velkora' + fontCharacters(modules)) needed.add(c);
  const fonts = buildFonts(staging, [...needed].filter((c) => c !== '\n'));
  useFonts(fonts);

  const images = new Map();
  for (const atlas of atlasList) {
    const built = buildAtlas(atlas);
    write(staging, `${atlas.name}.png`, built.png);
    write(staging, `${atlas.name}.plist`, built.plist);
    write(staging, `${atlas.name}.contact.png`, contactSheet(built.rendered));
    for (const { frame, image } of built.rendered) images.set(frame.name, image);
  }
  for (const [file, doc] of Object.entries(catalogues(content))) {
    write(staging, file, catalogueJson(doc));
    write(staging, file.replace(/\.json$/, '.contact.png'), catalogueSheet(file, doc, languages, images));
  }

  buildSounds(staging, work, sounds);
  for (const { lang, texts, voices } of languages) {
    const all = { ...texts, ...buildVoices(staging, work, voices, lang, espeakVoice[lang]) };
    write(staging, `texts/${lang}.json`, JSON.stringify(all, null, 2) + '\n');
  }
  write(staging, 'CREDITS.md', fs.readFileSync(path.join(ROOT, 'CREDITS.md'), 'utf8') + picturesCredits(content)
    + modulesCredits(atlasList, modules));
  write(staging, 'required.json', JSON.stringify(requiredAssets(readJson('manifest.json')), null, 2) + '\n');
  // Last, so a data file cannot replace anything the build wrote.
  for (const d of data) {
    const bytes = d.write();
    if (typeof bytes !== 'string' && !(bytes instanceof Uint8Array)) throw new Error(`${d.origin}: data ${d.file}: write gave neither text nor bytes`);
    try {
      write(staging, d.file, bytes, 'wx');
    } catch (e) {
      throw e.code === 'EEXIST' ? new Error(`${d.origin}: data ${d.file} is a file the build writes itself`) : e;
    }
  }

  fs.rmSync(work, { recursive: true, force: true });
  write(staging, MARKER, 'Generated by assets/build.mjs; this folder is replaced on every build.\n');
}
