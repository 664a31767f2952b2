// Approaching vehicles (Speed1): the road the vehicles drive up and the
// vehicles beside the shared car and lorry, in the flat style of the object
// pictures (side views, 160 × 160).
import { frame, mix, rgb } from '../art/common.mjs';

const TYRE = [41, 47, 51];
const HUB = [150, 160, 168];
const GLASS = [190, 225, 250];
const LAMP = [255, 214, 80];

const wheel = (cx, cy, r) => `
  <circle cx="${cx}" cy="${cy}" r="${r}" fill="${rgb(TYRE)}"/>
  <circle cx="${cx}" cy="${cy}" r="${(r * 0.45).toFixed(1)}" fill="${rgb(HUB)}"/>`;

// A blue hatchback: a car, other than the red saloon.
function hatchback() {
  const body = [38, 116, 210];
  return `<g transform="translate(0,-8)">
    <path d="M8,112 L8,92 C8,82 14,76 24,74 L44,70 L62,46 C66,41 72,38 80,38 L120,38 C128,38 134,42 138,50 L148,72 C152,78 153,86 153,92 L153,112 C153,116 149,118 145,118 L16,118 C11,118 8,116 8,112 Z" fill="${rgb(body)}"/>
    <path d="M52,72 L68,50 C70,47 73,46 77,46 L96,46 L96,72 Z" fill="${rgb(GLASS)}"/>
    <path d="M102,46 L120,46 C124,46 127,48 129,52 L139,72 L102,72 Z" fill="${rgb(GLASS)}"/>
    <rect x="8" y="102" width="145" height="10" rx="5" fill="${rgb(mix(body, [0, 0, 0], 0.3))}"/>
    <rect x="8" y="84" width="10" height="9" rx="3" fill="${rgb(LAMP)}"/>
    <rect x="146" y="82" width="7" height="10" rx="3" fill="rgb(230,60,50)"/>
    <rect x="80" y="80" width="14" height="4" rx="2" fill="${rgb(mix(body, [0, 0, 0], 0.35))}"/>
    ${wheel(42, 118, 18)}${wheel(120, 118, 18)}
  </g>`;
}

// An articulated lorry: a green cab pulling an orange box.
function lorry() {
  const cab = [70, 160, 80];
  const box = [244, 144, 30];
  return `<g transform="translate(0,-4)">
    <rect x="54" y="28" width="100" height="78" rx="6" fill="${rgb(box)}"/>
    <rect x="54" y="58" width="100" height="8" fill="${rgb(mix(box, [255, 255, 255], 0.45))}"/>
    <path d="M8,106 L8,72 C8,60 15,52 26,52 L44,52 C50,52 52,56 52,62 L52,106 Z" fill="${rgb(cab)}"/>
    <path d="M15,74 L15,66 C15,61 19,58 24,58 L42,58 C44,58 46,60 46,62 L46,76 L17,76 C16,76 15,75 15,74 Z" fill="${rgb(GLASS)}"/>
    <rect x="8" y="90" width="8" height="8" rx="2" fill="${rgb(LAMP)}"/>
    <rect x="4" y="102" width="152" height="10" rx="4" fill="rgb(80,86,92)"/>
    ${wheel(28, 116, 14)}${wheel(92, 116, 14)}${wheel(126, 116, 14)}
  </g>`;
}

// A classic motorbike in red and black, apart from the green sports bike.
function motorbike() {
  return `<g transform="translate(0,-10)">
    ${wheel(36, 110, 26)}${wheel(124, 110, 26)}
    <path d="M124,110 L104,54" stroke="${rgb(HUB)}" stroke-width="7" stroke-linecap="round"/>
    <path d="M36,110 L70,94 L104,62" fill="none" stroke="rgb(60,66,72)" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>
    <path d="M6,100 C10,82 26,74 46,78" fill="none" stroke="rgb(214,40,48)" stroke-width="7" stroke-linecap="round"/>
    <rect x="56" y="84" width="36" height="24" rx="6" fill="rgb(110,118,126)"/>
    <path d="M52,102 L14,98" stroke="rgb(170,178,186)" stroke-width="6" stroke-linecap="round"/>
    <path d="M60,70 C64,58 80,53 96,55 L106,62 C102,74 92,80 80,80 L62,80 Z" fill="rgb(214,40,48)"/>
    <path d="M24,74 C28,68 40,65 62,69 L64,80 L30,82 C25,82 22,78 24,74 Z" fill="rgb(40,40,44)"/>
    <path d="M98,50 L114,44" stroke="rgb(40,40,44)" stroke-width="6" stroke-linecap="round"/>
    <circle cx="113" cy="64" r="7" fill="${rgb(LAMP)}"/>
  </g>`;
}

