// New-photo detection (ExecFuncs8) and the face file it shares with the face
// recall exercise: 57 portraits drawn from the "personas" avatar style of
// DiceBear (fixed options per person, no randomness), the face file
// "facesData.json" that names them, the card back "photoBG.png" and every
// text of the records and of ExecFuncs8.
import { createAvatar } from '@dicebear/core';
import * as personas from '@dicebear/personas';
import { rgb } from '../art/common.mjs';

// One size for every photo. The card leaves a transparent margin at the
// sides (the faces of the recall exercise overlap) and a light strip at the
// bottom where the recall exercise writes its black caption, 52.5 px up.
export const PHOTO_W = 220;
export const PHOTO_H = 270;
const MARGIN = 20;
const CARD_W = PHOTO_W - 2 * MARGIN;
const TOP = 4;
const PORTRAIT = CARD_W; // the avatar's square
const STRIP_Y = TOP + PORTRAIT;
const CARD_H = PHOTO_H - 2 * TOP;
export const CAPTION_MAX_CHARS = 12;

const GREY_HAIR = ['dee1f5', 'c9c9cf', 'e8e8ea', 'b7b4b0'];
const DARK_HAIR = ['362c47', '6c4545', '2b2118', '4a3426', '8a5a32'];
const BRIGHT_HAIR = ['f27d65', 'f29c65', 'e15c66', 'd8b35a', '362c47', '6c4545'];
const SKIN = ['eeb4a4', 'e7a391', 'e5a07e', 'd78774', 'b16a5b', '92594b', '623d36'];
const CLOTHES = ['456dff', '54d7c7', '7555ca', '6dbb58', 'e24553', 'f3b63a', 'f55d81', '3f5f7f', '8d6e63', '2e7d32', '9e9e9e', 'c2185b'];
const BACKDROPS = [[214, 228, 240], [230, 222, 238], [222, 236, 220], [240, 230, 214], [228, 228, 232], [238, 220, 222]];
const FEMALE_HAIR = ['long', 'bobCut', 'curlyBun', 'bobBangs', 'straightBun', 'extraLong', 'bunUndercut', 'curly', 'pigtails'];
const MALE_HAIR = ['shortCombover', 'buzzcut', 'fade', 'shortComboverChops', 'curlyHighTop', 'sideShave', 'curly', 'balding', 'bald'];
const OLD_FEMALE_HAIR = ['bobCut', 'curlyBun', 'straightBun', 'long', 'bobBangs', 'curly'];
const OLD_MALE_HAIR = ['balding', 'bald', 'shortCombover', 'buzzcut', 'shortComboverChops', 'curly'];
const BEARDS = ['beardMustache', 'walrus', 'goatee', 'shadow', 'pyramid', 'soulPatch'];

// [name, f/m, age]: grown-ups from 18 to 86 (the style draws no children),
// the portraits drawn to match: grey hair and lines from 62, no beard before 20.
const PEOPLE = [
  ['Ana', 'f', 34], ['Pedro', 'm', 67], ['Lucía', 'f', 20], ['Luis', 'm', 45], ['Carmen', 'f', 72],
  ['Jorge', 'm', 23], ['Elena', 'f', 51], ['Andrés', 'm', 81], ['Marta', 'f', 27], ['Pablo', 'm', 25],
  ['Rosa', 'f', 64], ['Miguel', 'm', 38], ['Pilar', 'f', 78], ['Tomás', 'm', 56], ['Julia', 'f', 19],
  ['Diego', 'm', 30], ['Sara', 'f', 43], ['Javier', 'm', 74], ['Irene', 'f', 18], ['Raúl', 'm', 49],
  ['Teresa', 'f', 85], ['Óscar', 'm', 26], ['Alicia', 'f', 58], ['Fernando', 'm', 69], ['Nuria', 'f', 31],
  ['Ramón', 'm', 86], ['Clara', 'f', 24], ['Hugo', 'm', 32], ['Beatriz', 'f', 47], ['Iván', 'm', 35],
  ['Sofía', 'f', 66], ['Álvaro', 'm', 21], ['Isabel', 'f', 70], ['Sergio', 'm', 53], ['Laura', 'f', 29],
  ['Víctor', 'm', 62], ['Paula', 'f', 23], ['Manuel', 'm', 77], ['Noemí', 'f', 40], ['Alberto', 'm', 44],
  ['Gloria', 'f', 83], ['Rubén', 'm', 21], ['Olga', 'f', 55], ['Gonzalo', 'm', 33], ['Amparo', 'f', 75],
  ['Emilio', 'm', 59], ['Inés', 'f', 22], ['Marcos', 'm', 28], ['Eva', 'f', 37], ['Adrián', 'm', 36],
  ['Raquel', 'f', 61], ['Julián', 'm', 71], ['Rocío', 'f', 26], ['Ernesto', 'm', 80], ['Silvia', 'f', 50],
  ['Félix', 'm', 42], ['Samuel', 'm', 65],
];

