// Exercise asset modules: the fixture module (fixtures/exercises) is built once,
// with a copy of the object table that gains the object "bandurria" drawn by
// it; the checks must hold the folder to everything the module adds, and the
// build must refuse modules that clash with the shared sources.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { ensureDeps } from '../../assets/lib/deps.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ASSETS = path.resolve(HERE, '../../assets');
const FIXTURES = path.join(HERE, 'fixtures/exercises');
ensureDeps(ASSETS);
const { validate } = await import('../../assets/lib/validate.mjs');
const { loadModules } = await import('../../assets/lib/modules.mjs');
const manifest = JSON.parse(fs.readFileSync(path.join(ASSETS, 'manifest.json'), 'utf8'));

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'velkora-modules-'));
after(() => fs.rmSync(root, { recursive: true, force: true }));
const content = path.join(root, 'content');
// The shared object tables less the objects the real modules draw: these
// builds read the fixture modules only.
const shared = path.join(root, 'shared');
const withoutDrawn = (text) => text.split('\n').filter((line) => !/\tdrawn\t/.test(line)).join('\n');
const built = path.join(root, 'High');
const DRAWN_ROW = 'bandurria\tInstrumentos\tlibraryMusical\tdrawn\tbandurria\tbandurria\tl\n';

const node = (script, ...args) => spawnSync(process.execPath, [script, ...args], { cwd: ASSETS, encoding: 'utf8' });
const build = (out, exercises, tables = content) => node('build.mjs', '--out', out, '--exercises', exercises, '--content', tables);
const read = (dir, rel) => fs.readFileSync(path.join(dir, rel), 'utf8');
const edit = (dir, rel, change) => fs.writeFileSync(path.join(dir, rel), change(read(dir, rel)));
const editJson = (dir, rel, change) => edit(dir, rel, (s) => {
  const doc = JSON.parse(s);
  change(doc);
  return JSON.stringify(doc);
});
const withoutFrame = (name) => (s) => s.replace(new RegExp(`\\s*<key>${name.replace('.', '\\.')}</key>\\s*<dict>[\\s\\S]*?</dict>`), '');

let modules;
before(async () => {
  for (const dir of [content, shared]) {
    fs.mkdirSync(dir);
    for (const f of ['categories.tsv', 'objects.tsv', 'reading4.tsv']) {
      fs.writeFileSync(path.join(dir, f), withoutDrawn(fs.readFileSync(path.join(ASSETS, 'content', f), 'utf8')));
    }
  }
  fs.appendFileSync(path.join(content, 'objects.tsv'), DRAWN_ROW);
  const r = build(built, FIXTURES);
  assert.equal(r.status, 0, r.stderr);
  modules = await loadModules(FIXTURES);
});

