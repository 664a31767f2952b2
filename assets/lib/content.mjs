// The object table of content/: one row per object (name, category, atlas,
// picture, words, catalogues). The catalogues, the object atlases' frames and
// the objects' host texts are all made from it, so they cannot disagree.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseSource, pictureSvg, PICTURE_SIZE } from './pictures.mjs';

const CONTENT = path.join(path.dirname(path.dirname(fileURLToPath(import.meta.url))), 'content');

// The atlases that hold object pictures, one per kind of object.
export const OBJECT_ATLASES = [
  'libraryAnimals', 'libraryElectronics', 'libraryFood', 'libraryFurniture', 'libraryMusical', 'libraryMonument',
  'libraryProfessions', 'libraryTools', 'libraryVehicles', 'libraryCountries', 'libraryCharacters', 'libraryBody',
  'libraryClothes', 'libraryDrinks',
];

// Letters of the table's "in" column.
export const CATALOGUES = {
  1: 'ObjectsWithWords1.json',
  2: 'ObjectsWithWords2.json',
  w: 'Words2.json',
  o: 'Objects1.json',
  l: 'objectsLibrary.json',
};

// The lists of "reading4.json", in file order, made from content/reading4.tsv.
export const READING4 = { file: 'reading4.json', lists: ['Facil', 'Medio', 'Dificil'] };

export const LANGUAGES = ['en', 'es'];
const NAME = /^[a-z0-9_]{1,27}$/;

// The source of an object whose picture an exercise module draws (its frame of
// the same name, in the object's atlas).
export const DRAWN = 'drawn';

// Rows of a tab-separated file with a header line; "#" starts a comment line.
function readTsv(dir, file, columns) {
  const rel = path.join('content', file);
  const lines = fs.readFileSync(path.join(dir, file), 'utf8').split('\n');
  const rows = [];
  let header = null;
  lines.forEach((line, i) => {
    if (!line.trim() || line.startsWith('#')) return;
    const cells = line.split('\t');
    if (!header) {
      header = cells;
      if (header.join() !== columns.join()) throw new Error(`${rel}: the header must be ${columns.join(', ')}`);
      return;
    }
    if (cells.length !== columns.length) throw new Error(`${rel}:${i + 1}: ${cells.length} cells, expected ${columns.length}`);
    rows.push({ line: i + 1, ...Object.fromEntries(columns.map((c, k) => [c, cells[k].trim()])) });
  });
  return rows;
}

const cached = new Map();

// The tables of `dir` (the tests build from copies of content/ with rows added).
export function loadContent(dir = CONTENT) {
  if (cached.has(dir)) return cached.get(dir);
  const categories = readTsv(dir, 'categories.tsv', ['key', 'en', 'es']);
  const objects = readTsv(dir, 'objects.tsv', ['name', 'category', 'atlas', 'source', 'en', 'es', 'in']);
  const keys = new Set();
  for (const c of categories) {
    const at = `content/categories.tsv:${c.line}`;
    if (!/^[A-Z][A-Za-z]*$/.test(c.key)) throw new Error(`${at}: key "${c.key}" must be a capitalised word of a-z`);
    if (keys.has(c.key)) throw new Error(`${at}: ${c.key} listed twice`);
    for (const lang of LANGUAGES) if (!c[lang]) throw new Error(`${at}: ${c.key} has no ${lang} name`);
    keys.add(c.key);
  }
  const names = new Map();
  for (const o of objects) {
    const at = `content/objects.tsv:${o.line}: ${o.name}`;
    if (!NAME.test(o.name)) throw new Error(`${at}: a name is 1 to 27 characters of a-z, 0-9 and _`);
    if (names.has(o.name)) throw new Error(`${at}: also on line ${names.get(o.name).line}`);
    if (!keys.has(o.category)) throw new Error(`${at}: category ${o.category} is not in categories.tsv`);
    if (!OBJECT_ATLASES.includes(o.atlas)) throw new Error(`${at}: atlas ${o.atlas} is none of ${OBJECT_ATLASES.join(', ')}`);
    if (o.source !== DRAWN) {
      try {
        parseSource(o.source);
      } catch (e) {
        throw new Error(`${at}: ${e.message}, or "${DRAWN}"`);
      }
    }
    for (const lang of LANGUAGES) if (!o[lang]) throw new Error(`${at}: no ${lang} word`);
    const letters = [...o.in];
    const unknown = letters.filter((l) => !(l in CATALOGUES));
    if (unknown.length || new Set(letters).size !== letters.length) {
      throw new Error(`${at}: "in" must be distinct letters of ${Object.keys(CATALOGUES).join('')}`);
    }
    names.set(o.name, o);
  }
  const reading4 = readTsv(dir, 'reading4.tsv', ['name', 'list']);
  const listed = new Set();
  for (const r of reading4) {
    const at = `content/reading4.tsv:${r.line}: ${r.name}`;
    if (!names.has(r.name)) throw new Error(`${at}: not an object of objects.tsv`);
    if (!READING4.lists.includes(r.list)) throw new Error(`${at}: list ${r.list} is none of ${READING4.lists.join(', ')}`);
    if (listed.has(`${r.list}/${r.name}`)) throw new Error(`${at}: listed twice in ${r.list}`);
    listed.add(`${r.list}/${r.name}`);
  }
  const content = { categories, objects, reading4 };
  cached.set(dir, content);
  return content;
}

// Each catalogue: category key -> object names, both in table order.
export function catalogues({ categories, objects, reading4 = [] }) {
  const out = {};
  out[READING4.file] = Object.fromEntries(READING4.lists.map((l) => [l, reading4.filter((r) => r.list === l).map((r) => r.name)]));
  for (const [letter, file] of Object.entries(CATALOGUES)) {
    const doc = {};
    for (const c of categories) {
      const names = objects.filter((o) => o.category === c.key && o.in.includes(letter)).map((o) => o.name);
      if (names.length) doc[c.key] = names;
    }
    out[file] = doc;
  }
  return out;
}

// One category per line: readable in a diff, small on disk.
export function catalogueJson(doc) {
  const members = Object.entries(doc).map(([key, names]) => `  ${JSON.stringify(key)}: ${JSON.stringify(names)}`);
  return `{\n${members.join(',\n')}\n}\n`;
}

// Host texts of every object and category in one language: [key, text, where].
export function contentTexts({ categories, objects }, lang) {
  return [
    ...categories.map((c) => [c.key, c[lang], `content/categories.tsv:${c.line}`]),
    ...objects.map((o) => [o.name, o[lang], `content/objects.tsv:${o.line}`]),
  ];
}

// A drawn object's frame has no drawing yet: the exercise modules' frames fill it in.
export function objectFrames({ objects }, atlas) {
  return objects.filter((o) => o.atlas === atlas).map((o) => ({
    name: `${o.name}.png`,
    width: PICTURE_SIZE,
    height: PICTURE_SIZE,
    ...(o.source === DRAWN ? { drawnFor: `content/objects.tsv:${o.line}: ${o.name}` } : { svg: () => pictureSvg(o.source) }),
  }));
}