// Professions: [key, en, es (m), es (f)]; from 70 people are retired.
const JOBS = [
  ['teacher', 'Teacher', 'Profesor', 'Profesora'], ['doctor', 'Doctor', 'Médico', 'Médica'],
  ['cook', 'Cook', 'Cocinero', 'Cocinera'], ['nurse', 'Nurse', 'Enfermero', 'Enfermera'],
  ['baker', 'Baker', 'Panadero', 'Panadera'], ['farmer', 'Farmer', 'Granjero', 'Granjera'],
  ['painter', 'Painter', 'Pintor', 'Pintora'], ['driver', 'Driver', 'Conductor', 'Conductora'],
  ['lawyer', 'Lawyer', 'Abogado', 'Abogada'], ['pilot', 'Pilot', 'Piloto', 'Piloto'],
  ['writer', 'Writer', 'Escritor', 'Escritora'], ['vet', 'Vet', 'Veterinario', 'Veterinaria'],
  ['plumber', 'Plumber', 'Fontanero', 'Fontanera'], ['gardener', 'Gardener', 'Jardinero', 'Jardinera'],
  ['dentist', 'Dentist', 'Dentista', 'Dentista'], ['musician', 'Musician', 'Músico', 'Música'],
];
const RETIRED = ['retired', 'Retired', 'Jubilado', 'Jubilada'];

const COUNTRIES = [
  ['spain', 'Spain', 'España'], ['france', 'France', 'Francia'], ['italy', 'Italy', 'Italia'],
  ['portugal', 'Portugal', 'Portugal'], ['mexico', 'Mexico', 'México'], ['peru', 'Peru', 'Perú'],
  ['chile', 'Chile', 'Chile'], ['morocco', 'Morocco', 'Marruecos'], ['germany', 'Germany', 'Alemania'],
  ['argentina', 'Argentina', 'Argentina'], ['cuba', 'Cuba', 'Cuba'], ['ireland', 'Ireland', 'Irlanda'],
];
const HOBBIES = [
  ['reading', 'Reading', 'Leer'], ['swimming', 'Swimming', 'Nadar'], ['cooking', 'Cooking', 'Cocinar'],
  ['music', 'Music', 'La música'], ['walking', 'Walking', 'Pasear'], ['chess', 'Chess', 'El ajedrez'],
  ['dancing', 'Dancing', 'Bailar'], ['cycling', 'Cycling', 'La bici'], ['painting', 'Painting', 'Pintar'],
  ['gardening', 'Gardening', 'El jardín'], ['football', 'Football', 'El fútbol'], ['cinema', 'Films', 'El cine'],
];

const pad = (k) => String(k + 1).padStart(2, '0');
export const photoName = (k) => `photo${pad(k)}.png`;

