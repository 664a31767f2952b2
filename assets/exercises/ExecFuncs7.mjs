// Task switching (ExecFuncs7): the white disc of the countdown ring and the
// texts. The shapes are the shared "circulo.png" and "cuadrado.png".
import { frame } from '../art/common.mjs';

const DISC = 100;

export default {
  frames: {
    libraryAuxiliar: [
      frame('circuloNoBorde.png', DISC, DISC, () => `<circle cx="${DISC / 2}" cy="${DISC / 2}" r="${DISC / 2 - 1}" fill="#fff"/>`,
        { preview: { tints: [[180, 180, 180], [70, 123, 64]] } }),
    ],
  },
  texts: {
    en: {
      ExecFuncs7_Description: 'A blue or orange circle or square appears in one of the two panels. Answer the question above that panel with Yes or No before the ring runs out: the left panel asks about the colour, the right one about the shape. With the keys, the left arrow is Yes and the right arrow is No. The exercise ends after the last shape; to stop earlier, press the red Continue button at the bottom right of the screen. The Continue button of this panel goes back to the exercise.',
      ExecFuncs7_Instruction1: 'Answer the question above the shape',
      ExecFuncs7_audio1: 'A shape will appear in one of the two panels. Answer the question above it with Yes or No before the green ring runs out.',
      ExecFuncs7_Question1: 'Is it blue?',
      ExecFuncs7_Question2: 'Is it a circle?',
    },
    es: {
      ExecFuncs7_Description: 'Aparece un círculo o un cuadrado, azul o naranja, en uno de los dos paneles. Responda Sí o No a la pregunta de encima de ese panel antes de que se acabe el anillo: el panel de la izquierda pregunta por el color y el de la derecha por la forma. Con las teclas, la flecha izquierda es Sí y la derecha es No. El ejercicio termina tras la última figura; para terminar antes, pulse el botón rojo Continuar de abajo a la derecha. El botón Continuar de este panel vuelve al ejercicio.',
      ExecFuncs7_Instruction1: 'Responda a la pregunta de encima de la figura',
      ExecFuncs7_audio1: 'Aparecerá una figura en uno de los dos paneles. Responda a la pregunta de encima con Sí o No antes de que se acabe el anillo verde.',
      ExecFuncs7_Question1: '¿Es azul?',
      ExecFuncs7_Question2: '¿Es un círculo?',
    },
  },
};
