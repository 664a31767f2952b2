// Sequence ordering (ExecFuncs1): the sequence catalogue "secuencias.json",
// its pictures ("secuencias.plist", one size, the order plain without words)
// and the texts of its titles and steps.
import { frame, rgb } from '../art/common.mjs';

const P = 180; // every picture of the atlas, px
const INK = [52, 54, 60];
const SOIL = [121, 85, 72];
const GREEN = [76, 160, 80];
const SKY = [200, 228, 250];

const ground = () => `<rect x="10" y="150" width="160" height="22" rx="6" fill="${rgb(SOIL)}"/>`;
const pot = () => `<path d="M50,110 H130 L120,170 H60 Z" fill="rgb(205,110,70)" stroke="${rgb(INK)}" stroke-width="4" stroke-linejoin="round"/>
  <rect x="44" y="102" width="92" height="14" rx="4" fill="rgb(225,130,90)" stroke="${rgb(INK)}" stroke-width="4"/>`;
const egg = (cracked) => `<ellipse cx="90" cy="100" rx="48" ry="62" fill="rgb(250,244,230)" stroke="${rgb(INK)}" stroke-width="4"/>
  ${cracked ? `<path d="M46,92 L62,80 L74,98 L90,78 L104,98 L118,80 L134,92" fill="none" stroke="${rgb(INK)}" stroke-width="4" stroke-linejoin="round"/>` : ''}`;
const chick = () => `<path d="M30,150 Q40,120 60,150 Q75,125 90,150 Z" fill="rgb(250,244,230)" stroke="${rgb(INK)}" stroke-width="3"/>
  <circle cx="112" cy="112" r="40" fill="rgb(250,214,40)" stroke="${rgb(INK)}" stroke-width="4"/>
  <circle cx="124" cy="100" r="6" fill="${rgb(INK)}"/>
  <path d="M150,108 L166,114 L150,120 Z" fill="rgb(245,140,30)" stroke="${rgb(INK)}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M100,152 V168 M120,152 V168" stroke="rgb(245,140,30)" stroke-width="5" stroke-linecap="round"/>`;
