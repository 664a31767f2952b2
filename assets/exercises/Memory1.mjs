// Word list recall: the words come from "Words2.json" (already in the
// catalogue checks); these are its texts. The audio texts are sentences the
// host speaks.
export default {
  texts: {
    en: {
      Memory1_Description: 'Remember the words as they appear, one at a time, and are read aloud. Then touch each of them in the grid of words. It ends when you have found them all, when the time is up, or when you press the red Continue button at the bottom right. The white Continue button below goes back to the exercise.',
      Memory1_Instruction1: 'Remember these words',
      Memory1_Instruction2: 'Touch the words that were in the list',
      Memory1_audio1: 'Listen to the words and remember them.',
      Memory1_audio2: 'Now touch the words that were in the list.',
    },
    es: {
      Memory1_Description: 'Recuerde las palabras, que aparecen de una en una y se leen en voz alta. Después, tóquelas en el tablero de palabras. Termina cuando las haya encontrado todas, cuando se acabe el tiempo o cuando pulse el botón rojo Continuar, abajo a la derecha. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory1_Instruction1: 'Recuerde estas palabras',
      Memory1_Instruction2: 'Toque las palabras que estaban en la lista',
      Memory1_audio1: 'Escuche las palabras y recuérdelas.',
      Memory1_audio2: 'Ahora toque las palabras que estaban en la lista.',
    },
  },
};
