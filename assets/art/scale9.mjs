// The nine slices of the flat panel used for button faces and focus frames.
// White, so a tint gives the colour. Corners keep their size; edges stretch
// along one axis and the centre along both, so those are plain white.
import { frame } from './common.mjs';

export const CORNER = 20;
export const EDGE = 10;
const RADIUS = 18;

// The top-left corner; the others are its mirror images.
function corner(flipX, flipY) {
  const c = CORNER;
  const t = `translate(${flipX ? c : 0},${flipY ? c : 0}) scale(${flipX ? -1 : 1},${flipY ? -1 : 1})`;
  return () => `<path transform="${t}" d="M0,${c} V${RADIUS} A${RADIUS},${RADIUS} 0 0 1 ${RADIUS},0 H${c} V${c} Z" fill="#fff"/>`;
}

const PREVIEW = { preview: { tints: [[160, 17, 39], [33, 150, 243]] } };

const solid = (w, h) => () => `<rect width="${w}" height="${h}" fill="#fff"/>`;

export const scale9Frames = [
  frame('fake1.png', CORNER, CORNER, corner(false, false), PREVIEW),
  frame('fake2.png', EDGE, CORNER, solid(EDGE, CORNER), PREVIEW),
  frame('fake3.png', CORNER, CORNER, corner(true, false), PREVIEW),
  frame('fake4.png', CORNER, EDGE, solid(CORNER, EDGE), PREVIEW),
  frame('fake5.png', EDGE, EDGE, solid(EDGE, EDGE), PREVIEW),
  frame('fake6.png', CORNER, EDGE, solid(CORNER, EDGE), PREVIEW),
  frame('fake7.png', CORNER, CORNER, corner(false, true), PREVIEW),
  frame('fake8.png', EDGE, CORNER, solid(EDGE, CORNER), PREVIEW),
  frame('fake9.png', CORNER, CORNER, corner(true, true), PREVIEW),
];
