// Card pairs (MemoryLT1): its texts and the two sides of a card. The faces
// (flags and portraits, 160 px) lie on the white front plate, which is the
// card's size, so the back drawn beneath never shows round a face. 180 × 190
// at scale 0.85 lets the 6 × 5 grid of level 10 clear the title bar and the
// bottom edge of a 16:9 screen.
import { frame, rgb } from '../art/common.mjs';

const CARD_W = 180, CARD_H = 190;
const BACK = [30, 96, 178];
const BACK_DARK = [20, 66, 128];
const BACK_LIGHT = [92, 156, 230];
const EDGE = [180, 188, 193];

// A blue back with a lattice of diamonds inside a white border.
function cardBack() {
  const inset = 12;
  const w = CARD_W - 2 * inset, h = CARD_H - 2 * inset;
  const step = 24;
  const lattice = [];
  for (let x = -h; x < w + h; x += step) {
    lattice.push(`<line x1="${x}" y1="0" x2="${x + h}" y2="${h}"/>`, `<line x1="${x + h}" y1="0" x2="${x}" y2="${h}"/>`);
  }
  return `
    <defs><clipPath id="inner"><rect x="0" y="0" width="${w}" height="${h}" rx="9"/></clipPath></defs>
    <rect x="1.5" y="1.5" width="${CARD_W - 3}" height="${CARD_H - 3}" rx="16" fill="#fff" stroke="${rgb(EDGE)}" stroke-width="3"/>
    <g transform="translate(${inset} ${inset})">
      <rect x="0" y="0" width="${w}" height="${h}" rx="9" fill="${rgb(BACK)}"/>
      <g clip-path="url(#inner)" stroke="${rgb(BACK_LIGHT)}" stroke-width="3" stroke-opacity="0.55">${lattice.join('')}</g>
      <rect x="${w / 2 - 30}" y="${h / 2 - 30}" width="60" height="60" rx="8" transform="rotate(45 ${w / 2} ${h / 2})"
            fill="${rgb(BACK_DARK)}" stroke="#fff" stroke-width="4"/>
      <circle cx="${w / 2}" cy="${h / 2}" r="10" fill="#fff"/>
    </g>`;
}

// The face side: plain white, the same outline as the back.
function cardFront() {
  return `<rect x="1.5" y="1.5" width="${CARD_W - 3}" height="${CARD_H - 3}" rx="16" fill="#fff" stroke="${rgb(EDGE)}" stroke-width="3"/>`;
}

export default {
  texts: {
    en: {
      MemoryLP1_Description: 'Pairs of cards lie face down. Touch two cards to turn them over (or use the arrows and Enter). If their pictures are the same they stay face up; if not they turn back, so remember where each picture is. The green bar on the left fills with the pairs found and the red bar on the right with the mistakes: a wrong pair counts once you had seen one of its cards before. It ends when every pair is found, when the time is up, or when you press the red Continue button at the bottom right. The white Continue button below goes back to the exercise.',
      MemoryLP1_Instruction1: 'Find the pairs of cards that are the same',
      MemoryLP1_Tutorial_Text0: 'Turn over two cards. If they show the same picture, you have found a pair.',
      MemoryLP1_audio1: 'Touch two cards to turn them over. If they show the same picture, they stay face up. If not, they turn back. Remember where each picture is, and find all the pairs.',
      Tutorial_Text1: 'Look how it is done',
    },
    es: {
      MemoryLP1_Description: 'Hay parejas de cartas boca abajo. Toque dos cartas para darles la vuelta (o use las flechas e Intro). Si tienen el mismo dibujo se quedan boca arriba; si no, vuelven a ponerse boca abajo, así que recuerde dónde está cada dibujo. La barra verde de la izquierda se llena con las parejas encontradas y la roja de la derecha con los errores: una pareja equivocada cuenta si ya había visto antes una de sus cartas. Termina cuando encuentre todas las parejas, cuando se acabe el tiempo o cuando pulse el botón rojo Continuar, abajo a la derecha. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      MemoryLP1_Instruction1: 'Encuentre las parejas de cartas iguales',
      MemoryLP1_Tutorial_Text0: 'Dé la vuelta a dos cartas. Si tienen el mismo dibujo, ha encontrado una pareja.',
      MemoryLP1_audio1: 'Toque dos cartas para darles la vuelta. Si tienen el mismo dibujo, se quedan boca arriba. Si no, vuelven a ponerse boca abajo. Recuerde dónde está cada dibujo y encuentre todas las parejas.',
      Tutorial_Text1: 'Mire cómo se hace',
    },
  },
  frames: {
    libraryAuxiliar: [
      frame('card-back.png', CARD_W, CARD_H, cardBack),
      frame('card-front.png', CARD_W, CARD_H, cardFront),
    ],
  },
};
