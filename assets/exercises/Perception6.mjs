// Find the triangles like the model (Perception6): the tick on a piece found
// and the texts. The pieces are the frames of "Triangles.plist"
// (ExecFuncs6.mjs); the chances caption is the shared "chances".
import { frame } from '../art/common.mjs';

// A bold green tick with a dark rim, clear on the light triangle. Within 44 px
// of its centre, so on a piece it stays clear of the corner shapes, whose
// edges are at least 46 px from the piece's centre.
function check() {
  const path = 'M20,48 L38,66 L71,26';
  return `
    <path d="${path}" fill="none" stroke="rgb(27,94,32)" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>
    <path d="${path}" fill="none" stroke="rgb(76,175,80)" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>`;
}

export default {
  texts: {
    en: {
      Perception6_Description: 'Look at the model triangle on the right. Touch every triangle in the grid that is exactly like it, even if it is turned; watch out for mirror images, which have the two lower shapes swapped. A triangle you find gets a tick; a wrong one goes pale and uses up a chance. You can also move the hand with the arrows and press Enter. The exercise ends when you have found them all, after three wrong touches, when the time runs out, or when you press the red Continue button at the bottom right. Continue here goes back to the exercise.',
      Perception6_Instruction1: 'Touch every triangle like the model',
      Perception6_audio1: 'Look at the model triangle. Then touch all the triangles that are the same as the model, even if they are turned. Be careful with the ones that are its mirror image.',
    },
    es: {
      Perception6_Description: 'Mire el triángulo modelo de la derecha. Toque cada triángulo de la cuadrícula que sea exactamente igual, aunque esté girado; cuidado con las imágenes en espejo, que tienen cambiadas las dos figuras de abajo. El triángulo que encuentre queda marcado; uno equivocado se aclara y gasta un intento. También puede mover la mano con las flechas y pulsar Intro. El ejercicio termina cuando los haya encontrado todos, tras tres toques equivocados, cuando se acaba el tiempo o al pulsar el botón rojo Continuar, abajo a la derecha. Continuar aquí vuelve al ejercicio.',
      Perception6_Instruction1: 'Toque cada triángulo igual al modelo',
      Perception6_audio1: 'Mire el triángulo modelo. Después toque todos los triángulos que son iguales al modelo, aunque estén girados. Tenga cuidado con los que son su imagen en espejo.',
    },
  },
  frames: {
    libraryAuxiliar: [frame('check.png', 90, 90, check)],
  },
};