// Everything of person k, chosen from fixed tables by k; age decides hair
// colour, lines and beard. A look already given (the same hair with the same
// clothes, or the same hair, hair colour and skin) moves on to the next hair
// and clothes, so no two photos are alike at a glance.
function person(k, seen) {
  const [name, sex, age] = PEOPLE[k];
  const old = age >= 62;
  const hairs = sex === 'f' ? (old ? OLD_FEMALE_HAIR : FEMALE_HAIR) : (old ? OLD_MALE_HAIR : MALE_HAIR);
  const hairColour = old ? GREY_HAIR[k % GREY_HAIR.length] : (age >= 40 ? DARK_HAIR[k % DARK_HAIR.length] : BRIGHT_HAIR[k % BRIGHT_HAIR.length]);
  const skin = SKIN[(k * 3 + Math.floor(k / 7)) % SKIN.length];
  let hair, clothes;
  for (let j = 0; ; j++) {
    hair = hairs[(k * 5 + 3 + j) % hairs.length];
    if (age < 20 && (hair === 'bald' || hair === 'balding')) continue;
    clothes = CLOTHES[(k * 5 + 1 + j * 7) % CLOTHES.length];
    if (!seen.has(`${hair}/${clothes}`) && !seen.has(`${hair}/${hairColour}/${skin}`)) break;
  }
  seen.add(`${hair}/${clothes}`);
  seen.add(`${hair}/${hairColour}/${skin}`);
  const bearded = sex === 'm' && age >= 20 && k % 3 !== 0;
  const job = age >= 70 ? RETIRED : JOBS[(k * 7) % JOBS.length];
  return {
    k, name, sex, age, old, hair, hairColour, bearded, skin, clothes,
    glasses: (old && k % 3 !== 1) || k % 7 === 3,
    beard: BEARDS[k % BEARDS.length],
    backdrop: BACKDROPS[k % BACKDROPS.length],
    body: ['squared', 'rounded', 'checkered', 'small'][(k + Math.floor(k / 4)) % 4],
    job,
    country: COUNTRIES[(k * 5 + 2) % COUNTRIES.length],
    hobby: HOBBIES[(k * 7 + 4) % HOBBIES.length],
  };
}

const SEEN = new Set();
export const FACES = PEOPLE.map((_, k) => person(k, SEEN));

function avatarSvg(p) {
  const svg = createAvatar(personas, {
    seed: `velkora-face-${p.k}`,
    hair: [p.hair],
    hairColor: [p.hairColour],
    skinColor: [p.skin],
    clothingColor: [p.clothes],
    eyes: [p.glasses ? 'glasses' : 'open'],
    mouth: [p.k % 4 === 0 ? 'smile' : 'lips'],
    nose: [p.old ? 'wrinkles' : (p.k % 2 ? 'mediumRound' : 'smallRound')],
    body: [p.body],
    facialHair: [p.beard],
    facialHairProbability: p.bearded ? 100 : 0,
  }).toString();
  // The style's own <svg> becomes a nested one, placed in the portrait square.
  return svg.replace(/^<svg /, `<svg x="${MARGIN}" y="${TOP}" width="${PORTRAIT}" height="${PORTRAIT}" `);
}

const card = `M${MARGIN + 14},${TOP} H${PHOTO_W - MARGIN - 14} Q${PHOTO_W - MARGIN},${TOP} ${PHOTO_W - MARGIN},${TOP + 14}`
  + ` V${TOP + CARD_H - 14} Q${PHOTO_W - MARGIN},${TOP + CARD_H} ${PHOTO_W - MARGIN - 14},${TOP + CARD_H}`
  + ` H${MARGIN + 14} Q${MARGIN},${TOP + CARD_H} ${MARGIN},${TOP + CARD_H - 14} V${TOP + 14} Q${MARGIN},${TOP} ${MARGIN + 14},${TOP} Z`;

const photo = (p) => () => `
  <defs><clipPath id="card"><path d="${card}"/></clipPath></defs>
  <g clip-path="url(#card)">
    <rect x="${MARGIN}" y="${TOP}" width="${CARD_W}" height="${PORTRAIT}" fill="${rgb(p.backdrop)}"/>
    ${avatarSvg(p)}
    <rect x="${MARGIN}" y="${STRIP_Y}" width="${CARD_W}" height="${CARD_H - PORTRAIT}" fill="rgb(250,250,250)"/>
  </g>
  <path d="${card}" fill="none" stroke="rgb(170,172,180)" stroke-width="3"/>`;

