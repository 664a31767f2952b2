// The chameleon's last position (Speed2): the chameleon to follow, its
// look-alike of other colours (the same drawing), and the garden they pop up
// in, pale enough that both stand out wherever they appear.
import { frame, mix, rgb } from '../art/common.mjs';

const EYE_WHITE = [250, 250, 240];
const PUPIL = [30, 30, 34];

// A chameleon on a twig, facing right, its tail curled under it; 160 × 160
// like the squirrel, so the two read at one size.
function chameleon({ body, belly, dark, spots }) {
  const outline = `stroke="${rgb(dark)}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"`;
  return `
    <path d="M8,126 L152,126" stroke="rgb(121,85,72)" stroke-width="9" stroke-linecap="round"/>
    <path d="M44,98 C26,100 14,112 18,126 C22,140 44,142 50,130 C55,120 46,112 38,118 C33,122 37,130 42,128"
      fill="none" stroke="${rgb(dark)}" stroke-width="16" stroke-linecap="round"/>
    <path d="M44,98 C26,100 14,112 18,126 C22,140 44,142 50,130 C55,120 46,112 38,118 C33,122 37,130 42,128"
      fill="none" stroke="${rgb(body)}" stroke-width="9" stroke-linecap="round"/>
    <g fill="none" stroke="${rgb(dark)}" stroke-width="11" stroke-linecap="round" stroke-linejoin="round">
      <path d="M62,104 L56,124"/><path d="M104,104 L112,124"/>
    </g>
    <g fill="none" stroke="${rgb(body)}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round">
      <path d="M62,104 L56,124"/><path d="M104,104 L112,124"/>
    </g>
    <path d="M36,88 C36,62 60,44 90,44 C110,44 124,50 134,58 L152,70 C156,78 150,90 138,94 C124,106 104,112 80,112 C54,112 36,106 36,88 Z"
      fill="${rgb(body)}" ${outline}/>
    <path d="M48,58 L56,48 L64,54 L72,44 L80,50 L90,42 L98,50 L108,44 L114,54" fill="${rgb(body)}" ${outline}/>
    <path d="M46,100 C62,108 104,110 132,96" fill="none" stroke="${rgb(belly)}" stroke-width="7" stroke-linecap="round"/>
    <g fill="${rgb(spots)}">
      <circle cx="62" cy="76" r="6"/><circle cx="82" cy="66" r="5"/><circle cx="84" cy="88" r="6"/><circle cx="104" cy="76" r="5"/>
    </g>
    <path d="M140,84 L154,80" stroke="${rgb(dark)}" stroke-width="3" stroke-linecap="round"/>
    <circle cx="126" cy="68" r="12" fill="${rgb(body)}" ${outline}/>
    <circle cx="128" cy="68" r="7" fill="${rgb(EYE_WHITE)}"/>
    <circle cx="130" cy="68" r="3.5" fill="${rgb(PUPIL)}"/>`;
}

const TARGET = { body: [76, 175, 80], belly: [200, 232, 140], dark: [30, 96, 40], spots: [46, 140, 60] };
const LOOK_ALIKE = { body: [255, 152, 0], belly: [255, 224, 140], dark: [150, 70, 10], spots: [220, 100, 20] };