const candle = (height, lit) => {
  const top = 160 - height;
  const flame = lit
    ? `<path d="M90,${top - 36} C104,${top - 18} 102,${top - 4} 90,${top - 2} C78,${top - 4} 76,${top - 18} 90,${top - 36} Z" fill="rgb(255,170,30)" stroke="rgb(220,90,20)" stroke-width="3"/>`
    : `<path d="M90,${top - 6} C80,${top - 20} 100,${top - 30} 88,${top - 46}" fill="none" stroke="rgb(150,150,155)" stroke-width="4" stroke-linecap="round"/>`;
  return `<rect x="40" y="160" width="100" height="12" rx="5" fill="rgb(190,190,196)" stroke="${rgb(INK)}" stroke-width="3"/>
    <rect x="70" y="${top}" width="40" height="${height}" rx="4" fill="rgb(244,67,54)" stroke="${rgb(INK)}" stroke-width="4"/>
    <path d="M90,${top} V${top - 6}" stroke="${rgb(INK)}" stroke-width="3"/>${flame}`;
};
const snowball = (cx, cy, r) => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="#fff" stroke="rgb(120,140,170)" stroke-width="4"/>`;
const snow = () => `<rect x="10" y="156" width="160" height="16" rx="6" fill="rgb(225,235,248)"/>`;
const glass = (level) => {
  const y = 160 - level;
  const water = level ? `<path d="M${52 + (160 - y) * 0.1},${y} H${128 - (160 - y) * 0.1} L122,160 H58 Z" fill="rgb(100,170,240)"/>` : '';
  return `${water}<path d="M46,20 L58,162 H122 L134,20" fill="none" stroke="${rgb(INK)}" stroke-width="5" stroke-linejoin="round"/>
    <path d="M56,40 L64,140" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>`;
};
const appleBody = `<path d="M90,52 C60,30 22,50 26,96 C30,140 62,168 90,156 C118,168 150,140 154,96 C158,50 120,30 90,52 Z" fill="rgb(220,40,40)" stroke="${rgb(INK)}" stroke-width="4"/>`;
const appleTop = `<path d="M90,54 C90,40 94,28 100,20" fill="none" stroke="rgb(110,70,40)" stroke-width="5" stroke-linecap="round"/>
  <path d="M98,34 C112,18 134,22 138,30 C124,40 108,40 98,34 Z" fill="${rgb(GREEN)}" stroke="${rgb(INK)}" stroke-width="3"/>`;
// The bite shows the flesh inside the apple's outline.
const bite = `<defs><clipPath id="appleShape"><path d="M90,52 C60,30 22,50 26,96 C30,140 62,168 90,156 C118,168 150,140 154,96 C158,50 120,30 90,52 Z"/></clipPath></defs>
  <g clip-path="url(#appleShape)"><circle cx="160" cy="94" r="34" fill="rgb(250,240,200)" stroke="${rgb(INK)}" stroke-width="4"/></g>`;
const core = () => `<path d="M70,50 C84,60 84,70 76,90 C70,110 80,130 70,150 H110 C100,130 110,110 104,90 C96,70 96,60 110,50 Z" fill="rgb(250,240,200)" stroke="${rgb(INK)}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M70,50 C80,40 100,40 110,50 M70,150 C80,162 100,162 110,150" fill="rgb(220,40,40)" stroke="${rgb(INK)}" stroke-width="4"/>
  <path d="M90,44 V22" stroke="rgb(110,70,40)" stroke-width="5" stroke-linecap="round"/>`;
const puddle = (rx) => `<ellipse cx="90" cy="156" rx="${rx}" ry="${rx / 5}" fill="rgb(150,200,245)" stroke="rgb(90,150,220)" stroke-width="3"/>`;
const cube = (s) => `<rect x="${90 - s / 2}" y="${152 - s}" width="${s}" height="${s}" rx="${s / 8}" fill="rgb(215,238,255)" stroke="rgb(90,150,220)" stroke-width="4"/>
  <path d="M${90 - s / 2 + 8},${152 - s + 10} h${s / 3}" stroke="#fff" stroke-width="5" stroke-linecap="round"/>`;
const bricks = (rows) => {
  let out = '';
  for (let r = 0; r < rows; r++) {
    const y = 150 - (r + 1) * 16;
    for (let c = 0; c < 6; c++) {
      const x = 30 + c * 20 + (r % 2 ? 10 : 0);
      if (x + 20 > 152) continue;
      out += `<rect x="${x}" y="${y}" width="20" height="16" fill="rgb(200,90,60)" stroke="rgb(120,50,30)" stroke-width="2"/>`;
    }
  }
  return `<rect x="20" y="150" width="140" height="12" fill="rgb(150,150,155)" stroke="${rgb(INK)}" stroke-width="3"/>${out}`;
};

const PICTURES = {
  seq_plant1: () => `${pot()}<ellipse cx="90" cy="104" rx="10" ry="6" fill="rgb(160,120,60)" stroke="${rgb(INK)}" stroke-width="3"/>`,
  seq_plant2: () => `${pot()}<path d="M90,104 V70" stroke="${rgb(GREEN)}" stroke-width="6" stroke-linecap="round"/>
    <path d="M90,80 C76,66 62,70 60,76 C70,86 84,86 90,80 Z M90,76 C104,62 118,66 120,72 C110,82 96,82 90,76 Z" fill="${rgb(GREEN)}" stroke="${rgb(INK)}" stroke-width="3"/>`,
  seq_plant3: () => `${pot()}<path d="M90,104 V40" stroke="${rgb(GREEN)}" stroke-width="6" stroke-linecap="round"/>
    <path d="M90,86 C70,70 52,76 50,84 C64,96 82,94 90,86 Z M90,74 C110,58 128,64 130,72 C116,84 98,82 90,74 Z" fill="${rgb(GREEN)}" stroke="${rgb(INK)}" stroke-width="3"/>
    ${[0, 72, 144, 216, 288].map((a) => `<ellipse cx="90" cy="22" rx="10" ry="16" transform="rotate(${a} 90 38)" fill="rgb(233,30,99)" stroke="${rgb(INK)}" stroke-width="3"/>`).join('')}
    <circle cx="90" cy="38" r="9" fill="rgb(255,214,40)" stroke="${rgb(INK)}" stroke-width="3"/>`,
  seq_egg1: () => egg(false),
  seq_egg2: () => egg(true),
  seq_egg3: chick,
  seq_candle1: () => candle(110, true),
  seq_candle2: () => candle(60, true),
  seq_candle3: () => candle(18, false),
  seq_snowman1: () => `${snow()}${snowball(90, 118, 40)}`,
  seq_snowman2: () => `${snow()}${snowball(90, 118, 40)}${snowball(90, 58, 28)}`,
  seq_snowman3: () => `${snow()}${snowball(90, 118, 40)}${snowball(90, 58, 28)}
    <rect x="68" y="14" width="44" height="24" fill="${rgb(INK)}"/><rect x="58" y="34" width="64" height="8" rx="3" fill="${rgb(INK)}"/>
    <circle cx="80" cy="54" r="4" fill="${rgb(INK)}"/><circle cx="100" cy="54" r="4" fill="${rgb(INK)}"/>
    <path d="M90,62 L112,68 L90,70 Z" fill="rgb(245,140,30)"/>
    <circle cx="90" cy="104" r="4" fill="${rgb(INK)}"/><circle cx="90" cy="122" r="4" fill="${rgb(INK)}"/>`,
  seq_glass1: () => glass(0),
  seq_glass2: () => glass(66),
  seq_glass3: () => glass(126),
  seq_apple1: () => `${appleBody}${appleTop}`,
  seq_apple2: () => `${appleBody}${appleTop}${bite}`,
  seq_apple3: core,
  seq_ice1: () => cube(84),
  seq_ice2: () => `${puddle(50)}${cube(50)}`,
  seq_ice3: () => puddle(72),
  seq_house1: () => bricks(2),
  seq_house2: () => bricks(6),
  seq_house3: () => `${bricks(6)}<path d="M14,56 L90,12 L166,56 Z" fill="rgb(160,60,50)" stroke="${rgb(INK)}" stroke-width="4" stroke-linejoin="round"/>
    <rect x="78" y="104" width="26" height="46" fill="rgb(121,85,72)" stroke="${rgb(INK)}" stroke-width="3"/>
    <rect x="40" y="80" width="26" height="22" fill="${rgb(SKY)}" stroke="${rgb(INK)}" stroke-width="3"/>
    <rect x="116" y="80" width="26" height="22" fill="${rgb(SKY)}" stroke="${rgb(INK)}" stroke-width="3"/>`,
};

// Picture sequences (levels 1 and 2): title key, texts, the three pictures.
const PICTURE_SEQUENCES = [
  ['plant', 'A plant grows', 'Crece una planta'],
  ['egg', 'A chick hatches', 'Nace un pollito'],
  ['candle', 'A candle burns down', 'Una vela se consume'],
  ['snowman', 'Building a snowman', 'Hacer un muñeco de nieve'],
  ['glass', 'Filling a glass of water', 'Llenar un vaso de agua'],
  ['apple', 'Eating an apple', 'Comerse una manzana'],
  ['ice', 'An ice cube melts', 'Se derrite un cubito de hielo'],
  ['house', 'Building a house', 'Construir una casa'],
];

// Sentence sequences: ten steps in their one right order, then three steps
// that plainly belong to something else. Shorter levels keep evenly spread
// steps (always the first and the last), so every level's order is as clear.
const ROUTINES = [
  ['tea', ['Making a cup of tea', 'Preparar una taza de té'], [
    ['Fill the kettle with water', 'Llene el hervidor de agua'],
    ['Switch the kettle on', 'Encienda el hervidor'],
    ['Wait for the water to boil', 'Espere a que hierva el agua'],
    ['Pour the water onto the tea bag', 'Vierta el agua sobre la bolsita'],
    ['Let the tea brew for a while', 'Deje reposar el té un rato'],
    ['Take the tea bag out', 'Saque la bolsita de té'],
    ['Pour in a little milk', 'Añada un poco de leche'],
    ['Stir the tea with a spoon', 'Remueva el té con una cuchara'],
    ['Wait for it to cool a little', 'Espere a que se enfríe un poco'],
    ['Drink the tea', 'Bébase el té'],
  ], [['Peel the potatoes', 'Pele las patatas'], ['Hang out the washing', 'Tienda la ropa'], ['Sweep the front steps', 'Barra la entrada']]],
  ['shower', ['Having a shower', 'Darse una ducha'], [
    ['Take off your clothes', 'Quítese la ropa'],
    ['Get into the shower', 'Entre en la ducha'],
    ['Wet your hair under the water', 'Mójese el pelo bajo el agua'],
    ['Rub in the shampoo', 'Frótese el pelo con champú'],
    ['Rinse the shampoo out', 'Aclárese el champú'],
    ['Turn off the water', 'Cierre el grifo'],
    ['Get out of the shower', 'Salga de la ducha'],
    ['Wrap yourself in a towel', 'Envuélvase en una toalla'],
    ['Dry your hair with the hairdryer', 'Séquese el pelo con el secador'],
    ['Comb your dry hair', 'Péinese el pelo ya seco'],
  ], [['Fry an egg', 'Fría un huevo'], ['Water the plants', 'Riegue las plantas'], ['Post a parcel', 'Envíe un paquete']]],
  ['letter', ['Sending a letter', 'Enviar una carta'], [
    ['Take a sheet of paper', 'Coja una hoja de papel'],
    ['Write the letter', 'Escriba la carta'],
    ['Sign it at the bottom', 'Fírmela al final'],
    ['Fold the letter', 'Doble la carta'],
    ['Put it in an envelope', 'Métala en un sobre'],
    ['Seal the envelope', 'Cierre el sobre'],
    ['Walk to the postbox', 'Vaya hasta el buzón'],
    ['Drop the letter in the postbox', 'Eche la carta al buzón'],
    ['The postman delivers it', 'El cartero la entrega'],
    ['Your friend reads the letter', 'Su amigo lee la carta'],
  ], [['Boil some pasta', 'Cueza la pasta'], ['Brush your teeth', 'Lávese los dientes'], ['Make the bed', 'Haga la cama']]],
  ['cake', ['Baking a sponge cake', 'Hacer un bizcocho'], [
    ['Crack the eggs into a bowl', 'Casque los huevos en un bol'],
    ['Add the sugar and the flour', 'Añada el azúcar y la harina'],
    ['Mix it all together well', 'Mézclelo todo bien'],
    ['Pour the mixture into a tin', 'Vierta la masa en un molde'],
    ['Put the tin in the hot oven', 'Meta el molde en el horno'],
    ['Wait while it bakes', 'Espere mientras se hace'],
    ['Take the cake out of the oven', 'Saque el bizcocho del horno'],
    ['Let it cool down', 'Déjelo enfriar'],
    ['Cut it into slices', 'Córtelo en porciones'],
    ['Serve a slice on a plate', 'Sirva una porción en un plato'],
  ], [['Wash the car', 'Lave el coche'], ['Feed the cat', 'Dé de comer al gato'], ['Read the newspaper', 'Lea el periódico']]],
  ['tomato', ['Growing tomatoes', 'Cultivar tomates'], [
    ['Fill a pot with soil', 'Llene una maceta de tierra'],
    ['Sow the seeds', 'Siembre las semillas'],
    ['Water the soil', 'Riegue la tierra'],
    ['A small shoot comes up', 'Sale un pequeño brote'],
    ['The plant grows taller', 'La planta crece más alta'],
    ['Yellow flowers appear', 'Aparecen flores amarillas'],
    ['Small green tomatoes grow', 'Crecen tomates verdes pequeños'],
    ['The tomatoes turn red', 'Los tomates se ponen rojos'],
    ['Pick the ripe tomatoes', 'Recoja los tomates maduros'],
    ['Make a tomato salad', 'Prepare una ensalada de tomate'],
  ], [['Paint the fence', 'Pinte la valla'], ['Put on your pyjamas', 'Póngase el pijama'], ['Phone the bank', 'Llame al banco']]],
  ['car', ['Going to the shops by car', 'Ir de compras en coche'], [
    ['Pick up the car keys', 'Coja las llaves del coche'],
    ['Open the car door', 'Abra la puerta del coche'],
    ['Sit in the driver\'s seat', 'Siéntese al volante'],
    ['Fasten your seat belt', 'Abróchese el cinturón'],
    ['Start the engine', 'Arranque el motor'],
    ['Drive to the shops', 'Conduzca hasta las tiendas'],
    ['Park the car', 'Aparque el coche'],
    ['Switch off the engine', 'Apague el motor'],
    ['Get out of the car', 'Salga del coche'],
    ['Lock the car and go in', 'Cierre el coche y entre'],
  ], [['Water the roses', 'Riegue los rosales'], ['Knit a scarf', 'Teja una bufanda'], ['Bake some bread', 'Hornee pan']]],
  ['laundry', ['Washing the clothes', 'Lavar la ropa'], [
    ['Gather the dirty clothes', 'Recoja la ropa sucia'],
    ['Put them in the washing machine', 'Métala en la lavadora'],
    ['Close the machine door', 'Cierre la puerta de la lavadora'],
    ['Start the machine', 'Ponga en marcha la lavadora'],
    ['Wait until it finishes', 'Espere a que termine'],
    ['Take out the wet clothes', 'Saque la ropa mojada'],
    ['Hang them out to dry', 'Tiéndala para que se seque'],
    ['Bring in the dry clothes', 'Recoja la ropa ya seca'],
    ['Iron the shirts', 'Planche las camisas'],
    ['Put the clothes away', 'Guarde la ropa en el armario'],
  ], [['Fry some onions', 'Fría unas cebollas'], ['Buy a train ticket', 'Compre un billete de tren'], ['Cut your nails', 'Córtese las uñas']]],
  ['party', ['A birthday party', 'Una fiesta de cumpleaños'], [
    ['Write the invitations', 'Escriba las invitaciones'],
    ['Send them to your friends', 'Envíelas a sus amigos'],
    ['The guests arrive', 'Llegan los invitados'],
    ['Light the candles on the cake', 'Encienda las velas de la tarta'],
    ['Everyone sings Happy Birthday', 'Todos cantan cumpleaños feliz'],
    ['Blow out the candles', 'Sople las velas'],
    ['Cut the cake', 'Corte la tarta'],
    ['Eat a slice of cake', 'Coma un trozo de tarta'],
    ['Say goodbye to the guests', 'Despídase de los invitados'],
    ['Tidy up after the party', 'Recoja todo tras la fiesta'],
  ], [['Mow the lawn', 'Corte el césped'], ['Go to the dentist', 'Vaya al dentista'], ['Clean the windows', 'Limpie las ventanas']]],
];

// Strings per sequence and level key: steps, then distractors.
const LEVEL_KEYS = { 4: [4, 0], 5: [5, 0], 6: [6, 0], 7: [7, 1], 8: [8, 1], 9: [9, 2], 10: [10, 3] };
const MIN_SEQUENCES = 8, MAX_SEQUENCES = 25, MAX_STRINGS = 39, MAX_SENTENCE = 39;
const NEEDED = { 3: 3, 4: 4, 5: 5, 6: 6, 7: 8, 8: 9, 9: 11, 10: 13 };

const key = (id, part) => `ExecFuncs1_${id}_${part}`;
const titleKey = (id) => `ExecFuncs1_${id}`;

// Evenly spread steps of ten: the first and the last always kept.
const spread = (count) => Array.from({ length: count }, (_, k) => Math.round((k * 9) / (count - 1)));

function catalogue() {
  const doc = { 3: {} };
  for (const [id] of PICTURE_SEQUENCES) doc[3][titleKey(`pic_${id}`)] = [1, 2, 3].map((k) => `seq_${id}${k}`);
  for (const [level, [steps, distractors]] of Object.entries(LEVEL_KEYS)) {
    doc[level] = {};
    for (const [id] of ROUTINES) {
      const chosen = spread(steps).map((k) => key(id, k + 1));
      const foreign = Array.from({ length: distractors }, (_, k) => key(id, `x${k + 1}`));
      doc[level][titleKey(id)] = [...chosen, ...foreign];
    }
  }
  return doc;
}

const texts = { en: {}, es: {} };
const say = (k, en, es) => {
  texts.en[k] = en;
  texts.es[k] = es;
};
say('ExecFuncs1_Description',
  'Touch the steps in the order in which they happen, and leave the steps that do not belong. It ends when every step is in place or the time is up; the red Continue button at the bottom right ends it sooner. Continue here goes back to the exercise.',
  'Toque los pasos en el orden en que ocurren y deje los que no pertenecen. Termina cuando todos los pasos están en su sitio o se acaba el tiempo; el botón rojo Continuar de abajo a la derecha lo termina antes. Continuar aquí vuelve al ejercicio.');
say('ExecFuncs1_Instruction1', 'Touch the steps in their order', 'Toque los pasos en su orden');
say('ExecFuncs1_audio1',
  'Touch the steps in the order in which they happen. Some steps may not belong to the sequence.',
  'Toque los pasos en el orden en que ocurren. Puede haber pasos que no pertenecen a la secuencia.');
for (const [id, en, es] of PICTURE_SEQUENCES) say(titleKey(`pic_${id}`), en, es);
for (const [id, [en, es], steps, foreign] of ROUTINES) {
  say(titleKey(id), en, es);
  steps.forEach(([s, e], k) => say(key(id, k + 1), s, e));
  foreign.forEach(([s, e], k) => say(key(id, `x${k + 1}`), s, e));
}

// The rules the exercise reads the file by, held against the module's own
// texts and the folder's frames.
function checkCatalogue(text, { frames }) {
  let doc;
  try {
    doc = JSON.parse(text);
  } catch (e) {
    return [`not JSON (${e.message})`];
  }
  const faults = [];
  for (const level of Object.keys(NEEDED)) {
    const sequences = doc[level];
    if (!sequences || typeof sequences !== 'object' || Array.isArray(sequences)) {
      faults.push(`level key "${level}": missing or not an object of sequences`);
      continue;
    }
    const entries = Object.entries(sequences);
    if (entries.length < MIN_SEQUENCES || entries.length > MAX_SEQUENCES) {
      faults.push(`level key "${level}": ${entries.length} sequences; ${MIN_SEQUENCES} to ${MAX_SEQUENCES} wanted`);
    }
    for (const [title, list] of entries) {
      const at = `"${level}" / ${title}`;
      for (const lang of ['en', 'es']) if (!texts[lang][title]) faults.push(`${at}: no ${lang} text for the title`);
      if (!Array.isArray(list) || list.some((s) => typeof s !== 'string')) {
        faults.push(`${at}: not a list of strings`);
        continue;
      }
      const n = NEEDED[level];
      if (level <= 6 ? list.length !== n : list.length < n) faults.push(`${at}: ${list.length} strings; the level reads ${n}`);
      if (list.length > MAX_STRINGS) faults.push(`${at}: ${list.length} strings; at most ${MAX_STRINGS}`);
      if (new Set(list).size !== list.length) faults.push(`${at}: a string twice`);
      for (const s of list) {
        if (level === '3') {
          const f = frames.get(`${s}.png`);
          if (!f) faults.push(`${at}: ${s}.png is a frame of no atlas`);
          else if (!String(f.atlas).startsWith('secuencias')) faults.push(`${at}: ${s}.png is not in secuencias.plist`);
          continue;
        }
        for (const lang of ['en', 'es']) {
          const t = texts[lang][s];
          if (!t) faults.push(`${at}: no ${lang} text for ${s}`);
          else if ([...t].length > MAX_SENTENCE) faults.push(`${at}: ${s} (${lang}) is ${[...t].length} characters; under 40 wanted`);
        }
      }
    }
  }
  return faults;
}

export default {
  texts,
  atlases: [{
    name: 'secuencias',
    frames: Object.entries(PICTURES).map(([name, svg]) => frame(`${name}.png`, P, P, svg)),
  }],
  data: { 'secuencias.json': { write: () => `${JSON.stringify(catalogue(), null, 1)}\n`, check: checkCatalogue } },
};
