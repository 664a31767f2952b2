// Checks of the object catalogues against what their readers need. Each
// reader of manifest.catalogueReaders reads one file, skips what it skips,
// loads some atlases and shows pictures, words or both; every fault names the
// file, the category and the name at fault.
import fs from 'node:fs';
import path from 'node:path';

const NAME = /^[a-z0-9_]{1,27}$/;
const LANGUAGE_NAMES = { en: 'English', es: 'Spanish' };

function languageName(lang) {
  return LANGUAGE_NAMES[lang] ?? lang;
}

// Category -> names, or null with a fault when the file is not an object of string arrays.
function readCatalogue(dir, file, rules, fault) {
  let doc;
  try {
    doc = JSON.parse(fs.readFileSync(path.join(dir, file), 'utf8'));
  } catch (e) {
    if (e.code === 'ENOENT') {
      if (!rules.optional) fault(`${file}: missing`);
    } else {
      fault(`${file}: does not parse (${e.message})`);
    }
    return null;
  }
  if (!doc || typeof doc !== 'object' || Array.isArray(doc)) return fault(`${file}: the root is not a JSON object`), null;
  const out = new Map();
  for (const [category, names] of Object.entries(doc)) {
    if (rules.lists && !rules.lists.includes(category)) continue; // its readers read only these members
    if (!Array.isArray(names) || names.some((n) => typeof n !== 'string')) {
      fault(`${file}: ${category}: not an array of strings`);
      continue;
    }
    out.set(category, names);
  }
  for (const wanted of rules.lists ?? []) if (!out.has(wanted)) fault(`${file}: ${wanted}: missing`);
  return out;
}

function checkFile(file, rules, doc, frames, languages, fault) {
  const seen = new Map();
  for (const [category, names] of doc) {
    if (!rules.lists) {
      for (const { lang, texts } of languages) {
        if (typeof texts[category] !== 'string') fault(`${file}: ${category}: the category has no ${languageName(lang)} text (texts/${lang}.json)`);
      }
    }
    for (const name of names) {
      const at = `${file}: ${category}: ${name}`;
      if (!NAME.test(name)) fault(`${at}: a name is 1 to 27 characters of a-z, 0-9 and _ (its frame name is built in 32 bytes and readers lower-case it)`);
      if (seen.has(name)) fault(`${at}: listed twice (also in ${seen.get(name)})`);
      else seen.set(name, category);
      for (const { lang, texts } of languages) {
        if (typeof texts[name] !== 'string') fault(`${at}: no ${languageName(lang)} word (texts/${lang}.json)`);
      }
      if (rules.objects) {
        const frame = frames.get(`${name}.png`);
        if (!frame || !rules.objectAtlases.includes(frame.atlas)) {
          fault(`${at}: ${name}.png is in no object atlas${frame ? ` (it is in ${frame.atlas})` : ''}`);
        } else if (frame.sw !== rules.size[0] || frame.sh !== rules.size[1]) {
          fault(`${at}: ${name}.png is ${frame.sw}x${frame.sh}; every object picture is ${rules.size[0]}x${rules.size[1]}`);
        }
      }
    }
  }
}

const within = ([min, max], n) => (min === undefined || n >= min) && (max === undefined || n <= max);
const range = ([min, max]) => (max === undefined ? `at least ${min}` : min === undefined ? `at most ${max}` : `${min} to ${max}`);

