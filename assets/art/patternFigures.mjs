// The figures of the pattern exercises ("patternFigure1.png" to
// "patternFigure10.png", libraryAuxiliar): white shapes with a dark outline on
// a 100 px canvas, so a tint colours the inside and the outline still shows
// on white. Half of them have no mirror or turn symmetry, so a turned copy
// reads as turned.
import { frame, polygonPoints } from './common.mjs';

const SIZE = 100;
const LINE = 'rgb(44,46,54)';
const shape = (body) => `<g fill="#fff" stroke="${LINE}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">${body}</g>`;

const FIGURES = [
  // a circle
  () => '<circle cx="50" cy="50" r="43"/>',
  // a square
  () => '<rect x="10" y="10" width="80" height="80" rx="6"/>',
  // a right triangle (asymmetric)
  () => '<polygon points="10,90 10,10 90,90"/>',
  // an L (asymmetric)
  () => '<polygon points="12,8 42,8 42,62 90,62 90,92 12,92"/>',
  // an arrow pointing right (asymmetric under turns)
  () => '<polygon points="6,36 54,36 54,10 94,50 54,90 54,64 6,64"/>',
  // a five-pointed star
  () => `<polygon points="${polygonPoints(50, 53, 46, 5, { inner: 19 })}"/>`,
  // a heart
  () => '<path d="M50,88 C20,66 6,48 8,30 C10,14 26,6 38,10 C45,12 49,18 50,24 C51,18 55,12 62,10 C74,6 90,14 92,30 C94,48 80,66 50,88 Z"/>',
  // a crescent (asymmetric)
  () => '<path d="M55.7,9.1 A42,42 0 1 0 81.9,71.9 A34,34 0 1 1 55.7,9.1 Z"/>',
  // a flag on its pole (asymmetric)
  () => '<rect x="12" y="6" width="10" height="88" rx="3"/><polygon points="22,10 90,26 22,46"/>',
  // a lightning bolt (asymmetric)
  () => '<polygon points="58,4 16,56 44,56 34,96 84,40 54,40 70,4"/>',
];

export const PATTERN_FIGURE_SIZE = SIZE;
export const PATTERN_FIGURE_NAMES = FIGURES.map((_, k) => `patternFigure${k + 1}.png`);
export const patternFigureFrames = () => FIGURES.map((body, k) =>
  frame(PATTERN_FIGURE_NAMES[k], SIZE, SIZE, () => shape(body()), { preview: { tints: [[156, 39, 176], [255, 152, 0]] } }));
