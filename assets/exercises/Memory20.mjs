// Pattern recolouring from memory (memory exercise 20): its pattern file and
// texts. The figures are the shared "patternFigure1.png" .. "patternFigure10.png"
// (100 px, white with a dark outline) of libraryAuxiliar; the palette is the
// shared "box.png".
//
// Grid point (i, j) stands at the window centre + (-100 - 50 i, 300 - 50 j).
// The patterns keep to rows 1 to 11, so that they stay clear of the title bar
// and of the touch-to-continue strip on a 16:9 screen and on a wider one too
// (1920 x 864 in design units), and to turns of a quarter, so that a figure's
// drawn square is the one a drop is judged by.
import { DATA_RULES, readPlist } from '../lib/data.mjs';

const FILE = 'Memory20_patterns.plist';
const GRID = 16, SETS = 5, PATTERNS = 8;
const FRAMES = Array.from({ length: 10 }, (_, k) => `patternFigure${k + 1}.png`);
const SCALES = [0.8, 1.0, 1.2];
const TURNS = [0, 90, 180, 270];
const ROWS = [1, 11];
// Figures stand at least this far apart, edge to edge.
const GAP = 10;
const FIGURE = 100;
// The screens the file must fit: window sizes in design units, the title bar.
const SCREENS = [[1920, 1080], [1920, 864]];
const TITLE = 120;

const point = (W, H, i, j) => [W / 2 - 100 - 50 * i, H / 2 + 300 - 50 * j];

// A fixed stream, so the file is the same on every build.
function stream(seed) {
  let s = seed >>> 0;
  return (n) => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return Math.floor((s / 2 ** 32) * n);
  };
}

const apart = (a, b) => {
  const [ax, ay] = point(1920, 1080, a.column, a.row);
  const [bx, by] = point(1920, 1080, b.column, b.row);
  const reach = (FIGURE * (a.scale + b.scale)) / 2 + GAP;
  return Math.abs(ax - bx) >= reach || Math.abs(ay - by) >= reach;
};

function makePattern(n, draw) {
  for (;;) {
    const frames = [...FRAMES];
    const figures = [];
    for (let k = 0; k < n; k++) {
      const name = frames.splice(draw(frames.length), 1)[0];
      const scale = SCALES[draw(SCALES.length)];
      const rotation = TURNS[draw(TURNS.length)];
      let placed = null;
      for (let tries = 0; tries < 200 && !placed; tries++) {
        const f = { name, scale, rotation, column: draw(GRID), row: ROWS[0] + draw(ROWS[1] - ROWS[0] + 1) };
        if (figures.every((g) => apart(f, g))) placed = f;
      }
      if (!placed) break;
      figures.push(placed);
    }
    if (figures.length === n) return figures;
  }
}

export function patternSets() {
  const draw = stream(20);
  return Array.from({ length: SETS }, (_, s) => Array.from({ length: PATTERNS }, () => makePattern(s + 1, draw)));
}

const real = (v) => (Number.isInteger(v) ? v.toFixed(1) : String(v));
const figureXml = (f) => `<dict><key>name</key><string>${f.name}</string>`
  + `<key>scale</key><real>${real(f.scale)}</real><key>rotation</key><real>${real(f.rotation)}</real>`
  + `<key>width</key><integer>${f.column}</integer><key>height</key><integer>${f.row}</integer></dict>`;

function write() {
  const sets = patternSets().map((set) => {
    const patterns = set.map((pattern, p) => {
      const figures = pattern.map((f, k) => `<key>figure${k + 1}</key>${figureXml(f)}`).join('');
      return `    <key>pattern${String(p + 1).padStart(2, '0')}</key>\n    <dict>${figures}</dict>`;
    });
    return `  <dict>\n${patterns.join('\n')}\n  </dict>`;
  });
  return `<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n`
    + `<plist version="1.0">\n<array>\n${sets.join('\n')}\n</array>\n</plist>\n`;
}

