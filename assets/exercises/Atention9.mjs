// The instrument search (Atention9Test): its texts, the two string
// instruments no picture set has (told apart from the guitar even as dark
// silhouettes: the bass leans the other way on a long neck, the bandurria
// stands upright, round, with pegs on both sides of its head), the frame of
// the six places, the six place buttons, and the tutorial atlas it loads.
import { frame, rgb } from '../art/common.mjs';

const WOOD = [222, 160, 90];
const WOOD_EDGE = [150, 95, 45];
const NECK = [130, 80, 35];
const FRETBOARD = [70, 45, 25];
const STRING = [235, 235, 225];
const PEG = [200, 200, 205];

// A bass guitar: an offset double-cut body on a long neck, four pegs down one
// side of the head, leaning up to the left.
function bass() {
  const strings = [76.5, 78.8, 81.2, 83.5].map((x) => `<line x1="${x}" y1="6" x2="${x}" y2="140" stroke="${rgb(STRING)}" stroke-width="1"/>`).join('');
  const pegs = [5, 10, 15, 20].map((y) => `<rect x="64" y="${y - 1}" width="9" height="2" fill="${rgb(PEG)}"/><circle cx="64" cy="${y}" r="3" fill="${rgb(PEG)}"/>`).join('');
  return `
    <g transform="translate(84 76) rotate(-38) scale(1.1) translate(-80 -80)">
      ${pegs}
      <path d="M73,24 L73,2 L86,2 Q91,9 86,16 L86,24 Z" fill="${rgb(NECK)}"/>
      <rect x="74.5" y="20" width="11" height="84" rx="2" fill="${rgb(FRETBOARD)}"/>
      <path d="M64,102 C58,92 50,80 54,76 C60,73 67,88 74,98 L86,98 C92,91 98,84 102,86 C107,90 102,103 104,110
               C115,124 113,150 92,156 C84,158 76,158 68,156 C47,150 46,124 58,110 Z"
            fill="rgb(38,92,172)" stroke="rgb(22,58,120)" stroke-width="3" stroke-linejoin="round"/>
      <path d="M66,108 C72,104 90,104 96,110 C102,120 98,138 88,142 L72,142 C62,136 60,118 66,108 Z" fill="rgb(236,238,242)"/>
      <rect x="71" y="112" width="18" height="6" rx="2" fill="rgb(30,30,34)"/>
      <rect x="71" y="126" width="18" height="6" rx="2" fill="rgb(30,30,34)"/>
      <rect x="72" y="138" width="16" height="5" rx="1.5" fill="rgb(150,150,156)"/>
      ${strings}
    </g>`;
}

// A bandurria: upright, a round body with a round sound hole, a short neck
// and a flat head with pegs on both sides.
function bandurria() {
  const strings = [76, 77.6, 79.2, 80.8, 82.4, 84].map((x) => `<line x1="${x}" y1="6" x2="${x}" y2="136" stroke="${rgb(STRING)}" stroke-width="0.9"/>`).join('');
  const pegs = [8, 14, 20, 26].map((y) => `
      <rect x="62" y="${y - 1}" width="8" height="2" fill="${rgb(PEG)}"/><circle cx="62" cy="${y}" r="3" fill="${rgb(PEG)}"/>
      <rect x="90" y="${y - 1}" width="8" height="2" fill="${rgb(PEG)}"/><circle cx="98" cy="${y}" r="3" fill="${rgb(PEG)}"/>`).join('');
  return `
    ${pegs}
    <path d="M68,3 L92,3 L90,32 L70,32 Z" fill="${rgb(NECK)}"/>
    <rect x="72" y="28" width="16" height="46" rx="2" fill="${rgb(NECK)}"/>
    <rect x="74" y="28" width="12" height="60" fill="${rgb(FRETBOARD)}"/>
    <path d="M80,66 C104,66 123,86 124,112 C125,138 106,157 80,157 C54,157 35,138 36,112 C37,86 56,66 80,66 Z"
          fill="${rgb(WOOD)}" stroke="${rgb(WOOD_EDGE)}" stroke-width="3"/>
    <rect x="74" y="66" width="12" height="24" fill="${rgb(FRETBOARD)}"/>
    <circle cx="80" cy="106" r="13" fill="rgb(60,35,20)"/>
    <circle cx="80" cy="106" r="16" fill="none" stroke="${rgb(WOOD_EDGE)}" stroke-width="2"/>
    <rect x="66" y="133" width="28" height="6" rx="2" fill="rgb(90,55,30)"/>
    ${strings}`;
}

