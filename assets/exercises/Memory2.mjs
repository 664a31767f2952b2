// Picture list recall: the objects come from "ObjectsWithWords1.json" and
// "ObjectsWithWords2.json" (already in the catalogue checks); these are its
// texts. The audio texts are sentences the host speaks.
export default {
  texts: {
    en: {
      Memory2_Description: 'Remember the pictures of objects as they appear, one at a time. Then touch their names in the grid of words. It ends when you have found every one that is in the grid, when the time is up, or when you press the red Continue button at the bottom right. The white Continue button below goes back to the exercise.',
      Memory2_Instruction1: 'Remember these objects',
      Memory2_Instruction2: 'Touch the names of the objects you saw',
      Memory2_audio1: 'Look at the pictures and remember the objects.',
      Memory2_audio2: 'Now touch the names of the objects that you saw.',
    },
    es: {
      Memory2_Description: 'Recuerde los dibujos de objetos, que aparecen de uno en uno. Después, toque sus nombres en el tablero de palabras. Termina cuando haya encontrado todos los que están en el tablero, cuando se acabe el tiempo o cuando pulse el botón rojo Continuar, abajo a la derecha. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory2_Instruction1: 'Recuerde estos objetos',
      Memory2_Instruction2: 'Toque los nombres de los objetos que ha visto',
      Memory2_audio1: 'Mire los dibujos y recuerde los objetos.',
      Memory2_audio2: 'Ahora toque los nombres de los objetos que ha visto.',
    },
  },
};
