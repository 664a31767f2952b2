// Lit cells on a 4 × 4 board (memory exercises 11 and 12): the board and the
// texts. The board is a frame open at its sixteen cells, each the size of
// "white-box.png" (140), so the lit cells drawn behind it show through; the
// board of the turning-board exercise is the same picture. "chances" is a
// shared text; the audio texts are sentences the host speaks.
import { frame, rgb } from '../art/common.mjs';

const CELL = 140, SIDE = 4, BOARD = CELL * SIDE;
// The holes are a little smaller than a lit cell, so its edge stays under
// the frame; the frame is as thick at the rim as between two cells.
const INSET = 9, RADIUS = 12;
const FRAME = [95, 100, 117];
const RIM = [140, 146, 160];

function board() {
  const holes = [];
  const rims = [];
  for (let c = 0; c < SIDE; c++) {
    for (let r = 0; r < SIDE; r++) {
      const x = c * CELL + INSET, y = r * CELL + INSET, s = CELL - 2 * INSET;
      holes.push(`M${x + RADIUS},${y} H${x + s - RADIUS} A${RADIUS},${RADIUS} 0 0 1 ${x + s},${y + RADIUS}`
        + ` V${y + s - RADIUS} A${RADIUS},${RADIUS} 0 0 1 ${x + s - RADIUS},${y + s}`
        + ` H${x + RADIUS} A${RADIUS},${RADIUS} 0 0 1 ${x},${y + s - RADIUS}`
        + ` V${y + RADIUS} A${RADIUS},${RADIUS} 0 0 1 ${x + RADIUS},${y} Z`);
      rims.push(`<rect x="${x - 1.5}" y="${y - 1.5}" width="${s + 3}" height="${s + 3}" rx="${RADIUS + 1.5}" fill="none" stroke="${rgb(RIM)}" stroke-width="3"/>`);
    }
  }
  const outer = `M14,0 H${BOARD - 14} A14,14 0 0 1 ${BOARD},14 V${BOARD - 14} A14,14 0 0 1 ${BOARD - 14},${BOARD}`
    + ` H14 A14,14 0 0 1 0,${BOARD - 14} V14 A14,14 0 0 1 14,0 Z`;
  return `<path d="${outer} ${holes.join(' ')}" fill="${rgb(FRAME)}" fill-rule="evenodd"/>${rims.join('')}`;
}

export default {
  frames: {
    libraryAuxiliar: [frame('4x4.png', BOARD, BOARD, board)],
  },
  texts: {
    en: {
      Memory12_Description: 'Cells of the board light up one after another. Remember them; when they have gone, touch the cells that were lit, in any order (or move with the arrows and press Enter). Every touch that finds no lit cell uses up a chance. A round ends when you have found every cell, when the chances or the time run out, or when you press the red Continue button at the bottom right, which gives it up. It ends after the third round. The white Continue button below goes back to the exercise.',
      Memory12_Instruction1: 'Remember the cells that light up',
      Memory12_Instruction2a: 'Touch the cells that were lit, in any order',
      Memory12_audio1: 'Some cells of the board will light up, one after another. Remember where they were.',
      Memory12_audio2a: 'Now touch the cells that were lit, in any order.',
    },
    es: {
      Memory12_Description: 'Las casillas del tablero se iluminan una tras otra. Recuérdelas; cuando se apaguen, toque las casillas que se iluminaron, en cualquier orden (o muévase con las flechas y pulse Intro). Cada toque que no encuentra una casilla iluminada gasta una oportunidad. Una ronda termina cuando ha encontrado todas las casillas, cuando se acaban las oportunidades o el tiempo, o cuando pulsa el botón rojo Continuar, abajo a la derecha, que la abandona. Termina tras la tercera ronda. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory12_Instruction1: 'Recuerde las casillas que se iluminan',
      Memory12_Instruction2a: 'Toque las casillas que se iluminaron, en cualquier orden',
      Memory12_audio1: 'Algunas casillas del tablero se iluminarán, una tras otra. Recuerde dónde estaban.',
      Memory12_audio2a: 'Ahora toque las casillas que se iluminaron, en cualquier orden.',
    },
  },
};
