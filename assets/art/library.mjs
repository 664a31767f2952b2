// Pictures shared by several exercises: coloured balloons (plain and marked as
// found), geometric shapes, board cells, the keypad tile and the tutorial hand.
import { frame, mix, polygonPoints, rgb, WHITE } from './common.mjs';

const ITEM = 140;
const SHAPE_FILL = [255, 255, 255];
const SHAPE_LINE = [150, 150, 150];
const FOUND = [56, 142, 60];
const INK = [52, 54, 60];

// name, colour of the balloon, colour of its outline
const BALLOONS = [
  ['negro', [48, 48, 52], [20, 20, 22]],
  ['azul', [30, 110, 220], [18, 70, 150]],
  ['verde', [46, 160, 60], [28, 104, 38]],
  ['rojo', [214, 36, 42], [140, 20, 26]],
  ['amarillo', [250, 212, 20], [178, 140, 0]],
  ['rosa', [242, 112, 172], [180, 60, 116]],
  ['naranja', [250, 136, 20], [180, 86, 0]],
  ['blanco', [255, 255, 255], [140, 140, 140]],
];

function balloon(id, colour, outline, found) {
  const light = mix(colour, WHITE, 0.45);
  const dark = colour.every((v) => v === 255) ? [228, 228, 232] : colour;
  const body = `
    <defs><radialGradient id="b${id}" cx="0.38" cy="0.32" r="0.75">
      <stop offset="0" stop-color="${rgb(light)}"/><stop offset="0.55" stop-color="${rgb(colour)}"/><stop offset="1" stop-color="${rgb(dark)}"/>
    </radialGradient></defs>
    <path d="M70,118 C66,126 76,130 70,138" fill="none" stroke="rgb(110,110,114)" stroke-width="2.5" stroke-linecap="round"/>
    <path d="M63,114 L77,114 L72,106 L68,106 Z" fill="${rgb(colour)}" stroke="${rgb(outline)}" stroke-width="3" stroke-linejoin="round"/>
    <ellipse cx="70" cy="58" rx="44" ry="52" fill="url(#b${id})" stroke="${rgb(outline)}" stroke-width="3"/>
    <ellipse cx="52" cy="36" rx="9" ry="16" transform="rotate(-28 52 36)" fill="#fff" fill-opacity="0.55"/>`;
  if (!found) return body;
  return `${body}
    <circle cx="104" cy="104" r="28" fill="${rgb(FOUND)}" stroke="#fff" stroke-width="5"/>
    <path d="M91,104 L101,115 L118,94" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>`;
}

const outlined = (element) =>
  `<g fill="${rgb(SHAPE_FILL)}" stroke="${rgb(SHAPE_LINE)}" stroke-width="4" stroke-linejoin="round">${element}</g>`;

const SHAPES = [
  ['cuadrado', `<rect x="22" y="22" width="96" height="96" rx="4"/>`],
  ['triangulo', `<polygon points="70,14 130,120 10,120"/>`],
  ['circulo', `<circle cx="70" cy="70" r="54"/>`],
  ['estrella', `<polygon points="${polygonPoints(70, 75, 64, 5, { inner: 27 })}"/>`],
  ['pentagono', `<polygon points="${polygonPoints(70, 75, 60, 5)}"/>`],
  ['hexagono', `<polygon points="${polygonPoints(70, 70, 60, 6, { rotate: 30 })}"/>`],
  ['rombo', `<polygon points="70,8 114,70 70,132 26,70"/>`],
  ['rectangulo', `<rect x="8" y="36" width="124" height="68" rx="4"/>`],
];

// Light so that the board tint (95,100,117) shows; the darker lip reads as depth.
function boardCell() {
  return `
    <rect width="120" height="120" rx="16" fill="rgb(212,215,222)"/>
    <rect width="120" height="112" rx="16" fill="#fff"/>`;
}

function cellBorder() {
  return `<rect x="2" y="2" width="116" height="116" rx="14" fill="none" stroke="#fff" stroke-width="4"/>`;
}

function keypadTile() {
  return `
    <circle cx="70" cy="75" r="64" fill="rgb(208,211,218)"/>
    <circle cx="70" cy="68" r="64" fill="#fff"/>`;
}