describe('an exercise module', () => {
  test('builds into a folder that passes the check', () => {
    const r = node('check.mjs', '--dir', built, '--exercises', FIXTURES);
    assert.equal(r.status, 0, r.stderr);
    // The drawn object is fitted into the object square; a drawn frame that is no object keeps its size.
    const rect = (name) => new RegExp(`<key>${name}</key>\\s*<dict>\\s*<key>frame</key>\\s*<string>\\{\\{\\d+,\\d+\\},\\{(\\d+,\\d+)\\}\\}`)
      .exec(read(built, 'libraryMusical.plist'))?.[1];
    assert.equal(rect('bandurria\\.png'), '160,160');
    assert.equal(rect('exampleStaff\\.png'), '400,100');
    // Our drawing is credited as ours, not to a picture set.
    const credits = read(built, 'CREDITS.md').split('## From the exercise modules');
    assert.equal(credits.length, 2);
    assert.doesNotMatch(credits[0], /bandurria/);
    assert.match(credits[1], /`libraryMusical\.\*`: bandurria\.png, exampleStaff\.png\./);
  });

  const CASES = [
    ['a frame of its new atlas missing', (d) => edit(d, 'exampleCoins.plist', withoutFrame('exampleCoin2.png')),
      /^exampleCoins\.plist: frame exampleCoin2\.png missing$/],
    ['its drawn object frame missing', (d) => edit(d, 'libraryMusical.plist', withoutFrame('bandurria.png')),
      /^libraryMusical\.plist: frame bandurria\.png missing$/],
    // What the build writes from a module whose Spanish texts lack a key.
    ['a text missing in Spanish', (d) => editJson(d, 'texts/es.json', (t) => delete t.Example_Instruction1),
      /^texts\/es\.json: Example_Instruction1: missing \(required by .*fixtures\/exercises\/Example\.mjs\)$/],
    ['a voice given as a sentence', (d) => editJson(d, 'texts/en.json', (t) => (t.Example_audio1 = 'Add up the coins.')),
      /^texts\/en\.json: Example_audio1: is played as a voice of .*Example\.mjs, so its text must name a sound file/],
    ['its sound broken', (d) => fs.truncateSync(path.join(d, 'sounds/example/clink.ogg'), 100),
      /^sounds\/example\/clink\.ogg: does not decode/],
    ['a pattern figure off the grid', (d) => edit(d, 'Example_patterns.plist', (s) => s.replace('<integer>1</integer>', '<integer>9</integer>')),
      /^Example_patterns\.plist: set 0: pattern01: figure1: width 9 is outside the grid's 0 to 7$/],
    ['a data file failing its own check', (d) => editJson(d, 'Example_levels.json', (doc) => doc.coins.pop()),
      /^Example_levels\.json: 9 levels; the exercise reads 10$/],
    ['its catalogue reader short of names', (d) => editJson(d, 'objectsLibrary.json', (c) => c.Instrumentos.pop()),
      /^objectsLibrary\.json: 11 distinct names kept; needs at least 12 \(ExampleTest\)$/],
  ];
  for (const [name, mutate, expected] of CASES) {
    test(`is held to its assets: ${name}`, async () => {
      const dir = path.join(root, 'case');
      fs.cpSync(built, dir, { recursive: true });
      mutate(dir);
      const faults = await validate(dir, manifest, modules);
      assert.ok(faults.some((f) => expected.test(f)), `expected a fault matching ${expected}, got:\n${faults.join('\n')}`);
      fs.rmSync(dir, { recursive: true, force: true });
    });
  }

  // Its data property list passes above; a copy under a name no one gives is a fault.
  test('makes data files no atlases, and any other property list a fault', async () => {
    const dir = path.join(root, 'stray');
    fs.cpSync(built, dir, { recursive: true });
    fs.copyFileSync(path.join(dir, 'Example_patterns.plist'), path.join(dir, 'Memory13_patterns.plist'));
    assert.deepEqual(await validate(dir, manifest, modules), [
      'Memory13_patterns.plist: unknown property list; name it as an atlas or as data (manifest.json or an exercise module)',
    ]);
    // Named in the manifest, it is checked by its rule only.
    const named = { ...manifest, data: { 'Memory13_patterns.plist': { rule: 'patterns', sets: 5 } } };
    assert.deepEqual(await validate(dir, named, modules), ['Memory13_patterns.plist: 1 pattern sets; the readers need at least 5']);
    fs.rmSync(dir, { recursive: true, force: true });
  });
});

// Each case: module files (name -> source), what the refusal must name and
// the object tables (the shared ones, less the real modules' drawn objects,
// unless given). The build fails before it
// draws anything and leaves no folder behind.
const TEXTS = (en, es = en) => `export default { texts: { en: ${JSON.stringify(en)}, es: ${JSON.stringify(es)} } };`;
const REFUSALS = [
  ['a text key of texts/en.json', { 'Clash.mjs': TEXTS({ continuar: 'Go on' }, { continuar: 'Seguir' }) },
    [/text continuar \(en\): given by texts\/en\.json and by \S*Clash\.mjs \(texts\.en\)/]],
  ['a voice key of voices.json', { 'Clash.mjs': `export default { voices: { es: { muy_bien: '¡Muy bien!' } } };` },
    [/text muy_bien \(es\): given by voices\.json and by \S*Clash\.mjs \(voices\.es\)/]],
  ['an object word', { 'Clash.mjs': TEXTS({ perro: 'Dog' }) },
    [/text perro \(en\): given by content\/objects\.tsv:\d+ and by \S*Clash\.mjs/]],
  ['a key of another module', { 'A.mjs': TEXTS({ Shared_Description: 'A' }), 'B.mjs': TEXTS({ Shared_Description: 'B' }) },
    [/given by \S*A\.mjs \(texts\.en\) and by \S*B\.mjs \(texts\.en\)/]],
  ['a drawn object no module draws', { 'Other.mjs': `export default { frames: { libraryAuxiliar: [
      { name: 'bandurria.png', width: 10, height: 10, svg: () => '<rect width="10" height="10"/>' }] } };` },
    [/content\/objects\.tsv:\d+: bandurria: is drawn, but no exercise module draws bandurria\.png for libraryMusical \(\S*Other\.mjs draws it for libraryAuxiliar\)/],
    content],
  ['frames for an atlas that does not exist', { 'Typo.mjs': `export default { frames: { libraryMusic: [
      { name: 'x.png', width: 10, height: 10, svg: () => '' }] } };` },
    [/\S*Typo\.mjs: frames for libraryMusic, which is no atlas/]],
  ['a member it does not know', { 'Typo.mjs': `export default { text: {} };` }, [/\S*Typo\.mjs: unknown member text/]],
];

describe('the build refuses a module that clashes', () => {
  for (const [name, files, expected, tables = shared] of REFUSALS) {
    test(name, () => {
      const dir = fs.mkdtempSync(path.join(root, 'refused-'));
      for (const [file, source] of Object.entries(files)) fs.writeFileSync(path.join(dir, file), source);
      const out = path.join(dir, 'High');
      const r = build(out, dir, tables);
      assert.equal(r.status, 1, r.stderr);
      for (const e of expected) assert.match(r.stderr, e);
      assert.ok(!fs.existsSync(out) && !fs.existsSync(`${out}.partial`));
    });
  }
});