// The back: light, so the exercise's slate tint (95,100,117) shows, with a
// faint diamond pattern that tells it from a blank card.
const back = () => {
  // A diamond lattice centred on the card.
  const cx = PHOTO_W / 2, cy = PHOTO_H / 2;
  let diamonds = '';
  for (let row = -3; row <= 3; row++) {
    for (let col = -2; col <= 2; col++) {
      const x = cx + col * 40 + (row % 2 ? 20 : 0), y = cy + row * 36;
      if (x - 12 < MARGIN + 8 || x + 12 > PHOTO_W - MARGIN - 8) continue;
      diamonds += `<path d="M${x},${y - 12} L${x + 12},${y} L${x},${y + 12} L${x - 12},${y} Z" fill="rgb(205,208,216)"/>`;
    }
  }
  return `<defs><clipPath id="back"><path d="${card}"/></clipPath></defs>
    <path d="${card}" fill="rgb(245,246,250)"/>
    <g clip-path="url(#back)">${diamonds}</g>
    <path d="${card}" fill="none" stroke="rgb(255,255,255)" stroke-width="8"/>
    <path d="${card}" fill="none" stroke="rgb(190,192,200)" stroke-width="2"/>`;
};

const frameOf = (p) => ({ name: photoName(p.k), width: PHOTO_W, height: PHOTO_H, svg: photo(p) });
const HALF = Math.ceil(FACES.length / 2);

// Record keys: the texts every record names.
export const nameKey = (p) => `Faces_name${pad(p.k)}`;
export const jobKey = (p) => `Faces_job_${p.job[0]}_${p.sex}`;
export const countryKey = (p) => `Faces_country_${p.country[0]}`;
export const hobbyKey = (p) => `Faces_hobby_${p.hobby[0]}`;
export const AGE_UNIT_KEY = 'Faces_years';

function facesData() {
  const doc = {};
  for (const p of FACES) {
    doc[photoName(p.k)] = {
      nombre: nameKey(p), edad: p.age, tipo_edad: AGE_UNIT_KEY,
      pais_origen: countryKey(p), profesion: jobKey(p), aficion: hobbyKey(p),
    };
  }
  return `${JSON.stringify(doc, null, 1)}\n`;
}

function recordTexts() {
  const en = { [AGE_UNIT_KEY]: ' years' };
  const es = { [AGE_UNIT_KEY]: ' años' };
  for (const p of FACES) {
    en[nameKey(p)] = p.name;
    es[nameKey(p)] = p.name;
    en[jobKey(p)] = p.job[1];
    es[jobKey(p)] = p.sex === 'f' ? p.job[3] : p.job[2];
    en[countryKey(p)] = p.country[1];
    es[countryKey(p)] = p.country[2];
    en[hobbyKey(p)] = p.hobby[1];
    es[hobbyKey(p)] = p.hobby[2];
  }
  return { en, es };
}

const RECORD_TEXTS = recordTexts();
const STRING_MEMBERS = ['nombre', 'tipo_edad', 'pais_origen', 'profesion', 'aficion'];
export const FACE_COUNT = 57;