// A motorbike with a sidecar: the car of the sidecar on the left.
function sidecar() {
  const shell = [120, 150, 60];
  return `<g transform="translate(0,-8)">
    <path d="M46,68 L54,52 L68,52 L70,68 Z" fill="${rgb(GLASS)}"/>
    <path d="M6,96 C6,78 20,68 40,68 L68,68 C76,68 80,74 80,82 L80,100 C80,106 76,110 70,110 L22,110 C12,110 6,104 6,96 Z" fill="${rgb(shell)}"/>
    <path d="M10,90 L78,90" stroke="${rgb(mix(shell, [255, 255, 255], 0.4))}" stroke-width="5"/>
    ${wheel(38, 116, 16)}
    ${wheel(90, 116, 18)}${wheel(140, 116, 18)}
    <path d="M140,116 L124,70" stroke="${rgb(HUB)}" stroke-width="6" stroke-linecap="round"/>
    <path d="M90,116 L112,102 L124,76" fill="none" stroke="rgb(60,66,72)" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
    <rect x="98" y="96" width="26" height="18" rx="5" fill="rgb(110,118,126)"/>
    <path d="M98,84 C102,76 112,72 124,74 L128,80 C124,88 116,92 108,92 L98,92 Z" fill="rgb(33,110,190)"/>
    <path d="M76,84 C80,80 88,78 98,82 L98,92 L80,92 C76,92 75,88 76,84 Z" fill="rgb(40,40,44)"/>
    <path d="M120,68 L134,62" stroke="rgb(40,40,44)" stroke-width="5" stroke-linecap="round"/>
    <circle cx="133" cy="78" r="6" fill="${rgb(LAMP)}"/>
  </g>`;
}

// The road, straight ahead to a far end near the middle of the screen's
// upper half (the picture fills the screen at 1.5 ×: (640, 253) here lands
// near (960, 700) there), where the vehicles set off.
const ROAD_W = 1280, ROAD_H = 720;
const FAR = { x: 640, y: 253 };
const NEAR_HALF = 780; // half the road's width at the bottom edge

function halfWidth(y) {
  return 6 + (NEAR_HALF - 6) * ((y - FAR.y) / (ROAD_H - FAR.y));
}

// Trapezoids of the centre line, shorter and narrower towards the far end.
function centreLine() {
  const dashes = [];
  for (let z = 1; z < 14; z += 1) {
    const y0 = FAR.y + (ROAD_H - FAR.y) / z;
    const y1 = FAR.y + (ROAD_H - FAR.y) / (z + 0.5);
    const w0 = halfWidth(y0) * 0.025, w1 = halfWidth(y1) * 0.025;
    dashes.push(`<polygon points="${FAR.x - w1},${y1.toFixed(1)} ${FAR.x + w1},${y1.toFixed(1)} ${FAR.x + w0},${y0.toFixed(1)} ${FAR.x - w0},${y0.toFixed(1)}"/>`);
  }
  return `<g fill="rgb(250,250,250)">${dashes.join('')}</g>`;
}

// A tree on the verge, sized by its distance.
function tree(x, y, size) {
  const trunk = size * 0.18;
  return `
    <rect x="${(x - trunk / 2).toFixed(1)}" y="${(y - size * 0.6).toFixed(1)}" width="${trunk.toFixed(1)}" height="${(size * 0.6).toFixed(1)}" fill="rgb(121,85,72)"/>
    <circle cx="${x}" cy="${(y - size * 0.85).toFixed(1)}" r="${(size * 0.45).toFixed(1)}" fill="rgb(56,130,60)"/>
    <circle cx="${(x - size * 0.15).toFixed(1)}" cy="${(y - size * 0.95).toFixed(1)}" r="${(size * 0.22).toFixed(1)}" fill="rgb(90,160,80)"/>`;
}

