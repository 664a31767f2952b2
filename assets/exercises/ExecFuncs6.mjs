// Triangle matching (ExecFuncs6): the triangle pieces of "Triangles.plist",
// which the find-the-triangles exercise (Perception6) uses too, and the texts.
//
// The base triangle is 300 px square with the triangle centred on it, so a
// piece turned about its centre stays inside its frame. Both exercises put the
// inner shapes at the top (150, 235) and at the lower corners (90 and 210,
// at heights 115 and 120), in the frame's coordinates with y upwards; the
// drawings here are in SVG's, y downwards.
import { frame, rgb } from '../art/common.mjs';

const BASE = 300;
const INNER = 52;

const OUTLINE = [80, 86, 104];
const INK = [38, 40, 48];

// An equilateral triangle about the frame's centre: every corner within 147 px
// of it, so it turns inside the frame; the corners leave room for a shape of
// 46 px at each of the points above.
const CENTRE = { x: 150, y: 145 };  // SVG; (150, 155) with y upwards
const RADIUS = 142;
function corners() {
  return [-90, 30, 150].map((deg) => {
    const a = (deg * Math.PI) / 180;
    return [CENTRE.x + RADIUS * Math.cos(a), CENTRE.y + RADIUS * Math.sin(a)];
  });
}

function baseTriangle() {
  const points = corners().map(([x, y]) => `${x.toFixed(1)},${y.toFixed(1)}`).join(' ');
  return `
    <defs><linearGradient id="baseFill" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="rgb(255,252,238)"/><stop offset="1" stop-color="rgb(250,238,204)"/>
    </linearGradient></defs>
    <polygon points="${points}" fill="url(#baseFill)" stroke="${rgb(OUTLINE)}" stroke-width="5" stroke-linejoin="round"/>`;
}

// The four inner shapes, each its own silhouette (a point up, round, five
// points, a crescent) and its own colour, with a dark rim that still reads
// when the piece is dimmed.
const inked = (fill, element) =>
  `<g fill="${rgb(fill)}" stroke="${rgb(INK)}" stroke-width="2.5" stroke-linejoin="round">${element}</g>`;

function star(cx, cy, outer, inner) {
  const pts = [];
  for (let k = 0; k < 10; k += 1) {
    const r = k % 2 ? inner : outer;
    const a = -Math.PI / 2 + (k * Math.PI) / 5;
    pts.push(`${(cx + r * Math.cos(a)).toFixed(2)},${(cy + r * Math.sin(a)).toFixed(2)}`);
  }
  return `<polygon points="${pts.join(' ')}"/>`;
}

const SHAPES = [
  ['innerTriangle.png', () => inked([25, 118, 210], '<polygon points="26,4 48,43 4,43"/>')],
  ['innerCircle.png', () => inked([211, 47, 47], '<circle cx="26" cy="26" r="20"/>')],
  ['innerStar.png', () => inked([255, 179, 0], star(26, 27.5, 24, 10))],
  // Two circles' difference: the outer one (26, 26) r 21 less (36, 21) r 17.
  ['innerMoon.png', () => inked([123, 31, 162], '<path d="M29.5,5.3 A21,21 0 1 0 44.66,35.63 A17,17 0 1 1 29.5,5.3 Z"/>')],
];

export default {
  texts: {
    en: {
      ExecFuncs6_Description: 'First a model triangle with small shapes in its corners is shown: remember which shape is in which corner. Then several triangles appear, turned in different directions. Touch the one that is exactly like the model (or move the hand with the arrows and press Enter). After each answer, or when the time for it runs out, the model is shown again in the middle. If you cannot find it, the red Continue button at the bottom right goes on to the next triangle. The exercise ends after four triangles. Continue here goes back to the exercise.',
      ExecFuncs6_Instruction1: 'Remember this triangle and its shapes',
      ExecFuncs6_Instruction2: 'Touch the triangle that is like the model',
      ExecFuncs6_audio1: 'You will see a triangle with small shapes in its corners. Remember where each shape is. Then touch the triangle that is exactly the same, even if it is turned.',
      ExecFuncs6_audio2: 'Now find the same triangle as the model, and touch it.',
    },
    es: {
      ExecFuncs6_Description: 'Primero se muestra un triángulo modelo con pequeñas figuras en sus esquinas: recuerde qué figura hay en cada esquina. Después aparecen varios triángulos, girados en distintas direcciones. Toque el que es exactamente igual al modelo (o mueva la mano con las flechas y pulse Intro). Tras cada respuesta, o cuando se acaba el tiempo para darla, el modelo se muestra de nuevo en el centro. Si no lo encuentra, el botón rojo Continuar, abajo a la derecha, pasa al siguiente triángulo. El ejercicio termina tras cuatro triángulos. Continuar aquí vuelve al ejercicio.',
      ExecFuncs6_Instruction1: 'Recuerde este triángulo y sus figuras',
      ExecFuncs6_Instruction2: 'Toque el triángulo igual al modelo',
      ExecFuncs6_audio1: 'Verá un triángulo con pequeñas figuras en sus esquinas. Recuerde dónde está cada figura. Después toque el triángulo que es exactamente igual, aunque esté girado.',
      ExecFuncs6_audio2: 'Ahora busque el triángulo igual al modelo y tóquelo.',
    },
  },
  atlases: [{
    name: 'Triangles',
    frames: [
      frame('baseTriangle.png', BASE, BASE, baseTriangle),
      ...SHAPES.map(([name, svg]) => frame(name, INNER, INNER, svg)),
    ],
  }],
};
