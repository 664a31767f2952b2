// Phrase building: the phrases, their texts, and "phrasses.json", which lists
// the phrase keys by their number of words. Each phrase key is a host text of
// exactly that many words.

// [key, English, Spanish]; the key's number of words is the one after "phrase".
const PHRASES = [
  ["Reading1_phrase4_1", "The cat drinks milk", "El gato bebe leche"],
  ["Reading1_phrase4_2", "My sister reads books", "Mi hermana lee libros"],
  ["Reading1_phrase4_3", "The sun is shining", "Hoy hace mucho sol"],
  ["Reading1_phrase4_4", "I like green apples", "Me gustan las manzanas"],
  ["Reading1_phrase4_5", "The baby is sleeping", "El bebé está dormido"],
  ["Reading1_phrase4_6", "Dad washes the car", "Papá lava el coche"],
  ["Reading1_phrase4_7", "The bus is late", "El autobús llega tarde"],
  ["Reading1_phrase4_8", "She plays the piano", "Ella toca el piano"],
  ["Reading1_phrase5_1", "The dog runs very fast", "El perro corre muy rápido"],
  ["Reading1_phrase5_2", "We have lunch at two", "Comemos todos a las dos"],
  ["Reading1_phrase5_3", "My mother makes good soup", "Mi madre hace buena sopa"],
  ["Reading1_phrase5_4", "The shop opens very early", "La tienda abre muy pronto"],
  ["Reading1_phrase5_5", "Please close the front door", "Cierra la puerta por favor"],
  ["Reading1_phrase5_6", "The garden needs more water", "El jardín necesita más agua"],
  ["Reading1_phrase5_7", "I drink coffee every morning", "Bebo café todas las mañanas"],
  ["Reading1_phrase6_1", "The children play in the garden", "Los niños juegan en el jardín"],
  ["Reading1_phrase6_2", "I buy fresh fruit every week", "Compro fruta fresca todas las semanas"],
  ["Reading1_phrase6_3", "My uncle walks with his dog", "Mi tío pasea con su perro"],
  ["Reading1_phrase6_4", "We watch the news at night", "Vemos las noticias por la noche"],
  ["Reading1_phrase6_5", "The train leaves from platform two", "El tren sale del andén dos"],
  ["Reading1_phrase6_6", "Her keys are in the drawer", "Sus llaves están en el cajón"],
  ["Reading1_phrase6_7", "The doctor listens to my heart", "El médico me escucha el corazón"],
  ["Reading1_phrase7_1", "My brother cooks pasta every Sunday night", "Mi hermano cocina pasta todos los domingos"],
  ["Reading1_phrase7_2", "We go to the beach in summer", "Vamos a la playa en el verano"],
  ["Reading1_phrase7_3", "The cat sleeps on the warm sofa", "El gato duerme en el sofá caliente"],
  ["Reading1_phrase7_4", "I write a letter to my friend", "Le escribo una carta a mi amigo"],
  ["Reading1_phrase7_5", "Please turn off the kitchen light now", "Apaga ahora la luz de la cocina"],
  ["Reading1_phrase7_6", "The postman brings the letters every morning", "El cartero trae las cartas cada mañana"],
  ["Reading1_phrase7_7", "My friend has a very big garden", "Mi amigo tiene un jardín muy grande"],
  ["Reading1_phrase9_1", "On Saturday we go to the market with Grandma", "Todos los sábados vamos al mercado con la abuela"],
  ["Reading1_phrase9_2", "I always have a cup of tea after lunch", "Siempre tomo una taza de té después de comer"],
  ["Reading1_phrase9_3", "The children always wash their hands before they eat", "Los niños se lavan las manos antes de comer"],
  ["Reading1_phrase9_4", "We must buy bread and milk at the shop", "Tenemos que comprar pan y leche en la tienda"],
  ["Reading1_phrase9_5", "My daughter calls me on the phone every night", "Mi hija me llama por teléfono todas las noches"],
  ["Reading1_phrase9_6", "The red bus stops in front of the school", "El autobús rojo para justo delante de la escuela"],
  ["Reading1_phrase12_1", "Every morning I open the window and look at the blue sky", "Cada mañana abro la ventana y miro un rato el cielo azul"],
  ["Reading1_phrase12_2", "On Sundays the whole family has lunch together in the big kitchen", "Los domingos toda la familia come junta en la cocina de casa"],
  ["Reading1_phrase12_3", "When it is cold I wear a warm coat and a hat", "Cuando hace mucho frío me pongo un abrigo caliente y un gorro"],
  ["Reading1_phrase12_4", "After dinner we sit on the sofa and watch a good film", "Después de cenar nos sentamos en el sofá y vemos una película"],
  ["Reading1_phrase12_5", "The little boy gives some bread to the ducks in the park", "El niño da un poco de pan a los patos del parque"],
  ["Reading1_phrase12_6", "I put the flowers in a glass of water on the table", "Pongo las flores en un vaso con agua encima de la mesa"],
];

