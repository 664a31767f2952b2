// The instrument sequence (MemoryLT2Test): its texts, the harmonica no picture
// set has (drawn flat, as the other instruments are), the music staff that
// holds the numbered slots, and the eight instrument phrases.
//
// The phrases are recordings made once by tools/render-instruments.mjs (notes
// written there, played through a General MIDI sound bank) and kept in
// assets/recordings; the build takes their samples as they are.
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { frame, rgb } from '../art/common.mjs';
import { RATE } from '../lib/audio.mjs';

const RECORDINGS = path.join(path.dirname(path.dirname(fileURLToPath(import.meta.url))), 'recordings');

// Table order of the exercise; each name is a picture frame, a sound and two keys.
const INSTRUMENTS = ['tambor', 'guitarra', 'piano', 'violin', 'flauta', 'trompeta', 'armonica', 'acordeon'];

function recording(name) {
  const file = path.join(RECORDINGS, `${name}.ogg`);
  const r = spawnSync('sox', [file, '-t', 'f32', '-c', '1', '-r', String(RATE), '-'], { maxBuffer: 64 << 20 });
  if (r.error || r.status !== 0) throw new Error(`${file}: sox could not read it (${r.error?.message ?? r.stderr})`);
  return Float64Array.from(new Float32Array(r.stdout.buffer, r.stdout.byteOffset, r.stdout.length / 4));
}

const METAL = [204, 214, 221];
const METAL_DARK = [153, 170, 181];
const METAL_LINE = [102, 117, 127];
const COMB = [221, 46, 68];
const HOLE = [41, 47, 51];

// A harmonica lying slightly tilted: two cover plates, the red comb between
// them with its row of holes.
function harmonica() {
  const holes = Array.from({ length: 10 }, (_, i) => `<rect x="${19 + i * 12.4}" y="74" width="8" height="12" rx="1.5" fill="${rgb(HOLE)}"/>`).join('');
  return `
    <g transform="rotate(-12 80 80)">
      <rect x="10" y="92" width="140" height="24" rx="8" fill="${rgb(METAL_DARK)}"/>
      <rect x="12" y="70" width="136" height="20" rx="3" fill="${rgb(COMB)}"/>
      ${holes}
      <rect x="10" y="46" width="140" height="26" rx="8" fill="${rgb(METAL)}"/>
      <rect x="10" y="88" width="140" height="10" rx="3" fill="${rgb(METAL)}"/>
      <path d="M22,56 H138 M22,63 H138" stroke="${rgb(METAL_LINE)}" stroke-width="2.5" stroke-linecap="round"/>
      <path d="M26,106 H134" stroke="${rgb(METAL_LINE)}" stroke-width="2.5" stroke-linecap="round"/>
    </g>`;
}

// The staff of the answer slots: five lines on a white plate, two beamed notes
// at the left. Shown at scale 2, it holds seven slots 72 apart from x = 100 and
// is low enough for the strip above the answers on a 2400 × 1080 screen.
const STAFF_W = 640, STAFF_H = 90;
function musicStaff() {
  const ink = rgb([63, 63, 63]);
  const lines = [17, 31, 45, 59, 73].map((y) => `<line x1="8" y1="${y}" x2="${STAFF_W - 8}" y2="${y}"/>`).join('');
  return `
    <rect x="1.5" y="1.5" width="${STAFF_W - 3}" height="${STAFF_H - 3}" rx="10" fill="#fff" stroke="rgb(180,188,193)" stroke-width="3"/>
    <g stroke="${ink}" stroke-width="2.5" stroke-linecap="round">${lines}
      <line x1="${STAFF_W - 16}" y1="17" x2="${STAFF_W - 16}" y2="73" stroke-width="3"/>
      <line x1="${STAFF_W - 9}" y1="17" x2="${STAFF_W - 9}" y2="73" stroke-width="5"/>
    </g>
    <g fill="${ink}">
      <ellipse cx="20" cy="66" rx="8" ry="6" transform="rotate(-20 20 66)"/>
      <ellipse cx="44" cy="52" rx="8" ry="6" transform="rotate(-20 44 52)"/>
      <rect x="26" y="22" width="3" height="44"/>
      <rect x="50" y="12" width="3" height="40"/>
      <path d="M26,22 L53,12 L53,19 L26,29 Z"/>
    </g>`;
}

const soundFile = (name) => `sounds/instruments/${name}.ogg`;
const same = (make) => Object.fromEntries(INSTRUMENTS.flatMap(make));

export default {
  texts: {
    en: {
      MemoryLP2_Description: 'You will hear some musical instruments, one after another. Then touch their pictures in the same order (or use the arrows and Enter). The numbered boxes on the staff count the sounds; each one turns over when you answer, to show the instrument that played. A round ends when every sound is answered, when its time is up, or when you press the red Continue button at the bottom right. The exercise has three rounds. The white Continue button below goes back to the exercise.',
      MemoryLP2_Instruction1: 'Listen to the instruments',
      MemoryLP2_Instruction2: 'Touch the instruments in the order you heard them',
      MemoryLP2_audio1: 'Listen carefully to the musical instruments, one after another.',
      MemoryLP2_audio2: 'Now touch the pictures of the instruments in the same order in which you heard them.',
      ...same((n) => [[`${n}_sound`, soundFile(n)], [`${n}.png`, `${n}.png`]]),
    },
    es: {
      MemoryLP2_Description: 'Oirá algunos instrumentos musicales, uno tras otro. Después, toque sus dibujos en el mismo orden (o use las flechas e Intro). Las casillas numeradas del pentagrama cuentan los sonidos; cada una se da la vuelta al responder y muestra el instrumento que sonó. Una ronda termina cuando ha respondido a todos los sonidos, cuando se acaba su tiempo o cuando pulsa el botón rojo Continuar, abajo a la derecha. El ejercicio tiene tres rondas. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      MemoryLP2_Instruction1: 'Escuche los instrumentos',
      MemoryLP2_Instruction2: 'Toque los instrumentos en el orden en que los oyó',
      MemoryLP2_audio1: 'Escuche con atención los instrumentos musicales, uno tras otro.',
      MemoryLP2_audio2: 'Ahora toque los dibujos de los instrumentos en el mismo orden en que los oyó.',
      ...same((n) => [[`${n}_sound`, soundFile(n)], [`${n}.png`, `${n}.png`]]),
    },
  },
  frames: {
    libraryMusical: [
      frame('armonica.png', 160, 160, harmonica),
      frame('musicStaff.png', STAFF_W, STAFF_H, musicStaff),
    ],
  },
  sounds: INSTRUMENTS.map((name) => ({ file: soundFile(name), make: () => recording(name), seconds: [1.5, 3.5] })),
};
