// Which vehicle signalled longer (Perception4): the light one vehicle
// flashes, the two horns and the texts. The road, the lorry and the car are
// the shared frames of libraryVehicles.
import { RATE, buffer, fade, normalise } from '../lib/audio.mjs';

// A warm round glow, bright in the middle: a lamp seen switched on.
function light() {
  return `
    <defs>
      <radialGradient id="glow" cx="30" cy="30" r="30" gradientUnits="userSpaceOnUse">
        <stop offset="0" stop-color="rgb(255,255,245)" stop-opacity="1"/>
        <stop offset="0.28" stop-color="rgb(255,246,170)" stop-opacity="1"/>
        <stop offset="0.6" stop-color="rgb(255,196,40)" stop-opacity="0.7"/>
        <stop offset="1" stop-color="rgb(255,160,0)" stop-opacity="0"/>
      </radialGradient>
    </defs>
    <circle cx="30" cy="30" r="30" fill="url(#glow)"/>`;
}

// Longer than the long signal (5 s): the exercise cuts a horn off when its
// signal ends, so a file that ended first would make the signal shorter.
const HORN_SECONDS = 6;

// A steady horn: two reed tones a little apart, each with its harmonics,
// full level from the first milliseconds. `odd` weighs the odd harmonics up
// for the reedy buzz of a small horn.
function horn(tones, { harmonics, odd }) {
  const out = buffer(HORN_SECONDS);
  for (const f of tones) {
    for (let k = 1; k <= harmonics; k += 1) {
      const fk = f * k;
      if (fk > RATE / 2.5) break;
      const amp = (k % 2 === 1 ? 1 : 1 - odd) / k;
      const w = (2 * Math.PI * fk) / RATE;
      const phase = (k * 0.7 + f) % (2 * Math.PI);
      for (let i = 0; i < out.length; i += 1) out[i] += amp * Math.sin(w * i + phase);
    }
  }
  return fade(normalise(out), 0.005, 0.05);
}

const HORN_FILE = 'sounds/perception/horn_lorry.ogg';
const CAR_FILE = 'sounds/perception/horn_car.ogg';

export default {
  texts: {
    en: {
      Perception4_Description: 'A lorry and a car come along the road, one after the other. Each gives a signal when it arrives: one sounds its horn, the other switches on a light. Then touch the vehicle whose signal lasted longer (or press the left arrow for the lorry, the right arrow for the car). The red Continue button at the bottom right, or the down arrow and Enter, skips the question. The exercise ends after the last pair. Continue here goes back to the exercise.',
      Perception4_Instruction1: 'Watch and listen to the signals',
      Perception4_Instruction2: 'Which signal lasted longer? Touch its vehicle',
      Perception4_audio1: 'A lorry and a car will come along the road. Each one will give a signal: its horn or a light. Notice how long each signal lasts.',
      Perception4_audio2: 'Touch the vehicle whose signal lasted longer.',
      horn: HORN_FILE,
      car: CAR_FILE,
    },
    es: {
      Perception4_Description: 'Un camión y un coche llegan por la carretera, uno detrás del otro. Cada uno da una señal al llegar: uno toca el claxon y el otro enciende una luz. Después, toque el vehículo cuya señal duró más (o pulse la flecha izquierda para el camión y la derecha para el coche). El botón rojo Continuar, abajo a la derecha, o la flecha abajo e Intro, salta la pregunta. El ejercicio termina tras la última pareja. Continuar aquí vuelve al ejercicio.',
      Perception4_Instruction1: 'Mire y escuche las señales',
      Perception4_Instruction2: '¿Qué señal duró más? Toque su vehículo',
      Perception4_audio1: 'Un camión y un coche llegarán por la carretera. Cada uno dará una señal: su claxon o una luz. Fíjese en cuánto dura cada señal.',
      Perception4_audio2: 'Toque el vehículo cuya señal duró más.',
      horn: HORN_FILE,
      car: CAR_FILE,
    },
  },
  frames: {
    libraryAuxiliar: [{ name: 'light.png', width: 60, height: 60, svg: light }],
  },
  sounds: [
    // The lorry's: low and broad, as an air horn.
    { file: HORN_FILE, make: () => horn([155.6, 196.0], { harmonics: 24, odd: 0.2 }), seconds: [5.5, 7] },
    // The car's: higher and reedy.
    { file: CAR_FILE, make: () => horn([415.3, 523.3], { harmonics: 12, odd: 0.6 }), seconds: [5.5, 7] },
  ],
};
