// The asset checks must catch real faults: each case breaks one thing in a copy
// of the generated folder and expects a fault that names the file and the key.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { ensureDeps } from '../../assets/lib/deps.mjs';

const ASSETS = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../assets');
ensureDeps(ASSETS);
const { validate } = await import('../../assets/lib/validate.mjs');
const { decodePng, encodePng } = await import('../../assets/lib/raster.mjs');
const { DATA_RULES } = await import('../../assets/lib/data.mjs');
const { loadModules } = await import('../../assets/lib/modules.mjs');
// The folder is built with the exercise modules, so it is checked with them
// (their atlases and data files are theirs to name).
const modules = await loadModules();
const manifest = JSON.parse(fs.readFileSync(path.join(ASSETS, 'manifest.json'), 'utf8'));

let source;
const scratch = [];
function tempDir() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velkora-assets-'));
  scratch.push(dir);
  return dir;
}

before(() => {
  source = process.env.VELKORA_ASSET_DIR;
  if (!source || !fs.existsSync(path.join(source, '.velkora-assets'))) {
    source = path.join(tempDir(), 'High');
    const r = spawnSync(process.execPath, ['build.mjs', '--out', source], { cwd: ASSETS, encoding: 'utf8' });
    assert.equal(r.status, 0, r.stderr);
  }
});
after(() => scratch.forEach((d) => fs.rmSync(d, { recursive: true, force: true })));

const read = (dir, rel) => fs.readFileSync(path.join(dir, rel), 'utf8');
const write = (dir, rel, text) => fs.writeFileSync(path.join(dir, rel), text);
const editText = (dir, rel, edit) => write(dir, rel, edit(read(dir, rel)));
const editJson = (dir, rel, edit) => {
  const doc = JSON.parse(read(dir, rel));
  edit(doc);
  write(dir, rel, JSON.stringify(doc));
};
const bothLanguages = (dir, edit) => manifest.languages.forEach((l) => editJson(dir, `texts/${l}.json`, edit));
const frameEntry = (name) => new RegExp(`\\s*<key>${name.replace('.', '\\.')}</key>\\s*<dict>[\\s\\S]*?</dict>`);

function frameRect(dir, atlas, name) {
  const entry = frameEntry(name).exec(read(dir, atlas))[0];
  return /\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}/.exec(entry).slice(1).map(Number);
}

function oggOf(dir, rel, synthArgs) {
  const wav = path.join(dir, 'tone.wav');
  assert.equal(spawnSync('sox', ['-n', '-r', '44100', '-b', '16', wav, 'synth', ...synthArgs]).status, 0);
  assert.equal(spawnSync('oggenc', ['-Q', '--serial', '1', '-o', path.join(dir, rel), wav]).status, 0);
  fs.rmSync(wav);
}