// The lengths the levels ask for and the cells of the smallest grid each is
// shown on (columns × rows of its levels).
const CELLS = { 4: 4, 5: 6, 6: 6, 7: 8, 9: 12, 12: 16 };
// The exercise holds at most this many phrases under one length.
const MOST_PHRASES = 20;
// A word fits a cell of a four-column grid at this many letters.
const MOST_LETTERS = 8;

const lengthOf = (key) => Number(/^Reading1_phrase(\d+)_\d+$/.exec(key)[1]);

function phrasses() {
  const doc = Object.fromEntries(Object.keys(CELLS).map((n) => [n, PHRASES.filter(([key]) => lengthOf(key) === Number(n)).map(([key]) => key)]));
  return `${JSON.stringify(doc, null, 2)}\n`;
}

const texts = { en: {}, es: {} };

// Holds the written file to the phrases' texts in both languages.
function checkPhrasses(text) {
  let doc;
  try {
    doc = JSON.parse(text);
  } catch (e) {
    return [`does not parse (${e.message})`];
  }
  if (!doc || typeof doc !== 'object' || Array.isArray(doc)) return ['the root is not a JSON object'];
  const faults = [];
  for (const n of Object.keys(CELLS)) {
    const keys = doc[n];
    if (!Array.isArray(keys) || keys.length === 0) {
      faults.push(`${n}: no list of phrase keys`);
      continue;
    }
    if (keys.length > MOST_PHRASES) faults.push(`${n}: ${keys.length} phrases; the exercise holds ${MOST_PHRASES}`);
    for (const key of keys) {
      for (const lang of ['en', 'es']) {
        const phrase = texts[lang][key];
        const at = `${n}: ${key} (${lang})`;
        if (typeof phrase !== 'string') {
          faults.push(`${at}: no text`);
          continue;
        }
        const words = phrase.split(' ');
        if (words.length !== Number(n)) faults.push(`${at}: "${phrase}" has ${words.length} words, not ${n}`);
        if (words.length > CELLS[n]) faults.push(`${at}: more words than the ${CELLS[n]} cells of its grid`);
        for (const word of words) {
          if (!/^\p{L}+$/u.test(word)) faults.push(`${at}: "${word}" is not one word of letters between single blanks`);
          else if ([...word].length > MOST_LETTERS) faults.push(`${at}: "${word}" has more than ${MOST_LETTERS} letters, too wide for a cell`);
        }
      }
    }
  }
  for (const n of Object.keys(doc)) if (!(n in CELLS)) faults.push(`${n}: no level asks for phrases of ${n} words`);
  return faults;
}

Object.assign(texts.en, {
  Reading1_Description: 'The words of a phrase are shown mixed up in boxes. Touch them in the order in which the phrase is read, from the first word to the last: each right word moves up to the phrase. It ends when you have chosen a word for the last place, when the time is up, or when you press the red Continue button at the bottom right. The white Continue button below goes back to the exercise.',
  Reading1_Instruction1: 'Touch the words in the order of the phrase',
  Reading1_audio1: 'Touch the words one by one to build the phrase, from the first word to the last.',
});
Object.assign(texts.es, {
  Reading1_Description: 'Las palabras de una frase aparecen desordenadas en casillas. Tóquelas en el orden en que se lee la frase, de la primera palabra a la última: cada palabra acertada sube a la frase. Termina cuando haya elegido una palabra para el último lugar, cuando se acabe el tiempo o cuando pulse el botón rojo Continuar, abajo a la derecha. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
  Reading1_Instruction1: 'Toque las palabras en el orden de la frase',
  Reading1_audio1: 'Toque las palabras una a una para formar la frase, de la primera a la última.',
});
for (const [key, en, es] of PHRASES) {
  texts.en[key] = en;
  texts.es[key] = es;
}

export default {
  texts,
  data: { 'phrasses.json': { write: phrasses, check: checkPhrasses } },
};