// A pale garden: sky, a lawn and leaves framing the edges, nothing bold where
// the animals appear.
const BG_W = 1280, BG_H = 720;
function leaf(x, y, size, angle, colour) {
  return `<path transform="translate(${x},${y}) rotate(${angle}) scale(${size})" d="M0,0 C18,-22 52,-22 70,0 C52,22 18,22 0,0 Z" fill="${rgb(colour)}"/>`;
}
// Soft clouds, flowers and tufts in the gaps between the places the animals
// take (at 1.5 × these land between the grid's rows and columns).
function cloud(x, y, k) {
  return `<g fill="rgb(255,255,255)" fill-opacity="0.85" transform="translate(${x},${y}) scale(${k})">
    <ellipse cx="0" cy="0" rx="60" ry="22"/><ellipse cx="-26" cy="-12" rx="30" ry="22"/><ellipse cx="22" cy="-18" rx="34" ry="26"/></g>`;
}
function flower(x, y, colour) {
  const petals = [0, 72, 144, 216, 288].map((a) => `<ellipse cx="0" cy="-9" rx="6" ry="9" transform="rotate(${a})"/>`).join('');
  return `<path d="M${x},${y + 8} L${x},${y + 34}" stroke="rgb(150,190,120)" stroke-width="4"/>
    <g transform="translate(${x},${y})" fill="${rgb(colour)}">${petals}</g>
    <circle cx="${x}" cy="${y}" r="5" fill="rgb(250,220,120)"/>`;
}
function tuft(x, y) {
  return `<path d="M${x - 18},${y} Q${x - 14},${y - 22} ${x - 6},${y - 30} Q${x - 4},${y - 12} ${x},${y - 36} Q${x + 4},${y - 12} ${x + 8},${y - 28} Q${x + 14},${y - 18} ${x + 18},${y} Z" fill="rgb(180,212,160)"/>`;
}
function garden() {
  const leaves = [];
  const greens = [[170, 210, 150], [150, 196, 130], [186, 220, 164]];
  const corners = [
    [0, 0, 1], [BG_W, 0, -1], [0, BG_H, 1], [BG_W, BG_H, -1],
  ];
  corners.forEach(([cx, cy, dir], k) => {
    for (let i = 0; i < 7; i++) {
      const a = (cy === 0 ? 20 : -20) * dir + i * 14 * dir + (dir < 0 ? 180 : 0);
      leaves.push(leaf(cx, cy, 1.8 - i * 0.12, a, greens[(i + k) % 3]));
    }
  });
  return `
    <defs>
      <linearGradient id="sky2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="rgb(226,240,250)"/><stop offset="1" stop-color="rgb(246,248,236)"/></linearGradient>
      <linearGradient id="lawn" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="rgb(226,238,206)"/><stop offset="1" stop-color="rgb(206,226,186)"/></linearGradient>
    </defs>
    <rect width="${BG_W}" height="${BG_H}" fill="url(#sky2)"/>
    <path d="M0,330 C200,300 420,320 640,310 C860,300 1080,290 ${BG_W},320 L${BG_W},${BG_H} L0,${BG_H} Z" fill="url(#lawn)"/>
    <path d="M0,560 C240,540 480,566 720,552 C960,540 1120,556 ${BG_W},548" fill="none" stroke="rgb(214,230,196)" stroke-width="10"/>
    ${cloud(258, 110, 1)}${cloud(1020, 80, 0.8)}${cloud(640, 250, 0.6)}
    ${[258, 640, 1022].map((x, i) => flower(x, 520, [[244, 170, 190], [200, 180, 240], [250, 200, 150]][i])).join('')}
    ${[90, 450, 830, 1190].map((x) => tuft(x, 470)).join('')}
    ${[258, 640, 1022].map((x) => tuft(x, 700)).join('')}
    ${leaves.join('')}`;
}

export default {
  texts: {
    en: {
      Speed2_Description: 'A chameleon appears in different places on the screen, a little faster each time; sometimes another animal appears too. Watch only the chameleon. When it stops, touch the place where you saw it last (or choose it with the arrows and press Enter); then it shows you where it was. The exercise ends after the last round.',
      Speed2_Instruction1: 'Follow the chameleon',
      Speed2_Instruction2: 'Touch where the chameleon was last',
      Speed2_audio1: 'Watch the chameleon closely. It will appear in different places. When it stops, touch the place where you saw it last.',
      Speed2_audio2: 'Where did you see the chameleon last? Touch that place.',
    },
    es: {
      Speed2_Description: 'Un camaleón aparece en distintos lugares de la pantalla, cada vez un poco más deprisa; a veces aparece también otro animal. Fíjese solo en el camaleón. Cuando se detenga, toque el lugar donde lo vio por última vez (o elíjalo con las flechas y pulse Intro); después verá dónde estaba. El ejercicio termina después de la última ronda.',
      Speed2_Instruction1: 'Siga al camaleón',
      Speed2_Instruction2: 'Toque donde estaba el camaleón',
      Speed2_audio1: 'Fíjese bien en el camaleón. Aparecerá en distintos lugares. Cuando se detenga, toque el lugar donde lo vio por última vez.',
      Speed2_audio2: '¿Dónde vio el camaleón por última vez? Toque ese lugar.',
    },
  },
  frames: {
    libraryAnimals: [
      frame('speed2background.png', BG_W, BG_H, garden),
      frame('camaleon2.png', 160, 160, () => chameleon(TARGET)),
      frame('camaleon1.png', 160, 160, () => chameleon(LOOK_ALIKE)),
    ],
  },
};