function checkReader(reader, doc, frames, languages, fault) {
  const { file } = reader;
  const who = `(${reader.reader})`;
  const skipCategories = new Set(reader.skipCategories ?? []);
  const skipNames = new Set(reader.skipNames ?? []);
  const kept = [...doc]
    .filter(([category]) => !skipCategories.has(category))
    .map(([category, names]) => [category, names.filter((n) => !skipNames.has(n))]);
  const total = kept.reduce((n, [, names]) => n + names.length, 0);
  const distinctNames = new Set(kept.flatMap(([, names]) => names)).size;

  if (reader.categories && !within(reader.categories, kept.length)) {
    fault(`${file}: ${kept.length} categories${skipCategories.size ? ' kept' : ''}; needs ${range(reader.categories)} ${who}`);
  }
  if (reader.perCategory) {
    for (const [category, names] of kept) {
      if (!within(reader.perCategory, names.length)) fault(`${file}: ${category}: ${names.length} names; needs ${range(reader.perCategory)} ${who}`);
    }
  }
  if (reader.names && !within(reader.names, distinctNames)) {
    fault(`${file}: ${distinctNames} distinct names${skipCategories.size || skipNames.size ? ' kept' : ''}; needs ${range(reader.names)} ${who}`);
  }
  if (reader.maxEntries !== undefined && total > reader.maxEntries) {
    fault(`${file}: ${total} names; the reader holds ${reader.maxEntries} ${who}`);
  }

  if (reader.atlases) {
    for (const [category, names] of kept) {
      for (const name of names) {
        const frame = frames.get(`${name}.png`);
        if (frame && !reader.atlases.includes(frame.atlas)) {
          fault(`${file}: ${category}: ${name}: ${name}.png is in ${frame.atlas}, which ${reader.reader} does not load`);
        } else if (!frame) {
          fault(`${file}: ${category}: ${name}: no atlas ${reader.reader} loads has ${name}.png`);
        }
      }
    }
  }

  for (const { lang, texts } of languages) {
    const language = languageName(lang);
    const words = kept.flatMap(([category, names]) => names.map((name) => ({ category, name, word: texts[name] })))
      .filter((w) => typeof w.word === 'string');
    if (reader.distinctWords) {
      const first = new Map();
      for (const w of words) {
        const key = w.word.trim().toLocaleLowerCase('und');
        const other = first.get(key);
        if (other && other.name !== w.name) {
          fault(`${file}: ${w.category}: ${w.name}: its ${language} word "${w.word}" is also the word of ${other.name} (${other.category}); ${reader.reader} tells items apart by their words`);
        } else if (!other) {
          first.set(key, w);
        }
      }
    }
    if (reader.wordSearch) {
      const { short, minShort, plain, letters } = reader.wordSearch;
      const pattern = new RegExp(`^[${letters}]+$`, 'u');
      const shortWords = words.filter((w) => w.word.length <= short).length;
      if (shortWords < minShort) {
        fault(`${file}: ${shortWords} ${language} words of at most ${short} letters; the smallest boards need ${minShort} ${who}`);
      }
      for (const w of words) {
        if (w.word.length <= plain && !pattern.test(w.word)) {
          fault(`${file}: ${w.category}: ${w.name}: the ${language} word "${w.word}" fits a board but is not one word of ${letters} ${who}`);
        }
      }
    }
    if (reader.firstLetterIn) {
      // The letter a word begins with as the reader asks for it: accents
      // removed, upper case; Ñ stays a letter of its own.
      const initial = (word) => {
        const first = [...word.trim()][0] ?? '';
        return /ñ/i.test(first) ? 'Ñ' : first.normalize('NFD').replace(/\p{M}/gu, '').toUpperCase();
      };
      const alphabet = texts[reader.firstLetterIn];
      const letters = new Set([...(typeof alphabet === 'string' ? alphabet : '')].map((c) => c.toUpperCase()));
      for (const w of words) {
        if (!letters.has(initial(w.word))) {
          fault(`${file}: ${w.category}: ${w.name}: the ${language} word "${w.word}" starts with "${initial(w.word)}", no letter of the ${language} "${reader.firstLetterIn}" ${who}`);
        }
      }
    }
    if (reader.joinedCategories) {
      const { count, separator, maxBytes } = reader.joinedCategories;
      const longest = kept.map(([category]) => texts[category]).filter((t) => typeof t === 'string')
        .sort((a, b) => Buffer.byteLength(b) - Buffer.byteLength(a)).slice(0, count);
      const joined = longest.join(separator);
      if (Buffer.byteLength(joined) > maxBytes) {
        fault(`${file}: the ${language} names of ${longest.length} categories joined take ${Buffer.byteLength(joined)} bytes ("${joined}"), over ${maxBytes} ${who}`);
      }
    }
  }
}

// frames: frame name -> { atlas, sw, sh }; languages: [{ lang, texts }].
export function checkCatalogues(dir, manifest, frames, languages) {
  const faults = [];
  const fault = (m) => faults.push(m);
  const docs = new Map();
  for (const [file, rules] of Object.entries(manifest.catalogues ?? {})) {
    const doc = readCatalogue(dir, file, rules, fault);
    if (!doc) continue;
    docs.set(file, doc);
    checkFile(file, { ...rules, objectAtlases: manifest.objectAtlases, size: manifest.objectPictureSize }, doc, frames, languages, fault);
  }
  for (const reader of manifest.catalogueReaders ?? []) {
    const doc = docs.get(reader.file);
    if (doc) checkReader(reader, doc, frames, languages, fault);
  }
  return faults;
}
