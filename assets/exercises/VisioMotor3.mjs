// Pattern copy (VisioMotor3Test): "VisioMotor3_patterns.plist" and the pause
// text. The figures, the title and the voice come with Memory13.mjs.
import { PATTERN_FIGURE_NAMES, PATTERN_FIGURE_SIZE } from '../art/patternFigures.mjs';
import { makePatterns, patternPlist } from '../lib/patterns.mjs';

const FRAMES = new Map(PATTERN_FIGURE_NAMES.map((n) => [n, { sw: PATTERN_FIGURE_SIZE, sh: PATTERN_FIGURE_SIZE }]));
// The model on the left, the copy the same on the right, clear of the
// bottom-right button with its focus frame (1660..1920 x 0..98).
const LAYOUT = { spacing: [100, 50, 25], places: [{ dx: 0 }, { dx: 960, clearOf: [[1660, 0, 1920, 98]] }] };
const SETS = [
  { counts: [4], grid: 8, spacing: 100, scales: [0.6, 0.7, 0.8] },
  { counts: [5], grid: 16, spacing: 50, scales: [0.5, 0.6, 0.7] },
  { counts: [5, 6], grid: 32, spacing: 25, scales: [0.45, 0.55, 0.65] },
];

const patterns = () => patternPlist(makePatterns({
  seed: 1033,
  grid: 8,
  sets: SETS,
  perCount: 8,
  names: PATTERN_FIGURE_NAMES,
  frames: FRAMES,
  rotations: [0, 45, 90, 135, 180, 225, 270, 315],
  layout: LAYOUT,
}));

const KEYS_EN = 'With the keys: the arrows choose a figure, Enter picks it up, the arrows move it from dot to dot and Enter puts it down.';
const KEYS_ES = 'Con las teclas: las flechas eligen una figura, Intro la coge, las flechas la mueven de punto en punto e Intro la deja.';

export default {
  data: {
    'VisioMotor3_patterns.plist': {
      write: patterns,
      check: {
        rule: 'patterns', sets: 3, grid: SETS.map((s) => s.grid), counts: SETS.map((s) => s.counts), perCount: 6,
        distinct: true, layout: LAYOUT,
      },
    },
  },
  texts: {
    en: {
      VisioMotor3_Description: `A pattern of coloured figures stands on the dots on the left. Drag the figures lying on the right onto the dots on the right so that they make the same pattern: one figure is already in its place. The exercise ends when the copy is complete, when the time is up, or with the red Continue button at the bottom right, which ends it as it stands. ${KEYS_EN} Below, Continue goes back to the exercise and Exit ends the session.`,
    },
    es: {
      VisioMotor3_Description: `Un modelo de figuras de colores está sobre los puntos de la izquierda. Arrastre las figuras que hay a la derecha sobre los puntos de la derecha para formar el mismo modelo: una figura ya está en su sitio. El ejercicio termina cuando la copia está completa, cuando se acaba el tiempo o con el botón rojo Continuar de abajo a la derecha, que lo termina tal como está. ${KEYS_ES} Abajo, Continuar vuelve al ejercicio y Salir termina la sesión.`,
    },
  },
};
