// Hidden ball tracking (VisioMotor1Test): the stop sign, the demonstration's
// ghost ball and the texts. The demonstrations' banner "Tutorial_Text1" comes
// with the card pairs (MemoryLP1.mjs); the ball itself is "bola2.png", the
// dots "white-circle.png", the hand and the tick are the shared ones.
import { frame, polygonPoints, rgb } from '../art/common.mjs';

const SIGN = 160;
const SIGN_RED = [200, 30, 40];
const SIGN_EDGE = [130, 16, 24];

// An octagonal stop sign with a raised open hand on it: it reads without a
// word in either language.
function stopSign() {
  const c = SIGN / 2;
  const fingers = [[52, 40, 58], [68, 30, 66], [84, 32, 64], [100, 42, 54]]
    .map(([x, top, h]) => `<rect x="${x - 7}" y="${top}" width="14" height="${h}" rx="7"/>`).join('');
  return `
    <polygon points="${polygonPoints(c, c, 77, 8, { rotate: 22.5 })}" fill="${rgb(SIGN_EDGE)}"/>
    <polygon points="${polygonPoints(c, c, 73, 8, { rotate: 22.5 })}" fill="#fff"/>
    <polygon points="${polygonPoints(c, c, 66, 8, { rotate: 22.5 })}" fill="${rgb(SIGN_RED)}"/>
    <g fill="#fff">
      ${fingers}
      <rect x="45" y="70" width="62" height="56" rx="20"/>
      <rect x="99" y="84" width="14" height="40" rx="7" transform="rotate(28 106 104)"/>
    </g>`;
}

// The ghost ball shows where the hidden ball goes: a dashed slate ring with
// a faint fill, nothing like the shiny orange ball.
const BALL = 52;
function ghostBall() {
  const c = BALL / 2;
  return `
    <circle cx="${c}" cy="${c}" r="23" fill="rgb(95,100,117)" fill-opacity="0.18"/>
    <circle cx="${c}" cy="${c}" r="23" fill="none" stroke="rgb(95,100,117)" stroke-width="3.5" stroke-dasharray="7 5"/>
    <circle cx="${c}" cy="${c}" r="4" fill="rgb(95,100,117)"/>`;
}

export default {
  frames: {
    libraryAuxiliar: [frame('stop.png', SIGN, SIGN, stopSign)],
    libraryTutorial: [frame('ballTutorial.png', BALL, BALL, ghostBall)],
  },
  texts: {
    en: {
      VisioMotor1_Description: 'An orange ball moves over the dots. It fades away but keeps moving, and it stops when the stop sign shows and the bell rings: then touch the place where the hidden ball stopped. The red Continue button at the bottom right gives up that turn. The exercise ends after its last turn. Below, Continue goes back to the exercise and Exit ends the session.',
      VisioMotor1_Instruction1: 'Follow the orange ball with your eyes',
      VisioMotor1_Instruction2: 'Where did the ball stop? Touch that place',
      VisioMotor1_Tutorial_Text1: 'Example: watch the ball and where it stops',
      VisioMotor1_audio1: 'Follow the orange ball with your eyes. It will disappear, but it keeps moving. When the stop sign appears and the bell rings, touch the place where the ball stopped.',
      VisioMotor1_audio2: 'Touch where the ball stopped.',
    },
    es: {
      VisioMotor1_Description: 'Una bola naranja se mueve sobre los puntos. Se desvanece, pero sigue moviéndose, y se para cuando aparece la señal de stop y suena la campana: entonces toque el lugar donde se paró la bola oculta. El botón rojo Continuar de abajo a la derecha renuncia a ese turno. El ejercicio termina tras el último turno. Abajo, Continuar vuelve al ejercicio y Salir termina la sesión.',
      VisioMotor1_Instruction1: 'Siga la bola naranja con la vista',
      VisioMotor1_Instruction2: '¿Dónde se paró la bola? Toque ese lugar',
      VisioMotor1_Tutorial_Text1: 'Ejemplo: mire la bola y dónde se para',
      VisioMotor1_audio1: 'Siga la bola naranja con la vista. Desaparecerá, pero sigue moviéndose. Cuando aparezca la señal de stop y suene la campana, toque el lugar donde se paró la bola.',
      VisioMotor1_audio2: 'Toque donde se paró la bola.',
    },
  },
};