// A white glove pointing up, the fingertip at the top centre of the frame
// (anchor (0.5, 1) puts it on the point shown); the folded fingers and the
// thumb sit below it.
function hand() {
  const parts = `
    <rect x="61" y="6" width="28" height="86" rx="14"/>
    <rect x="87" y="52" width="22" height="44" rx="11"/>
    <rect x="105" y="60" width="19" height="38" rx="9.5"/>
    <rect x="120" y="68" width="16" height="32" rx="8"/>
    <ellipse cx="46" cy="102" rx="24" ry="12" transform="rotate(38 46 102)"/>
    <path d="M58,76 H136 V112 C136,128 122,134 108,134 H74 C62,134 56,124 56,110 Z"/>`;
  return `
    <g fill="${rgb(INK)}" stroke="${rgb(INK)}" stroke-width="10" stroke-linejoin="round">${parts}</g>
    <g fill="#fff">${parts}</g>
    <g fill="none" stroke="${rgb(INK)}" stroke-width="3" stroke-linecap="round">
      <path d="M89,74 V88"/><path d="M107,78 V92"/><path d="M122,82 V94"/>
      <path d="M58,102 C62,108 68,110 74,110"/>
    </g>
    <rect x="64" y="126" width="66" height="20" rx="5" fill="rgb(33,150,243)" stroke="${rgb(INK)}" stroke-width="4"/>`;
}

// An upright progress bar: the border frames the bar drawn behind it, which
// fills from the bottom. Hits and fails have borders of their own colour.
const BAR_W = 60, BAR_H = 300;
function barBorder(colour) {
  return `
    <rect x="3" y="3" width="${BAR_W - 6}" height="${BAR_H - 6}" rx="12" fill="none" stroke="${rgb(INK)}" stroke-width="6"/>
    <rect x="5" y="5" width="${BAR_W - 10}" height="${BAR_H - 10}" rx="10" fill="none" stroke="${rgb(colour)}" stroke-width="3"/>`;
}
function bar() {
  return `<rect x="0" y="0" width="${BAR_W - 12}" height="${BAR_H - 12}" rx="8" fill="rgb(95,100,117)"/>`;
}

// The mark of a right answer: a white tick on a green disc.
function hitMark() {
  return `
    <circle cx="50" cy="50" r="44" fill="${rgb(FOUND)}" stroke="#fff" stroke-width="7"/>
    <path d="M28,52 L44,68 L73,34" fill="none" stroke="#fff" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>`;
}

// A plain white cell (tints show on it) and a plain white dot.
function whiteBox() {
  return `<rect x="2" y="2" width="136" height="136" rx="14" fill="#fff"/>`;
}
function whiteCircle() {
  return `<circle cx="20" cy="20" r="19" fill="#fff"/>`;
}

// Colours the screens give these frames, shown on the contact sheet.
const AS_IS = { tints: [[255, 255, 255]] };
const SHAPE_TINTS = [[241, 214, 0], [70, 123, 64], [174, 48, 71]];
const CELL_TINTS = [[95, 100, 117], [70, 123, 64], [174, 48, 71]];

export const libraryFrames = [
  ...BALLOONS.map(([name, colour, outline], i) =>
    frame(`${name}.png`, ITEM, ITEM, () => balloon(i, colour, outline, false), { preview: AS_IS })),
  ...BALLOONS.map(([name, colour, outline], i) =>
    frame(`${name}_ok.png`, ITEM, ITEM, () => balloon(i, colour, outline, true), { preview: AS_IS })),
  ...SHAPES.map(([name, element]) =>
    frame(`${name}.png`, ITEM, ITEM, () => outlined(element), { preview: { tints: SHAPE_TINTS } })),
  frame('boxBorder.png', 120, 120, cellBorder, { preview: { tints: [[70, 123, 64], [95, 100, 117]] } }),
  frame('box.png', 120, 120, boardCell, { preview: { tints: CELL_TINTS } }),
  frame('btNumberNormal.png', 140, 140, keypadTile, { preview: { tints: [[95, 100, 117]] } }),
  frame('hand.png', 150, 150, hand),
  frame('pBarHitsBorder.png', BAR_W, BAR_H, () => barBorder([76, 175, 80])),
  frame('pBarFailsBorder.png', BAR_W, BAR_H, () => barBorder([244, 67, 54])),
  frame('pBar.png', BAR_W - 12, BAR_H - 12, bar),
  frame('hit.png', 100, 100, hitMark),
  frame('white-box.png', 140, 140, whiteBox, { preview: { tints: [[255, 255, 255], [33, 150, 243], [76, 175, 80]] } }),
  frame('white-circle.png', 40, 40, whiteCircle, { preview: { tints: [[0, 0, 0], [255, 152, 0]] } }),
];
