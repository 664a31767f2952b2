// Add up the coins (exercise 4 of calculation): the eight coins, drawn as our
// own (no real currency's design), and the disc the time rings of the coin
// and expression exercises are made of.
import { frame, mix, rgb, WHITE } from '../art/common.mjs';

const COPPER = [184, 104, 52];
const GOLD = [214, 172, 48];
const SILVER = [196, 200, 206];
const INK = [52, 40, 24];

// value in cents, diameter in pixels (small to large as real coins go, the
// largest at most 170 px so eleven lie apart on the table), metal, centre metal
const COINS = [
  [1, 112, COPPER],
  [2, 124, COPPER],
  [5, 136, COPPER],
  [10, 130, GOLD],
  [20, 142, GOLD],
  [50, 154, GOLD],
  [100, 150, SILVER, GOLD],
  [200, 166, GOLD, SILVER],
];

const priceText = (cents) => `${Math.floor(cents / 100)}.${String(cents % 100).padStart(2, '0')}`;

// The big number reads at a glance; below it the value as the price buttons
// write it, so a coin and a total are read the same way.
function coin(id, cents, size, metal, centre) {
  const c = size / 2;
  const r = c - 2;
  const light = mix(metal, WHITE, 0.45);
  const dark = mix(metal, [0, 0, 0], 0.3);
  const big = cents >= 100 ? String(cents / 100) : String(cents);
  const inner = centre ? `<circle cx="${c}" cy="${c}" r="${r * 0.68}" fill="url(#i${id})" stroke="${rgb(dark)}" stroke-width="2"/>` : '';
  const centreLight = centre ? mix(centre, WHITE, 0.45) : light;
  return `
    <defs>
      <radialGradient id="m${id}" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="${rgb(light)}"/><stop offset="1" stop-color="${rgb(metal)}"/></radialGradient>
      ${centre ? `<radialGradient id="i${id}" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="${rgb(centreLight)}"/><stop offset="1" stop-color="${rgb(centre)}"/></radialGradient>` : ''}
    </defs>
    <circle cx="${c}" cy="${c}" r="${r}" fill="url(#m${id})" stroke="${rgb(dark)}" stroke-width="3"/>
    <circle cx="${c}" cy="${c}" r="${r - 5}" fill="none" stroke="${rgb(dark)}" stroke-width="2" stroke-dasharray="2 3" stroke-opacity="0.7"/>
    ${inner}
    <text x="${c}" y="${c + size * (centre ? 0.08 : 0.13)}" text-anchor="middle" font-family="Aileron" font-weight="700" font-size="${Math.round(size * (centre ? 0.34 : 0.42))}" fill="${rgb(INK)}">${big}</text>
    <text x="${c}" y="${c + size * (centre ? 0.22 : 0.31)}" text-anchor="middle" font-family="Aileron" font-weight="700" font-size="${Math.round(size * (centre ? 0.1 : 0.14))}" fill="${rgb(INK)}">${priceText(cents)}</text>`;
}

const disc = () => '<circle cx="50" cy="50" r="50" fill="#fff"/>';

export default {
  texts: {
    en: {
      Calc4_Description: 'Coins land on the table. Add up what they are worth and touch the button with the total before the green ring runs out, or choose it with the up and down arrows and Enter. The next coins come by themselves. The red Continue button at the bottom right skips the coins; the Continue button of this panel returns to the exercise.',
      Calc4_Instruction1: 'How much money is on the table?',
      Calc4_audio1: 'Add up the coins on the table and touch the total before the time runs out.',
    },
    es: {
      Calc4_Description: 'Caen monedas sobre la mesa. Sume lo que valen y toque el botón con el total antes de que se acabe el círculo verde, o elíjalo con las flechas arriba y abajo e Intro. Las siguientes monedas llegan solas. El botón rojo Continuar, abajo a la derecha, salta las monedas; el botón Continuar de este panel vuelve al ejercicio.',
      Calc4_Instruction1: '¿Cuánto dinero hay en la mesa?',
      Calc4_audio1: 'Sume las monedas de la mesa y toque el total antes de que se acabe el tiempo.',
    },
  },
  frames: {
    libraryAuxiliar: [
      frame('circuloNoBorde.png', 100, 100, disc, { preview: { tints: [[180, 188, 193], [70, 123, 64], [255, 255, 255]] } }),
    ],
  },
  atlases: [{
    name: 'coins',
    frames: COINS.map(([cents, size, metal, centre], k) =>
      frame(`${k + 1}.png`, size, size, () => coin(k, cents, size, metal, centre))),
  }],
};