function road() {
  const edge = (side) => {
    const outer = (y) => FAR.x + side * halfWidth(y) * 0.96;
    const inner = (y) => FAR.x + side * halfWidth(y) * 0.92;
    return `<polygon points="${outer(FAR.y)},${FAR.y} ${inner(FAR.y)},${FAR.y} ${inner(ROAD_H)},${ROAD_H} ${outer(ROAD_H)},${ROAD_H}" fill="rgb(250,250,250)"/>`;
  };
  const trees = [];
  for (let z = 1.6; z < 12; z *= 1.45) {
    const y = FAR.y + (ROAD_H - FAR.y) / z;
    const size = 260 / z;
    trees.push(tree(FAR.x - halfWidth(y) * 1.35, y, size), tree(FAR.x + halfWidth(y) * 1.35, y, size));
  }
  return `
    <defs>
      <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="rgb(120,185,235)"/><stop offset="1" stop-color="rgb(214,234,248)"/></linearGradient>
      <linearGradient id="grass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="rgb(150,196,110)"/><stop offset="1" stop-color="rgb(86,150,64)"/></linearGradient>
      <linearGradient id="tarmac" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="rgb(140,144,150)"/><stop offset="1" stop-color="rgb(84,88,96)"/></linearGradient>
    </defs>
    <rect width="${ROAD_W}" height="${FAR.y + 2}" fill="url(#sky)"/>
    <circle cx="1080" cy="150" r="46" fill="rgb(255,236,150)"/>
    <path d="M0,${FAR.y + 2} C140,${FAR.y - 40} 300,${FAR.y - 30} 430,${FAR.y - 8} C560,${FAR.y - 44} 720,${FAR.y - 52} 860,${FAR.y - 12} C1000,${FAR.y - 40} 1140,${FAR.y - 34} ${ROAD_W},${FAR.y - 6} L${ROAD_W},${FAR.y + 2} Z" fill="rgb(128,170,120)"/>
    <rect y="${FAR.y}" width="${ROAD_W}" height="${ROAD_H - FAR.y}" fill="url(#grass)"/>
    <polygon points="${FAR.x - 6},${FAR.y} ${FAR.x + 6},${FAR.y} ${FAR.x + NEAR_HALF},${ROAD_H} ${FAR.x - NEAR_HALF},${ROAD_H}" fill="url(#tarmac)"/>
    ${edge(-1)}${edge(1)}
    ${centreLine()}
    ${trees.reverse().join('')}`;
}

export default {
  texts: {
    en: {
      Speed1_Description: 'A vehicle drives towards you along the road. Decide as fast as you can whether it is a car: touch Yes (or press the left arrow) for a car and No (or the right arrow) for any other vehicle. If you do not answer in time, the next vehicle comes. The exercise ends after the last vehicle.',
      Speed1_Instruction1: 'Is it a car?',
      Speed1_audio1: 'A vehicle will come towards you along the road. As quickly as you can, press Yes if it is a car, and No if it is any other vehicle.',
    },
    es: {
      Speed1_Description: 'Un vehículo se acerca por la carretera. Decida lo antes posible si es un coche: toque Sí (o pulse la flecha izquierda) si es un coche y No (o la flecha derecha) si es cualquier otro vehículo. Si no responde a tiempo, llega el siguiente vehículo. El ejercicio termina después del último vehículo.',
      Speed1_Instruction1: '¿Es un coche?',
      Speed1_audio1: 'Un vehículo se acercará por la carretera. Lo antes posible, pulse Sí si es un coche y No si es cualquier otro vehículo.',
    },
  },
  frames: {
    libraryVehicles: [
      frame('road.png', ROAD_W, ROAD_H, road),
      frame('coche2.png', 160, 160, hatchback),
      frame('camion2.png', 160, 160, lorry),
      frame('moto2.png', 160, 160, motorbike),
      frame('sidecar.png', 160, 160, sidecar),
    ],
  },
};
