// Find the repeated cards (Reasoning4 letters, Reasoning7 pictures, Reasoning8
// numbers, Reasoning9 words): the cards are the shared "box.png" of
// libraryAuxiliar and the object pictures; the picture cards' hit and fail
// borders are drawn here, framing a 160 px picture.
import { frame, rgb } from '../art/common.mjs';

const PICTURE = 160;
const BORDER = 5;
const SIDE = PICTURE + 2 * BORDER;
function border(colour) {
  const half = BORDER / 2;
  return `<rect x="${half}" y="${half}" width="${SIDE - BORDER}" height="${SIDE - BORDER}" rx="12"
    fill="none" stroke="${rgb(colour)}" stroke-width="${BORDER}"/>`;
}

const CONTINUE_EN = 'A wrong card uses up one of the chances counted on the right. A board ends when you have found every repeated card, when the chances run out, when its time is up, or when you press the red Continue button at the bottom right, which gives the board up and shows the cards you missed. The exercise ends after the last board. The Continue button of this panel returns to the exercise.';
const CONTINUE_ES = 'Una tarjeta equivocada gasta una de las oportunidades que se cuentan a la derecha. Un tablero termina cuando ha encontrado todas las tarjetas repetidas, cuando se acaban las oportunidades, cuando se acaba su tiempo o cuando pulsa el botón rojo Continuar, abajo a la derecha, que abandona el tablero y muestra las tarjetas que faltaban. El ejercicio termina después del último tablero. El botón Continuar de este panel vuelve al ejercicio.';

const en = (things, thing) => ({
  description: `Some ${things} on the board are shown more than once. Touch every card whose ${thing} is repeated (or move the blue frame with the arrows and press Enter). ${CONTINUE_EN}`,
  instruction: `Touch every ${thing} that is shown more than once`,
  audio: `Some ${things} are shown more than once. Touch every card with a repeated ${thing}.`,
});
// Spanish: the item, whether it is feminine, its plural.
const es = (thing, feminine, things) => {
  const some = feminine ? 'Algunas' : 'Algunos';
  const a = feminine ? 'una' : 'un';
  const repeated = feminine ? 'repetida' : 'repetido';
  return {
    description: `${some} ${things} del tablero aparecen más de una vez. Toque cada tarjeta cuy${feminine ? 'a' : 'o'} ${thing} esté ${repeated} (o mueva el marco azul con las flechas y pulse Intro). ${CONTINUE_ES}`,
    instruction: `Toque cada ${thing} que aparezca más de una vez`,
    audio: `${some} ${things} aparecen más de una vez. Toque cada tarjeta con ${a} ${thing} ${repeated}.`,
  };
};

const MEMBERS = {
  Reasoning4: [en('letters', 'letter'), es('letra', true, 'letras')],
  Reasoning7: [en('pictures', 'picture'), es('dibujo', false, 'dibujos')],
  Reasoning8: [en('numbers', 'number'), es('número', false, 'números')],
  Reasoning9: [en('words', 'word'), es('palabra', true, 'palabras')],
};

const textsOf = (language) => Object.fromEntries(Object.entries(MEMBERS).flatMap(([prefix, members]) => {
  const t = members[language === 'en' ? 0 : 1];
  return [[`${prefix}_Description`, t.description], [`${prefix}_Instruction1`, t.instruction], [`${prefix}_audio1`, t.audio]];
}));

export default {
  texts: { en: textsOf('en'), es: textsOf('es') },
  frames: {
    libraryAuxiliar: [
      frame('imageBorderGreen.png', SIDE, SIDE, () => border([70, 123, 64])),
      frame('imageBorderRed.png', SIDE, SIDE, () => border([174, 48, 71])),
    ],
  },
};
