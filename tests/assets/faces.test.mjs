// The face file shared by the two face exercises: its check must catch each
// fault the exercises cannot live with, and the portraits must fit the ages
// the file gives them.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { ensureDeps } from '../../assets/lib/deps.mjs';

const ASSETS = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../assets');
ensureDeps(ASSETS);
const faces = await import('../../assets/exercises/ExecFuncs8.mjs');
const { checkFaces, FACES, photoName, AGE_UNIT_KEY } = faces;
const module = faces.default;

const TEXT = module.data['facesData.json'].write();
const FRAMES = new Map(module.atlases.flatMap((a) => a.frames).map((f) => [f.name, {}]));
const TEXTS = module.texts;

// Each case changes the file (a function of the parsed object) or the texts.
const CASES = [
  ['a face too few', (doc) => { delete doc[photoName(56)]; }, null, /^56 faces; exactly 57 are needed$/],
  ['a photo of no frame', (doc) => { doc['nobody.png'] = doc[photoName(0)]; delete doc[photoName(0)]; }, null, /^nobody\.png: no such photo frame$/],
  ['an age written as text', (doc) => { doc[photoName(3)].edad = '45'; }, null, /^photo04\.png: "edad" 45 is not a whole age/],
  ['an age of 1', (doc) => { doc[photoName(3)].edad = 1; }, null, /^photo04\.png: "edad" 1 is not a whole age of 2 or more$/],
  ['a missing profession', (doc) => { delete doc[photoName(5)].profesion; }, null, /^photo06\.png: "profesion" is not a text key$/],
  ['a name key without its text', (doc) => { doc[photoName(7)].nombre = 'Faces_nobody'; }, null, /^photo08\.png: "nombre" Faces_nobody has no en text$/],
  ['two people of one name', (doc) => { doc[photoName(9)].nombre = doc[photoName(8)].nombre; }, null, /^photo10\.png: en name "Marta" is also photo09\.png's$/],
  ['too few professions', (doc) => { for (const r of Object.values(doc)) r.profesion = doc[photoName(0)].profesion; }, null,
    /^en: 1 distinct professions; 12 or more are needed$/],
  ['too few ages', (doc) => { for (const r of Object.values(doc)) r.edad = 40; }, null, /^1 distinct ages; 6 or more are needed$/],
  ['an age unit without its space', null, (t) => { t.es[AGE_UNIT_KEY] = 'años'; }, /: es age unit "años" must start with a space$/],
  ['a name too long for its caption', null, (t) => { t.en[`Faces_name01`] = 'Anastasia-Maria'; }, /^photo01\.png: en name "Anastasia-Maria" is too long/],
];

describe('the face file check', () => {
  test('passes the file the build writes', () => assert.deepEqual(checkFaces(TEXT, { frames: FRAMES }, TEXTS), []));
  test('catches text that is not JSON', () => assert.match(checkFaces('{"a":', { frames: FRAMES }, TEXTS)[0], /^not JSON/));
  for (const [name, changeFile, changeTexts, expected] of CASES) {
    test(`catches ${name}`, () => {
      const doc = JSON.parse(TEXT);
      if (changeFile) changeFile(doc);
      const texts = structuredClone(TEXTS);
      if (changeTexts) changeTexts(texts);
      const faults = checkFaces(JSON.stringify(doc), { frames: FRAMES }, texts);
      assert.ok(faults.some((f) => expected.test(f)), `expected a fault matching ${expected}, got:\n${faults.join('\n')}`);
    });
  }
});

describe('the portraits', () => {
  const GREYS = new Set(['dee1f5', 'c9c9cf', 'e8e8ea', 'b7b4b0']);
  test('show their age: grey or no hair and lines from 62, no grey and no beard on the young', () => {
    for (const p of FACES) {
      const grey = GREYS.has(p.hairColour);
      if (p.age >= 62) assert.ok(grey || p.hair === 'bald', `${p.name} (${p.age}) has hair ${p.hairColour}`);
      else assert.ok(!grey, `${p.name} (${p.age}) is grey`);
      if (p.age < 20) assert.ok(!p.bearded && p.hair !== 'bald' && p.hair !== 'balding', `${p.name} (${p.age}) looks older`);
      assert.ok(p.age >= 18, `${p.name}: the style draws no children`);
      assert.equal(p.old, p.age >= 62);
    }
  });
  test('are told apart by hair, skin and clothes', () => {
    for (const [a, b] of FACES.flatMap((p, i) => FACES.slice(i + 1).map((q) => [p, q]))) {
      const pair = `${a.name} and ${b.name}`;
      assert.ok(a.hair !== b.hair || a.clothes !== b.clothes, `${pair}: the same hair and clothes`);
      assert.ok(a.hair !== b.hair || a.hairColour !== b.hairColour || a.skin !== b.skin, `${pair}: the same hair, colour and skin`);
    }
    for (const what of ['hair', 'hairColour', 'skin', 'clothes']) {
      assert.ok(new Set(FACES.map((p) => p[what])).size >= 4, `too little variety of ${what}`);
    }
  });
});