// The frame of the six places: drawn to be shown 2.5 times as wide and 2.2
// times as tall, centred 50 above the middle of a 1920 × 1080 screen. Its
// lines run midway between the places (a quarter of the width apart, 330
// between the rows, their middle 15 above the frame's).
const BG_W = 520, BG_H = 256;
const COLUMN_LINES = [BG_W / 2 - 240 / 2.5, BG_W / 2 + 240 / 2.5];
const ROW_LINE = BG_H / 2 - 15 / 2.2;
function background() {
  return `
    <rect x="3" y="3" width="${BG_W - 6}" height="${BG_H - 6}" rx="14" fill="#fff" stroke="rgb(180,188,193)" stroke-width="4"/>
    <g stroke="rgb(214,219,224)" stroke-width="3" stroke-linecap="round">
      ${COLUMN_LINES.map((x) => `<line x1="${x}" y1="16" x2="${x}" y2="${BG_H - 16}"/>`).join('')}
      <line x1="16" y1="${ROW_LINE}" x2="${BG_W - 16}" y2="${ROW_LINE}"/>
    </g>`;
}

// A place button: the six places as a 3 × 2 map, place i filled. White, for
// the screen to tint.
const AREA_W = 150, AREA_H = 100;
function area(i) {
  const pad = 8, gap = 6;
  const w = (AREA_W - 2 * pad - 2 * gap) / 3, h = (AREA_H - 2 * pad - gap) / 2;
  const cells = [0, 1, 2, 3, 4, 5].map((k) => {
    const x = pad + (k % 3) * (w + gap), y = pad + (k < 3 ? 0 : h + gap);
    return k === i
      ? `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="5" fill="#fff"/>`
      : `<rect x="${x + 2}" y="${y + 2}" width="${w - 4}" height="${h - 4}" rx="4" fill="#fff" fill-opacity="0.22" stroke="#fff" stroke-width="3"/>`;
  }).join('');
  return `<rect x="1.5" y="1.5" width="${AREA_W - 3}" height="${AREA_H - 3}" rx="10" fill="none" stroke="#fff" stroke-width="3"/>${cells}`;
}

// Where a demonstration shows a press: rings around the point.
function touchRipple() {
  return `
    <circle cx="60" cy="60" r="54" fill="none" stroke="rgb(33,150,243)" stroke-width="5" stroke-opacity="0.45"/>
    <circle cx="60" cy="60" r="36" fill="none" stroke="rgb(33,150,243)" stroke-width="6" stroke-opacity="0.75"/>
    <circle cx="60" cy="60" r="16" fill="rgb(33,150,243)"/>`;
}

const DARK = { tints: [[255, 255, 255], [50, 50, 50]] };
const BUTTON_TINTS = { tints: [[95, 100, 117], [35, 110, 32], [160, 17, 39]] };

export default {
  texts: {
    en: {
      Atention9_Description: 'A guitar shows for a moment in one of six places, among other instruments. Before the pictures go, press the button below whose filled square marks the place of the guitar (or use the arrows and Enter). The exercise ends after its last turn.',
      Atention9_Instruction1: 'Where is the guitar? Press its place',
      Atention9_audio1: 'A guitar will show for a moment among other instruments. Press the button that marks the place of the guitar. Touch the screen to start.',
    },
    es: {
      Atention9_Description: 'Una guitarra aparece por un momento en uno de seis lugares, entre otros instrumentos. Antes de que se vayan los dibujos, pulse el botón de abajo cuyo cuadro relleno marca el lugar de la guitarra (o use las flechas e Intro). El ejercicio termina tras el último turno.',
      Atention9_Instruction1: '¿Dónde está la guitarra? Pulse su lugar',
      Atention9_audio1: 'Aparecerá por un momento una guitarra entre otros instrumentos. Pulse el botón que marca el lugar de la guitarra. Toque la pantalla para empezar.',
    },
  },
  frames: {
    libraryMusical: [
      frame('bajo_instrumento.png', 160, 160, bass, { preview: DARK }),
      frame('bandurria.png', 160, 160, bandurria, { preview: DARK }),
    ],
    libraryAuxiliar: [
      frame('Atention9Background.png', BG_W, BG_H, background),
      ...[0, 1, 2, 3, 4, 5].map((i) => frame(`area_${i}.png`, AREA_W, AREA_H, () => area(i), { preview: BUTTON_TINTS })),
    ],
  },
  atlases: [{ name: 'libraryTutorial', frames: [frame('tutorialTouch.png', 120, 120, touchRipple)] }],
};
