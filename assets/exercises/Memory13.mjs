// Pattern reconstruction from memory (Memory13Test): the figures every pattern
// exercise draws from (libraryAuxiliar), "Memory13_patterns.plist" and the
// texts, also those the pattern copy (VisioMotor3Test) shows and says. The
// dots are the shared "white-circle.png".
import { PATTERN_FIGURE_NAMES, PATTERN_FIGURE_SIZE, patternFigureFrames } from '../art/patternFigures.mjs';
import { makePatterns, patternPlist } from '../lib/patterns.mjs';

const FRAMES = new Map(PATTERN_FIGURE_NAMES.map((n) => [n, { sw: PATTERN_FIGURE_SIZE, sh: PATTERN_FIGURE_SIZE }]));
// Figures stay above the blinking start strip (y up to 118) that a
// self-administered run shows under the pattern.
const LAYOUT = { spacing: 100, places: [{ dx: 0 }], bottom: 120 };
const COUNTS = [[2], [3], [4], [5], [6]];

const patterns = () => patternPlist(makePatterns({
  seed: 1307,
  grid: 8,
  sets: COUNTS.map((counts) => ({ counts, spacing: 100, scales: [0.6, 0.7, 0.8] })),
  perCount: 8,
  names: PATTERN_FIGURE_NAMES,
  frames: FRAMES,
  rotations: [0, 45, 90, 135, 180, 225, 270, 315],
  layout: LAYOUT,
}));

const KEYS_EN = 'With the keys: the arrows choose a figure, Enter picks it up, the arrows move it from dot to dot and Enter puts it down.';
const KEYS_ES = 'Con las teclas: las flechas eligen una figura, Intro la coge, las flechas la mueven de punto en punto e Intro la deja.';

export default {
  frames: { libraryAuxiliar: patternFigureFrames() },
  data: {
    'Memory13_patterns.plist': {
      write: patterns,
      check: { rule: 'patterns', sets: 5, grid: 8, counts: COUNTS, perCount: 6, distinct: true, layout: LAYOUT },
    },
  },
  texts: {
    en: {
      Memory13_Description: `Coloured figures appear on a grid of dots and then disappear. Drag each figure from the right onto the dot where it was: the white figure is already in its place and helps you, and figures in colours that were not shown must stay on the right. The exercise ends when everything is in place, when the time is up, or with the red Continue button at the bottom right, which ends it as it stands. ${KEYS_EN} Below, Continue goes back to the exercise and Exit ends the session.`,
      Memory13_Instruction1b: 'Remember the figures and where they are',
      Memory13_audio1b: 'Look at the coloured figures on the dots and remember where each one is.',
      Memory13_Instruction2b: 'Drag each figure to the dot where it was',
      Memory13_audio2b: 'Now drag each figure onto the dot where it was. The white figure is already in place. Leave on the right any figure in a colour you did not see.',
      Memory13_Instruction1a: 'Copy the pattern onto the dots on the right',
      Memory13_audio1a: 'Copy the pattern on the left onto the dots on the right. Drag each coloured figure to its place. One figure is already in place and shows you where to start.',
    },
    es: {
      Memory13_Description: `Unas figuras de colores aparecen sobre una cuadrícula de puntos y luego desaparecen. Arrastre cada figura desde la derecha hasta el punto donde estaba: la figura blanca ya está en su sitio y le sirve de guía, y las figuras de colores que no se mostraron deben quedarse a la derecha. El ejercicio termina cuando todo está en su sitio, cuando se acaba el tiempo o con el botón rojo Continuar de abajo a la derecha, que lo termina tal como está. ${KEYS_ES} Abajo, Continuar vuelve al ejercicio y Salir termina la sesión.`,
      Memory13_Instruction1b: 'Recuerde las figuras y dónde están',
      Memory13_audio1b: 'Mire las figuras de colores sobre los puntos y recuerde dónde está cada una.',
      Memory13_Instruction2b: 'Arrastre cada figura al punto donde estaba',
      Memory13_audio2b: 'Ahora arrastre cada figura al punto donde estaba. La figura blanca ya está en su sitio. Deje a la derecha las figuras de colores que no vio.',
      Memory13_Instruction1a: 'Copie el modelo en los puntos de la derecha',
      Memory13_audio1a: 'Copie el modelo de la izquierda en los puntos de la derecha. Arrastre cada figura de color a su sitio. Una figura ya está colocada y le indica por dónde empezar.',
    },
  },
};
