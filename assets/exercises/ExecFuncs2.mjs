// Dual bouncing balls (ExecFuncs2): the ball and the four walls of a box, all
// light so the palette's tints show on them, and the texts.
import { frame } from '../art/common.mjs';

// A box fits its half of the screen under the title bar on 16:9 and on 20:9
// (a 1920-wide screen 864 high): 860 wide from x = 100 (or the right half's
// 1010), 700 high from y = 20.
const BOX_W = 860, BOX_H = 700, WALL = 20, BALL = 52;

function ball() {
  return `
    <defs><radialGradient id="bola" cx="0.35" cy="0.32" r="0.7">
      <stop offset="0" stop-color="#fff"/><stop offset="0.6" stop-color="rgb(236,236,240)"/><stop offset="1" stop-color="rgb(196,198,206)"/>
    </radialGradient></defs>
    <circle cx="26" cy="26" r="24" fill="url(#bola)" stroke="rgb(150,152,162)" stroke-width="2"/>`;
}

// A wall: a light bar with a soft edge, drawn along its length.
function wall(w, h) {
  const horizontal = w > h;
  const r = Math.min(w, h) / 2;
  const edge = horizontal
    ? `<rect x="1" y="${h - 5}" width="${w - 2}" height="4" rx="2" fill="rgb(200,202,210)"/>`
    : `<rect x="${w - 5}" y="1" width="4" height="${h - 2}" rx="2" fill="rgb(200,202,210)"/>`;
  return `<rect x="0" y="0" width="${w}" height="${h}" rx="${r}" fill="rgb(245,245,248)"/>${edge}
    <rect x="0.5" y="0.5" width="${w - 1}" height="${h - 1}" rx="${r}" fill="none" stroke="rgb(170,172,182)" stroke-width="1"/>`;
}

const WALL_TINTS = { tints: [[255, 255, 255], [33, 150, 243], [244, 67, 54], [0, 0, 0]] };

export default {
  frames: {
    libraryAuxiliar: [
      frame('bola2.png', BALL, BALL, ball, { preview: WALL_TINTS }),
      frame('horizDown.png', BOX_W, WALL, () => wall(BOX_W, WALL), { preview: WALL_TINTS }),
      frame('horizUp.png', BOX_W, WALL, () => wall(BOX_W, WALL), { preview: WALL_TINTS }),
      frame('vertLeft.png', WALL, BOX_H, () => wall(WALL, BOX_H), { preview: WALL_TINTS }),
      frame('vertRight.png', WALL, BOX_H, () => wall(WALL, BOX_H), { preview: WALL_TINTS }),
    ],
  },
  texts: {
    en: {
      ExecFuncs2_Description: 'When a ball changes colour, touch its half of the screen (or press the arrow on its side) before the ball hits a wall. Touching when a ball and its walls already match is a mistake. It ends when the time is up. Continue here goes back to the exercise.',
      ExecFuncs2_Instruction1: 'Touch the side whose ball changes colour',
      ExecFuncs2_audio1: 'Watch both balls. When a ball changes colour, touch its side of the screen before it hits a wall.',
    },
    es: {
      ExecFuncs2_Description: 'Cuando una bola cambie de color, toque su mitad de la pantalla (o pulse la flecha de ese lado) antes de que la bola choque con una pared. Tocar cuando la bola y sus paredes ya coinciden es un error. Termina al acabarse el tiempo. Continuar aquí vuelve al ejercicio.',
      ExecFuncs2_Instruction1: 'Toque el lado cuya bola cambia de color',
      ExecFuncs2_audio1: 'Mire las dos bolas. Cuando una bola cambie de color, toque su lado de la pantalla antes de que choque con una pared.',
    },
  },
};