// The face file as both exercises need it: exactly 57 records, each naming a
// photo frame of its own, every text key one of ours in both languages,
// distinct names, enough professions and ages for the recall questions, an
// age unit that starts with a space ("%d%s") and captions short enough to
// read in the 65 px strip.
export function checkFaces(text, { frames } = {}, texts = RECORD_TEXTS) {
  const faults = [];
  let doc;
  try {
    doc = JSON.parse(text);
  } catch (e) {
    return [`not JSON: ${e.message}`];
  }
  if (!doc || typeof doc !== 'object' || Array.isArray(doc)) return ['the root is not an object of faces'];
  const entries = Object.entries(doc);
  if (entries.length !== FACE_COUNT) faults.push(`${entries.length} faces; exactly ${FACE_COUNT} are needed`);
  const names = {}, jobs = {}, ages = new Set();
  for (const lang of Object.keys(texts)) { names[lang] = new Map(); jobs[lang] = new Set(); }
  for (const [photo, r] of entries) {
    if (frames && !frames.has(photo)) faults.push(`${photo}: no such photo frame`);
    if (!r || typeof r !== 'object' || Array.isArray(r)) {
      faults.push(`${photo}: not an object`);
      continue;
    }
    for (const m of STRING_MEMBERS) {
      if (typeof r[m] !== 'string') {
        faults.push(`${photo}: "${m}" is not a text key`);
        continue;
      }
      for (const [lang, t] of Object.entries(texts)) {
        if (typeof t[r[m]] !== 'string' || !t[r[m]].trim()) faults.push(`${photo}: "${m}" ${r[m]} has no ${lang} text`);
      }
    }
    if (!Number.isInteger(r.edad) || r.edad < 2) faults.push(`${photo}: "edad" ${r.edad} is not a whole age of 2 or more`);
    else ages.add(r.edad);
    for (const [lang, t] of Object.entries(texts)) {
      const name = t[r.nombre], job = t[r.profesion];
      if (typeof name === 'string') {
        if (names[lang].has(name)) faults.push(`${photo}: ${lang} name "${name}" is also ${names[lang].get(name)}'s`);
        names[lang].set(name, photo);
        if (name.length > CAPTION_MAX_CHARS) faults.push(`${photo}: ${lang} name "${name}" is too long for its caption`);
      }
      if (typeof job === 'string') {
        jobs[lang].add(job);
        if (job.length > CAPTION_MAX_CHARS) faults.push(`${photo}: ${lang} profession "${job}" is too long for its caption`);
      }
      const unit = t[r.tipo_edad];
      if (typeof unit === 'string' && !unit.startsWith(' ')) faults.push(`${photo}: ${lang} age unit "${unit}" must start with a space`);
    }
  }
  for (const lang of Object.keys(texts)) {
    if (jobs[lang].size < 12) faults.push(`${lang}: ${jobs[lang].size} distinct professions; 12 or more are needed`);
  }
  if (ages.size < 6) faults.push(`${ages.size} distinct ages; 6 or more are needed`);
  return faults;
}

export default {
  texts: {
    en: {
      ...RECORD_TEXTS.en,
      ExecFuncs8_Description: 'Study the photos on the table. Each round the photos turn over, some go away and one to three new photos join them: touch only the new ones. A photo you saw before costs a chance. There are five rounds after the study. The red Continue button at the bottom right ends the study or a round; Continue here goes back to the exercise. Keys: the arrows move the hand, Enter chooses.',
      ExecFuncs8_Instruction1: 'Remember these photos',
      ExecFuncs8_Instruction2: 'Touch only the new photos',
      ExecFuncs8_audio1: 'Look carefully at the photos on the table and remember them. When you are ready, press Continue.',
      ExecFuncs8_audio2: 'Some photos are new. Touch only the photos that were not on the table before.',
    },
    es: {
      ...RECORD_TEXTS.es,
      ExecFuncs8_Description: 'Estudie las fotos de la mesa. En cada ronda las fotos se dan la vuelta, se retiran algunas y llegan de una a tres fotos nuevas: toque solo las nuevas. Una foto que ya vio le cuesta una oportunidad. Hay cinco rondas tras el estudio. El botón rojo Continuar de abajo a la derecha termina el estudio o la ronda; Continuar aquí vuelve al ejercicio. Teclas: las flechas mueven la mano, Intro elige.',
      ExecFuncs8_Instruction1: 'Recuerde estas fotos',
      ExecFuncs8_Instruction2: 'Toque solo las fotos nuevas',
      ExecFuncs8_audio1: 'Mire bien las fotos de la mesa y recuérdelas. Cuando esté listo, pulse Continuar.',
      ExecFuncs8_audio2: 'Hay fotos nuevas. Toque solo las fotos que no estaban antes en la mesa.',
    },
  },
  atlases: [
    { name: 'libraryPhotos1', frames: [...FACES.slice(0, HALF).map(frameOf), { name: 'photoBG.png', width: PHOTO_W, height: PHOTO_H, svg: back }] },
    { name: 'libraryPhotos2', frames: FACES.slice(HALF).map(frameOf) },
  ],
  data: {
    'facesData.json': { write: facesData, check: (text, info) => checkFaces(text, info) },
  },
};
