// Spatial N-back (memory exercise 10): the three tutorial pictures of the
// tutorial atlas and the texts. The audio texts are sentences the host
// speaks; the first voice is followed by the level's second one.
import { frame, rgb } from '../art/common.mjs';

const INK = [63, 63, 63];
const SQUARE = [103, 175, 233];
const MATCH = [76, 175, 80];
const ARROW = [33, 150, 243];

// One picture per N, shown 2.7 times its size under the title bar: N + 1
// small grids in a row, the square in the same cell in the first and the
// last, an arc between them with N on it, and a touch on the last square.
const W = 600, H = 240, G = 130, TOP = 84;

function miniGrid(x, lit, match) {
  const c = G / 3;
  const lines = [1, 2].map((k) => `
    <line x1="${x + k * c}" y1="${TOP + 6}" x2="${x + k * c}" y2="${TOP + G - 6}"/>
    <line x1="${x + 6}" y1="${TOP + k * c}" x2="${x + G - 6}" y2="${TOP + k * c}"/>`).join('');
  const [col, row] = lit;
  const sx = x + col * c + 6, sy = TOP + row * c + 6;
  const ring = match
    ? `<rect x="${sx - 4}" y="${sy - 4}" width="${c - 4}" height="${c - 4}" rx="8" fill="none" stroke="${rgb(MATCH)}" stroke-width="5"/>`
    : '';
  return `
    <rect x="${x}" y="${TOP}" width="${G}" height="${G}" rx="10" fill="#fff" stroke="${rgb(INK)}" stroke-width="4"/>
    <g stroke="${rgb(INK)}" stroke-width="3" stroke-linecap="round">${lines}</g>
    <rect x="${sx}" y="${sy}" width="${c - 12}" height="${c - 12}" rx="6" fill="${rgb(SQUARE)}"/>
    ${ring}`;
}

// Where the square stands in the grids between the first and the last.
const BETWEEN = [[0, 1], [1, 2], [0, 0]];
const SAME = [2, 0];

function tutorial(n) {
  const count = n + 1;
  const gap = Math.min(60, (W - count * G) / (count + 1));
  const left = (W - count * G - (count - 1) * gap) / 2;
  const xs = Array.from({ length: count }, (_, i) => left + i * (G + gap));
  const grids = xs.map((x, i) => {
    const first = i === 0, last = i === count - 1;
    return miniGrid(x, first || last ? SAME : BETWEEN[(i - 1) % BETWEEN.length], first || last);
  }).join('');
  // The arc joins the two lit cells' columns, over the grids.
  const c = G / 3;
  const x1 = xs[0] + SAME[0] * c + c / 2, x2 = xs[count - 1] + SAME[0] * c + c / 2;
  const mid = (x1 + x2) / 2;
  const tip = TOP - 8;
  const arc = `
    <path d="M${x1},${tip} C${x1},8 ${x2},8 ${x2},${tip - 8}" fill="none" stroke="${rgb(ARROW)}" stroke-width="5" stroke-linecap="round"/>
    <path d="M${x2 - 11},${tip - 20} L${x2},${tip} L${x2 + 11},${tip - 20}" fill="none" stroke="${rgb(ARROW)}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
    <circle cx="${mid}" cy="24" r="19" fill="${rgb(ARROW)}"/>
    <text x="${mid}" y="33" text-anchor="middle" font-family="Aileron" font-weight="700" font-size="26" fill="#fff">${n}</text>`;
  // A touch on the last square: rings round its cell.
  const tx = x2, ty = TOP + SAME[1] * c + c / 2;
  const touch = `
    <circle cx="${tx}" cy="${ty}" r="30" fill="none" stroke="${rgb(MATCH)}" stroke-width="4" stroke-opacity="0.55"/>
    <circle cx="${tx}" cy="${ty}" r="9" fill="${rgb(MATCH)}"/>`;
  return `${grids}${arc}${touch}`;
}

export default {
  frames: {
    libraryTutorial: [1, 2, 3].map((n) => frame(`Tutorial_NBack_${n}.png`, W, H, () => tutorial(n))),
  },
  texts: {
    en: {
      Memory10_Description: 'A blue square appears in one cell of the grid after another. Touch the screen, or press Enter, whenever it stands in the same cell as the square one, two or three before it (the title says which). Each square counts once, while it shows. The exercise ends after the last square; the red Continue button at the bottom right ends it early. The white Continue button below goes back to the exercise.',
      Memory10_Instruction1: 'Touch the screen when the square is in the same cell as',
      Memory10_Instruction2a: 'the square just before it',
      Memory10_Instruction2b: 'the square two before it',
      Memory10_Instruction2c: 'the square three before it',
      Memory10_audio1: 'A blue square will appear in the grid, in one cell after another.',
      Memory10_audio2a: 'Touch the screen whenever it is in the same cell as the square just before it.',
      Memory10_audio2b: 'Touch the screen whenever it is in the same cell as the square two before it.',
      Memory10_audio2c: 'Touch the screen whenever it is in the same cell as the square three before it.',
    },
    es: {
      Memory10_Description: 'Un cuadrado azul aparece en una casilla de la cuadrícula tras otra. Toque la pantalla, o pulse Intro, cada vez que esté en la misma casilla que el cuadrado de una, dos o tres veces antes (el título dice cuál). Cada cuadrado cuenta una vez, mientras se ve. El ejercicio termina tras el último cuadrado; el botón rojo Continuar, abajo a la derecha, lo termina antes. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory10_Instruction1: 'Toque la pantalla cuando el cuadrado esté en la misma casilla que',
      Memory10_Instruction2a: 'el cuadrado anterior',
      Memory10_Instruction2b: 'el cuadrado de dos veces antes',
      Memory10_Instruction2c: 'el cuadrado de tres veces antes',
      Memory10_audio1: 'Un cuadrado azul aparecerá en la cuadrícula, en una casilla tras otra.',
      Memory10_audio2a: 'Toque la pantalla cada vez que esté en la misma casilla que el cuadrado anterior.',
      Memory10_audio2b: 'Toque la pantalla cada vez que esté en la misma casilla que el cuadrado de dos veces antes.',
      Memory10_audio2c: 'Toque la pantalla cada vez que esté en la misma casilla que el cuadrado de tres veces antes.',
    },
  },
};
