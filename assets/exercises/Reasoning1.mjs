// Letter series completion (Reasoning1): texts only; the tiles are the shared
// "box.png" of libraryAuxiliar.
export default {
  texts: {
    en: {
      Reasoning1_Description: 'A row of letters follows a rule and ends in a question mark. When the letter buttons appear below it, touch the letter that replaces the question mark (or choose it with the left and right arrows and press Enter). The exercise ends after the last row. The red Continue button at the bottom right skips a row; the Continue button of this panel returns to the exercise.',
      Reasoning1_Instruction1: 'Which letter goes in place of the question mark?',
      Reasoning1_audio1: 'Look at the row of letters and find the rule it follows. Then touch the letter that goes in place of the question mark.',
    },
    es: {
      Reasoning1_Description: 'Una fila de letras sigue una regla y termina en un signo de interrogación. Cuando aparezcan debajo los botones de letras, toque la letra que va en lugar del signo de interrogación (o elíjala con las flechas izquierda y derecha y pulse Intro). El ejercicio termina después de la última fila. El botón rojo Continuar, abajo a la derecha, salta la fila; el botón Continuar de este panel vuelve al ejercicio.',
      Reasoning1_Instruction1: '¿Qué letra va en lugar del signo de interrogación?',
      Reasoning1_audio1: 'Mire la fila de letras y descubra la regla que sigue. Después, toque la letra que va en lugar del signo de interrogación.',
    },
  },
};
