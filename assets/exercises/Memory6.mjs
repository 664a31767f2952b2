// Coloured button sequence with tones (memory exercises 5 and 6): the four
// lit overlays, the size of "white-box.png", and the texts. The tones and the
// bell are shared sounds; the audio texts are sentences the host speaks.
import { frame, mix, rgb, WHITE } from '../art/common.mjs';

// name, the lit colour (the button itself is the white cell tinted darker)
const LIGHTS = [
  ['red', [255, 64, 56]],
  ['green', [64, 214, 72]],
  ['blue', [72, 128, 255]],
  ['yellow', [255, 232, 48]],
];

// A cell that glows: bright at the centre, its own colour at the edge, with a
// light rim, so a lit button reads at once against its dark resting tint.
function lit(id, colour) {
  const centre = mix(colour, WHITE, 0.7);
  const edge = mix(colour, [0, 0, 0], 0.08);
  return `
    <defs><radialGradient id="lit${id}" cx="0.5" cy="0.45" r="0.72">
      <stop offset="0" stop-color="${rgb(centre)}"/><stop offset="0.55" stop-color="${rgb(colour)}"/><stop offset="1" stop-color="${rgb(edge)}"/>
    </radialGradient></defs>
    <rect x="2" y="2" width="136" height="136" rx="14" fill="url(#lit${id})"/>
    <rect x="7" y="7" width="126" height="126" rx="11" fill="none" stroke="#fff" stroke-opacity="0.7" stroke-width="4"/>`;
}

export default {
  frames: {
    libraryAuxiliar: LIGHTS.map(([name, colour], i) => frame(`${name}-box.png`, 140, 140, () => lit(i, colour))),
  },
  texts: {
    en: {
      Memory6_Description: 'Touch the screen to start each sequence. The four buttons light up one after another, each with its own tone; when the bell rings, press them in the same order, by touch or with the arrows and Enter. A sequence ends when you have pressed all of it, when the time is up, or when you press the red Continue button at the bottom right, which gives it up. It ends after the last sequence. The white Continue button below goes back to the exercise.',
      Memory6_Instruction1: 'Watch the buttons light up, then press them in the same order',
      Memory6_Instruction2: 'Now press the buttons in the same order',
      Memory6_audio1: 'Watch the buttons light up and listen to their tones. When the bell rings, press them in the same order.',
      Memory6_audio2: 'Now press the buttons in the same order.',
    },
    es: {
      Memory6_Description: 'Toque la pantalla para empezar cada secuencia. Los cuatro botones se iluminan uno tras otro, cada uno con su propio tono; cuando suene la campana, púlselos en el mismo orden, tocándolos o con las flechas y Enter. Una secuencia termina cuando la ha pulsado entera, cuando se acaba el tiempo o cuando pulsa el botón rojo Continuar, abajo a la derecha, que la abandona. Termina después de la última secuencia. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory6_Instruction1: 'Mire cómo se iluminan los botones y púlselos en el mismo orden',
      Memory6_Instruction2: 'Ahora pulse los botones en el mismo orden',
      Memory6_audio1: 'Mire cómo se iluminan los botones y escuche sus tonos. Cuando suene la campana, púlselos en el mismo orden.',
      Memory6_audio2: 'Ahora pulse los botones en el mismo orden.',
    },
  },
};
