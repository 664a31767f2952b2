// Pattern recolouring from memory (memory exercise 20): its pattern file and
// texts. The figures are the shared "patternFigure1.png" .. "patternFigure10.png"
// (100 px, white with a dark outline) of libraryAuxiliar; the palette is the
// shared "box.png".
//
// Grid point (i, j) stands at the window centre + (-100 - 50 i, 300 - 50 j).
// The layout is checked on the 1920 x 1080 screen; on a wider one (1920 x 864
// in design units) the window centre is 108 lower, so the figures keep out
// of the top 108 below the title bar and stay above 108 + the height of the
// touch-to-continue strip there (96), and fit both screens. Turns are
// quarters, so a figure's drawn square is the one a drop is judged by.
import { PATTERN_FIGURE_NAMES, PATTERN_FIGURE_SIZES } from '../art/patternFigures.mjs';
import { makePatterns, patternPlist } from '../lib/patterns.mjs';

const FRAMES = PATTERN_FIGURE_SIZES;
const WIDE_SHIFT = 108, WIDE_STRIP = 96;
const LAYOUT = {
  spacing: 50,
  places: [{ dx: 0, clearOf: [[0, 960 - WIDE_SHIFT, 960, 960]] }],
  bottom: WIDE_SHIFT + WIDE_STRIP,
};
// Set s plays s + 1 figures, one colour each of nine.
const COUNTS = [[1], [2], [3], [4], [5]];

const patterns = () => patternPlist(makePatterns({
  seed: 2011,
  grid: 16,
  sets: COUNTS.map((counts) => ({ counts, spacing: 50, scales: [0.8, 1.0, 1.2] })),
  perCount: 8,
  names: PATTERN_FIGURE_NAMES,
  frames: FRAMES,
  rotations: [0, 90, 180, 270],
  layout: LAYOUT,
}));

export default {
  data: {
    'Memory20_patterns.plist': {
      write: patterns,
      check: { rule: 'patterns', sets: 5, grid: 16, counts: COUNTS, perCount: 6, maxFigures: 9, distinct: true, layout: LAYOUT },
    },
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