const CASES = [
  // Atlases
  ['a frame missing from its atlas', (d) => editText(d, 'libraryAuxiliar.plist', (s) => s.replace(frameEntry('hand.png'), '')),
    /^libraryAuxiliar\.plist: frame hand\.png missing$/],
  ['a frame rectangle outside the texture', (d) => editText(d, 'libraryAuxiliar.plist', (s) => s.replace(frameEntry('box.png'),
    (e) => e.replace(/\{\{\d+,\d+\},/, '{{4000,0},'))), /^libraryAuxiliar\.plist: frame box\.png: rectangle .* outside/],
  ['a rotated frame whose turned rectangle leaves the texture', (d) => editText(d, 'UICommons.plist', (s) => s.replace(frameEntry('title.png'),
    (e) => e.replace('<false/>', '<true/>'))), /^UICommons\.plist: frame title\.png: rectangle .*\(rotated\) lies outside/],
  ['a malformed frame rectangle', (d) => editText(d, 'scale9.plist', (s) => s.replace(frameEntry('fake3.png'),
    (e) => e.replace(/\{\{\d+,\d+\},\{\d+,\d+\}\}/, '{{1,2},{3}}'))), /^scale9\.plist: frame fake3\.png: frame \{\{1,2\},\{3\}\} is not/],
  ['an offset that leaves the source size', (d) => editText(d, 'scale9.plist', (s) => s.replace(frameEntry('fake9.png'),
    (e) => e.replace('{0,0}', '{4,0}'))), /^scale9\.plist: frame fake9\.png: offset \{4,0\}/],
  ['a texture size that differs from the PNG', (d) => editText(d, 'scale9.plist', (s) => s.replace(/(<key>size<\/key>\s*<string>)\{\d+,\d+\}/, '$1{64,64}')),
    /^scale9\.plist: metadata: size \{64,64\} but scale9\.png is/],
  ['a missing texture', (d) => fs.rmSync(path.join(d, 'scale9.png')), /^scale9\.plist: texture scale9\.png does not decode \(missing\)$/],
  ['a file that is not a property list', (d) => write(d, 'UICommons.plist', 'frames = {}'), /^UICommons\.plist: not a property list/],
  ['a frame name in two atlases', (d) => editText(d, 'libraryAuxiliar.plist', (s) => s.replace('<key>hand.png</key>', '<key>fake5.png</key>')),
    /^scale9\.plist: frame fake5\.png is also in libraryAuxiliar\.plist/],
  ['a frame that draws nothing', (d) => {
    const [x, y, w, h] = frameRect(d, 'libraryAuxiliar.plist', 'rombo.png');
    const png = decodePng(fs.readFileSync(path.join(d, 'libraryAuxiliar.png')));
    for (let v = y; v < y + h; v++) png.data.fill(0, (v * png.width + x) * 4, (v * png.width + x + w) * 4);
    fs.writeFileSync(path.join(d, 'libraryAuxiliar.png'), encodePng(png));
  }, /^libraryAuxiliar\.plist: frame rombo\.png: draws nothing/],
  ['a stretched slice that is not uniform', (d) => {
    const [x, y] = frameRect(d, 'scale9.plist', 'fake5.png');
    const png = decodePng(fs.readFileSync(path.join(d, 'scale9.png')));
    png.data.writeUInt32BE(0x000000ff, ((y + 4) * png.width + x + 4) * 4);
    fs.writeFileSync(path.join(d, 'scale9.png'), encodePng(png));
  }, /^scale9\.plist: frame fake5\.png: row 4 changes along x/],
  ['nine slices that do not line up', (d) => editText(d, 'scale9.plist', (s) => s.replace(frameEntry('fake4.png'),
    (e) => e.replaceAll('20,10}', '18,10}'))), /^scale slices fake1\.png, fake4\.png, fake7\.png: widths differ/],
  ['a watermark that runs into the panels down the right', (d) => editText(d, 'UICommons.plist', (s) => s.replace(frameEntry('marca_agua.png'),
    (e) => e.replace(/(<key>offset<\/key>\s*<string>)\{[^}]*\}/, '$1{140,0}'))),
    /^UICommons\.plist: frame marca_agua\.png: the mark \(.*\) runs into the panels and the bottom-right button/],
  ['a missing contact sheet', (d) => fs.rmSync(path.join(d, 'UICommons.contact.png')), /^UICommons\.contact\.png: contact sheet missing$/],

  // Texts
  ['a key missing in one language', (d) => editJson(d, 'texts/es.json', (t) => delete t.chances), /^texts\/es\.json: chances: missing$/],
  ['a key only in one language', (d) => editJson(d, 'texts/en.json', (t) => (t.extraKey = 'Extra')),
    /^texts\/es\.json: extraKey: missing \(it is in texts\/en\.json\)$/],
  ['an empty text', (d) => editJson(d, 'texts/en.json', (t) => (t.continuar = '')), /^texts\/en\.json: continuar: text is empty/],
  ['an alphabet indexed by byte with a two-byte letter', (d) => bothLanguages(d, (t) => {
    t.alphabet += 'Ñ';
    t['letterÑ'] = 'Ñ';
  }), /^texts\/en\.json: alphabet: .* outside printable ASCII/],
  ['a letter of the alphabet without its voice key', (d) => bothLanguages(d, (t) => delete t.letterQ), /^texts\/en\.json: letterQ: missing$/],
  ['a text that names a missing file', (d) => editJson(d, 'texts/es.json', (t) => (t.bien_hecho = 'voices/es/nada.ogg')),
    /^texts\/es\.json: bien_hecho: names voices\/es\/nada\.ogg, which does not exist$/],
  ['a feedback voice given as a sentence', (d) => editJson(d, 'texts/en.json', (t) => (t.muy_bien = 'Very good!')),
    /^texts\/en\.json: muy_bien: is played as a sound effect/],
  ['two letter voices that sound alike', (d) => editJson(d, 'texts/es.json', (t) => (t.letterY = 'Letra Y.')),
    /^texts\/es\.json: letterI \("Letra I\."\) and letterY \("Letra Y\."\) sound the same/],
  ['an exercise with instructions but no description', (d) => bothLanguages(d, (t) => {
    t.Probe9_Instruction1 = 'Touch the circles';
    t.Probe9_audio1 = 'Touch every circle.';
  }), /^texts\/en\.json: Probe9_Description: missing; Probe9 has instructions/],
  ['a text with a character the fonts lack', (d) => editJson(d, 'texts/en.json', (t) => (t.progress = 'Progress →')),
    /^fonts\/Aileron-Bold\.otf: lacks →, used by progress in texts\/en\.json$/],

  // Fonts and sounds
  ['a font left in its web wrapper', (d) => fs.copyFileSync(
    path.join(ASSETS, 'node_modules/@fontsource/aileron/files/aileron-latin-400-normal.woff'), path.join(d, 'fonts/Aileron-Regular.otf')),
    /^fonts\/Aileron-Regular\.otf: not a usable font \(unknown SFNT flavour/],
  ['a font table with a wrong checksum', (d) => {
    const file = path.join(d, 'fonts/Aileron-SemiBold.otf');
    const font = fs.readFileSync(file);
    const n = font.readUInt16BE(4);
    for (let i = 0; i < n; i++) {
      if (font.toString('latin1', 12 + i * 16, 16 + i * 16) === 'glyf') font[font.readUInt32BE(20 + i * 16) + 40] ^= 0xff;
    }
    fs.writeFileSync(file, font);
  }, /^fonts\/Aileron-SemiBold\.otf: not a usable font \(table glyf has a wrong checksum\)$/],
  ['a truncated sound', (d) => fs.truncateSync(path.join(d, 'sounds/general/ogg/success.ogg'), 100),
    /^sounds\/general\/ogg\/success\.ogg: does not decode/],
  ['a sound that lasts too long', (d) => oggOf(d, 'sounds/general/ogg/pianoA.ogg', ['3', 'sine', '440']),
    /^sounds\/general\/ogg\/pianoA\.ogg: lasts 3\.000 s, outside/],
  ['a silent sound', (d) => oggOf(d, 'sounds/general/ogg/fail.ogg', ['0.5', 'sine', '440', 'vol', '0']),
    /^sounds\/general\/ogg\/fail\.ogg: is \(nearly\) silent/],
  ['a sound in another format', (d) => {
    const wav = path.join(d, 'sounds/general/ogg/paperFlip.wav');
    assert.equal(spawnSync('sox', ['-n', '-r', '44100', wav, 'synth', '0.3', 'sine', '440']).status, 0);
    fs.renameSync(wav, path.join(d, 'sounds/general/ogg/paperFlip.ogg'));
  }, /^sounds\/general\/ogg\/paperFlip\.ogg: not Ogg Vorbis$/],
  ['a missing voice file', (d) => fs.rmSync(path.join(d, 'voices/en/correcto.ogg')),
    /^texts\/en\.json: correcto: names voices\/en\/correcto\.ogg, which does not exist$/],
  ['a voice that lasts too long', (d) => oggOf(d, 'voices/es/correcto.ogg', ['5', 'sine', '300']),
    /^voices\/es\/correcto\.ogg: lasts 5\.000 s, outside .* \(text of correcto in texts\/es\.json\)$/],
  ['a listed file missing', (d) => fs.rmSync(path.join(d, 'CREDITS.md')), /^CREDITS\.md: missing$/],

  // Catalogues
  ['a name listed twice', (d) => editJson(d, 'ObjectsWithWords1.json', (c) => c.Comida.push('gato')),
    /^ObjectsWithWords1\.json: Comida: gato: listed twice \(also in Animales\)$/],
  ['four categories where a reader needs one beyond four targets', (d) => editJson(d, 'ObjectsWithWords1.json', (c) => {
    for (const key of Object.keys(c).slice(4)) delete c[key];
  }), /^ObjectsWithWords1\.json: 4 categories; needs at least 5 \(Memory2Test \(levels 1 to 6\)\)$/],
  ['a category too small for the longest list and grid', (d) => editJson(d, 'ObjectsWithWords2.json', (c) => c.Ropa.pop()),
    /^ObjectsWithWords2\.json: Ropa: 26 names; needs at least 27 \(Memory2Test \(levels 7 to 10\)\)$/],
  ['a category larger than the table that holds it', (d) => editJson(d, 'ObjectsWithWords1.json', (c) => {
    c.Animales.push('cisne');
  }), /^ObjectsWithWords1\.json: Animales: 40 names; needs 10 to 39 \(Reading3Test\)$/],
  ['a name without its Spanish word', (d) => editJson(d, 'texts/es.json', (t) => delete t.perro),
    /^ObjectsWithWords1\.json: Animales: perro: no Spanish word \(texts\/es\.json\)$/],
  ['a category without its English name', (d) => editJson(d, 'texts/en.json', (t) => delete t.Herramientas),
    /^ObjectsWithWords1\.json: Herramientas: the category has no English text \(texts\/en\.json\)$/],
  ['a flag outside its skipped category', (d) => editJson(d, 'Objects1.json', (c) => {
    c.Paises.splice(c.Paises.indexOf('espana'), 1);
    c.Animales.push('espana');
  }), /^Objects1\.json: Animales: espana: espana\.png is in libraryCountries\.plist, which Reasoning7Test does not load$/],
  ['a word with a letter the word search cannot show', (d) => editJson(d, 'ObjectsWithWords1.json', (c) => c.Animales.push('arana')),
    /^ObjectsWithWords1\.json: Animales: arana: the Spanish word "araña" fits a board but is not one word of a-záéíóú \(Atention7Test\)$/],
  ['a picture in an atlas its reader does not load', (d) => editJson(d, 'ObjectsWithWords1.json', (c) => c.Profesiones.push('papa_noel')),
    /^ObjectsWithWords1\.json: Profesiones: papa_noel: papa_noel\.png is in libraryCharacters\.plist, which Atention7Test does not load$/],
  ['two word cards that read alike', (d) => editJson(d, 'texts/en.json', (t) => (t.tigre = 'Lion')),
    /^objectsLibrary\.json: Animales: tigre: its English word "Lion" is also the word of leon \(Animales\); Reasoning9Test tells/],
  ['an object picture of another size', (d) => editText(d, 'libraryFood.plist', (s) => s.replace(frameEntry('pera.png'),
    (e) => e.replace(/\{(\{\d+,\d+\}),\{160,160\}\}/, '{$1,{150,150}}').replace('{160,160}', '{150,150}'))),
    /^ObjectsWithWords1\.json: Comida: pera: pera\.png is 150x150; every object picture is 160x160$/],
  ['a name a reader lower-cases into another', (d) => editJson(d, 'Words2.json', (c) => c.Ropa.push('Gorro')),
    /^Words2\.json: Ropa: Gorro: a name is 1 to 27 characters of a-z, 0-9 and _/],
  ['a required list that leaves out an atlas', (d) => write(d, 'required.json', JSON.stringify({ atlases: {}, fonts: [], texts: {} })),
    /^required\.json: does not match the manifest$/],
  ['no required list', (d) => fs.rmSync(path.join(d, 'required.json')), /^required\.json: missing$/],
  ['a catalogue that does not parse', (d) => write(d, 'Words2.json', '{"Animales": ["perro",]}'), /^Words2\.json: does not parse/],
  ['three category names too long for the joined text', (d) => bothLanguages(d, (t) => (t.Bebidas = 'Bebidas '.repeat(20).trim())),
    /^ObjectsWithWords1\.json: the English names of 3 categories joined take \d+ bytes .*, over 199 \(Reading3Test\)$/],
  ['a first-letter word list whose picture the reader does not load', (d) => write(d, 'reading4.json', JSON.stringify({
    Facil: ['gato', 'perro', 'vaca', 'pato', 'espana'], Medio: ['pera', 'uvas', 'kiwi', 'coco', 'pan'],
    Dificil: ['tren', 'taxi', 'moto', 'barco', 'avion'],
  })), /^reading4\.json: Facil: espana: espana\.png is in libraryCountries\.plist, which Reading4Test does not load$/],
  ['the first-letter word file missing', (d) => fs.rmSync(path.join(d, 'reading4.json')), /^reading4\.json: missing$/],
  ['a first-letter word that starts with no letter', (d) => editJson(d, 'texts/en.json', (t) => (t.perro = '2 dogs')),
    /^reading4\.json: Facil: perro: the English word "2 dogs" starts with "2", no letter of the English "alphabet" \(Reading4Test\)$/],
  // Accents go, but Ñ is a letter of its own, and the Spanish alphabet here has none.
  ['a first-letter word that starts with a letter its alphabet lacks', (d) => editJson(d, 'texts/es.json', (t) => (t.gato = 'ñu')),
    /^reading4\.json: Facil: gato: the Spanish word "ñu" starts with "Ñ", no letter of the Spanish "alphabet" \(Reading4Test\)$/],

  // The phrases of the phrase building
  ['a phrase listed under another length', (d) => editJson(d, 'phrasses.json', (p) => p['5'].push('Reading1_phrase4_1')),
    /^phrasses\.json: 5: Reading1_phrase4_1 \(en\): "The cat drinks milk" has 4 words, not 5$/],
  ['more phrases of a length than the exercise holds', (d) => editJson(d, 'phrasses.json', (p) => {
    while (p['9'].length <= 20) p['9'].push(p['9'][0]);
  }), /^phrasses\.json: 9: 21 phrases; the exercise holds 20$/],
  ['a phrase key without a text', (d) => editJson(d, 'phrasses.json', (p) => p['7'].push('Reading1_phrase7_99')),
    /^phrasses\.json: 7: Reading1_phrase7_99 \(es\): no text$/],
  ['a length no level asks for', (d) => editJson(d, 'phrasses.json', (p) => (p['8'] = [])),
    /^phrasses\.json: 8: no level asks for phrases of 8 words$/],

  // The recolouring patterns: a figure where a wide screen's title bar comes
  // down to, and a second figure in a set of one-figure patterns.
  ['a recolouring figure under a wide screen\'s title bar',
    (d) => editText(d, 'Memory20_patterns.plist', (t) => t.replace(/<key>height<\/key><integer>\d+<\/integer>/, '<key>height</key><integer>0</integer>')),
    /^Memory20_patterns\.plist: set 0: pattern01: figure1: its figure covers \[0, 852, 960, 960\]$/],
  ['a recolouring pattern with more figures than its set plays',
    (d) => editText(d, 'Memory20_patterns.plist', (t) => t.replace(/<key>figure1<\/key>(<dict>.*?<\/dict>)/,
      (whole, fig) => `${whole}<key>figure2</key>${fig.replace(/<key>width<\/key><integer>\d+<\/integer>/, '<key>width</key><integer>15</integer>').replace(/patternFigure\d+/, 'box')}`)),
    /^Memory20_patterns\.plist: set 0: 1 patterns of 2 figures, a count no level of it draws$/],
];

describe('asset checks', () => {
  test('pass on the generated folder', async () => {
    assert.deepEqual(await validate(source, manifest, modules), []);
  });

  for (const [name, mutate, expected] of CASES) {
    test(`catch ${name}`, async () => {
      const dir = path.join(tempDir(), 'High');
      fs.cpSync(source, dir, { recursive: true });
      mutate(dir);
      const faults = await validate(dir, manifest, modules);
      assert.ok(faults.some((f) => expected.test(f)), `expected a fault matching ${expected}, got:\n${faults.join('\n')}`);
      fs.rmSync(dir, { recursive: true, force: true });
    });
  }
});

// The pattern files' rule on one small file: two sets, the second with a gap-free pair of patterns.
const figure = (name) => `<dict><key>name</key><string>${name}</string><key>scale</key><real>0.5</real>`
  + '<key>rotation</key><real>90</real><key>width</key><integer>0</integer><key>height</key><integer>7</integer></dict>';
const PATTERNS = `<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array>
  <dict><key>pattern01</key><dict><key>figure1</key>${figure('box.png')}</dict></dict>
  <dict><key>pattern01</key><dict><key>figure1</key>${figure('box.png')}<key>figure2</key>${figure('hand.png')}</dict>
    <key>pattern02</key><dict><key>figure1</key>${figure('hand.png')}</dict></dict>
</array></plist>
`;
const PATTERN_CASES = [
  ['a scale written as an integer', '<real>0.5</real>', '<integer>1</integer>', /^set 0: pattern01: figure1: scale is a <integer>, not a <real>$/],
  ['a gap in the pattern numbers', '<key>pattern02</key>', '<key>pattern03</key>',
    /^set 1: the keys must be pattern01 to pattern02 without gaps; they are pattern01, pattern03$/],
  ['a gap in the figure numbers', '<key>figure2</key>', '<key>figure3</key>', /^set 1: pattern01: the keys must be figure1 to figure2 without gaps/],
  ['a figure of no frame', '<string>hand.png</string>', '<string>nothing.png</string>', /^set 1: pattern01: figure2: name nothing\.png is a frame of no atlas$/],
  ['a figure without its rotation', '<key>rotation</key><real>90</real>', '', /^set 0: pattern01: figure1: rotation missing$/],
  ['a set that is no dictionary', /<dict><key>pattern01<\/key><dict><key>figure1<\/key>[^\n]*<\/dict><\/dict>/, '<string>set</string>',
    /^set 0: is a <string>, not a <dict>$/],
  ['a file cut short', '</array></plist>', '</array>', /^not a property list \(ends early\)$/],
];

describe('the pattern file rule', () => {
  const check = DATA_RULES.patterns({ sets: 2 });
  const frames = new Map([['box.png', {}], ['hand.png', {}]]);
  test('passes a well-formed file', () => assert.deepEqual(check(PATTERNS, { frames }), []));
  for (const [name, from, to, expected] of PATTERN_CASES) {
    test(`catches ${name}`, () => {
      const text = PATTERNS.replace(from, to);
      assert.notEqual(text, PATTERNS);
      const faults = check(text, { frames });
      assert.ok(faults.some((f) => expected.test(f)), `expected a fault matching ${expected}, got:\n${faults.join('\n')}`);
    });
  }
});

// The rules of the files the exercises play, on one set of a 100 px figure:
// two patterns of two figures on the 8-dot grid, 100 px apart.
const fig = (name, scale, rotation, column, row) => `<dict><key>name</key><string>${name}</string>`
  + `<key>scale</key><real>${scale}</real><key>rotation</key><real>${rotation}</real>`
  + `<key>width</key><integer>${column}</integer><key>height</key><integer>${row}</integer></dict>`;
const PLAYED = `<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><dict>
  <key>pattern01</key><dict><key>figure1</key>${fig('a.png', 0.6, 0, 1, 1)}<key>figure2</key>${fig('b.png', 0.6, 0, 3, 2)}</dict>
  <key>pattern02</key><dict><key>figure1</key>${fig('b.png', 0.6, 90, 4, 4)}<key>figure2</key>${fig('a.png', 0.6, 0, 2, 5)}</dict>
</dict></array></plist>
`;
const PLAYED_CASES = [
  ['two figures on one dot', `${fig('b.png', 0.6, 0, 3, 2)}</dict>`, `${fig('b.png', 0.6, 0, 1, 1)}</dict>`,
    /^set 0: pattern01: figure2: a second figure on the dot 1,1$/],
  ['two figures of one frame', `<key>figure2</key>${fig('b.png', 0.6, 0, 3, 2)}`, `<key>figure2</key>${fig('a.png', 0.6, 0, 3, 2)}`,
    /^set 0: pattern01: figure2: a second figure of a\.png$/],
  ['figures overlapping', fig('b.png', 0.6, 0, 3, 2), fig('b.png', 1.5, 0, 2, 1), /^set 0: pattern01: figure2: overlaps figure1$/],
  // 110 px reaches 85 px unturned, 108 px turned by 45 degrees.
  ['a turned figure reaching its neighbour', fig('b.png', 0.6, 0, 3, 2), fig('b.png', 1.1, 45, 2, 1),
    /^set 0: pattern01: figure2: overlaps figure1$/],
  ['a figure under the title bar', fig('a.png', 0.6, 0, 1, 1), fig('a.png', 2.6, 0, 1, 0), /^set 0: pattern01: figure1: its figure .* leaves x 0 to 960, y 0 to 960$/],
  ['a copy on the button', fig('b.png', 0.6, 90, 4, 4), fig('b.png', 1, 90, 0, 7), /^set 0: pattern02: figure1: its copy covers \[1660, 0, 1920, 98\]$/],
  ['a pattern of a count no level draws', `<key>figure2</key>${fig('a.png', 0.6, 0, 2, 5)}`, '',
    /^set 0: 1 patterns of 1 figures, a count no level of it draws$/],
];

describe('the rules of played pattern files', () => {
  const frames = new Map([['a.png', { sw: 100, sh: 100 }], ['b.png', { sw: 100, sh: 100 }]]);
  const layout = { spacing: 100, places: [{ dx: 0 }, { dx: 960, clearOf: [[1660, 0, 1920, 98]] }] };
  const check = DATA_RULES.patterns({ sets: 1, counts: [[2]], perCount: 1, distinct: true, layout });
  test('passes a file that keeps them', () => assert.deepEqual(check(PLAYED, { frames }), []));
  test('wants enough patterns of each count', () => {
    const faults = DATA_RULES.patterns({ sets: 1, counts: [[2, 3]], perCount: 2 })(PLAYED, { frames });
    assert.deepEqual(faults, ['set 0: 0 patterns of 3 figures; the levels need at least 2']);
  });
  test('bounds the figures of a pattern', () => {
    const faults = DATA_RULES.patterns({ sets: 1, maxFigures: 1 })(PLAYED, { frames });
    assert.deepEqual(faults, ['set 0: pattern01: 2 figures; at most 1', 'set 0: pattern02: 2 figures; at most 1']);
  });
  for (const [name, from, to, expected] of PLAYED_CASES) {
    test(`catches ${name}`, () => {
      const text = PLAYED.replace(from, to);
      assert.notEqual(text, PLAYED);
      const faults = check(text, { frames });
      assert.ok(faults.some((f) => expected.test(f)), `expected a fault matching ${expected}, got:\n${faults.join('\n')}`);
    });
  }
});