// The shape rule, then what the exercise needs of each pattern: set s holds
// at least six patterns of s + 1 figures; no two figures of a pattern share a
// point or a picture (twins swapped would read as wrong) or overlap (a drop
// paints every figure it covers); every figure lies in the left half, below
// the title bar, on every screen.
export function checkPatterns(text, context) {
  const faults = DATA_RULES.patterns({ sets: SETS, grid: GRID })(text, context);
  if (faults.length) return faults;
  const root = readPlist(text);
  root.value.forEach((set, s) => {
    const patterns = [...set.value.entries()];
    if (patterns.length < 6) faults.push(`set ${s}: ${patterns.length} patterns; at least 6 are wanted`);
    for (const [key, pattern] of patterns) {
      const at = `set ${s}: ${key}`;
      const figures = [...pattern.value.values()].map((f) => {
        const v = (k) => f.value.get(k).value;
        const frame = context.frames.get(v('name'));
        return { name: v('name'), scale: v('scale'), column: v('width'), row: v('height'), w: frame.sw * v('scale'), h: frame.sh * v('scale') };
      });
      if (figures.length !== s + 1) faults.push(`${at}: ${figures.length} figures; set ${s} plays ${s + 1}`);
      if (figures.length > 9) faults.push(`${at}: ${figures.length} figures; there are nine colours`);
      figures.forEach((a, k) => {
        for (const [W, H] of SCREENS) {
          const [x, y] = point(W, H, a.column, a.row);
          if (x - a.w / 2 < 0 || x + a.w / 2 > W / 2 || y - a.h / 2 < 0 || y + a.h / 2 > H - TITLE) {
            faults.push(`${at}: figure${k + 1} leaves the left half below the title bar on a ${W} x ${H} screen`);
          }
        }
        figures.slice(k + 1).forEach((b, d) => {
          const other = `figure${k + 1} and figure${k + d + 2}`;
          if (a.column === b.column && a.row === b.row) faults.push(`${at}: ${other} share a point`);
          if (a.name === b.name) faults.push(`${at}: ${other} share the picture ${a.name}`);
          const [ax, ay] = point(1920, 1080, a.column, a.row);
          const [bx, by] = point(1920, 1080, b.column, b.row);
          if (Math.abs(ax - bx) < (a.w + b.w) / 2 && Math.abs(ay - by) < (a.h + b.h) / 2) faults.push(`${at}: ${other} overlap`);
        });
      });
    }
  });
  return faults;
}

export default {
  data: {
    [FILE]: { write, check: checkPatterns },
  },
  texts: {
    en: {
      Memory20_Description: 'Coloured figures show on the left for a few seconds. Remember the colour of each. Then the figures turn white: paint each one back by dragging its colour from the boxes on the right and dropping it on the figure (or pick a colour with the arrows and Enter, then move to a figure and press Enter again). A colour dropped on a figure paints it, right or wrong, and you may paint it again. The exercise ends when every figure has its colour, when the time runs out, or when you press the red Continue button at the bottom right, which ends it as it stands. The white Continue button below goes back to the exercise.',
      Memory20_Instruction1: 'Remember the colours, then drag each colour back onto its figure',
      Memory20_audio1: 'Remember the colour of each figure. When they turn white, drag each colour from the boxes on the right onto its figure.',
    },
    es: {
      Memory20_Description: 'A la izquierda aparecen figuras de colores durante unos segundos. Recuerde el color de cada una. Después las figuras se vuelven blancas: vuelva a pintar cada una arrastrando su color desde las cajas de la derecha y soltándolo sobre la figura (o elija un color con las flechas e Intro, muévase a una figura y pulse Intro otra vez). Un color soltado sobre una figura la pinta, bien o mal, y puede volver a pintarla. El ejercicio termina cuando todas las figuras tienen su color, cuando se acaba el tiempo o cuando pulsa el botón rojo Continuar, abajo a la derecha, que lo termina tal como está. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory20_Instruction1: 'Recuerde los colores y luego arrastre cada color a su figura',
      Memory20_audio1: 'Recuerde el color de cada figura. Cuando se vuelvan blancas, arrastre cada color desde las cajas de la derecha hasta su figura.',
    },
  },
};
