// Touch the numbers in order (exercises 2 and 3 of calculation). The
// instruction is "Calc3_Instruction1" followed at once by "Calc3_Instruction2a"
// or "…2b", so the second part starts with its own comma and space.
export default {
  texts: {
    en: {
      Calc3_Description: 'Numbers appear in blue squares. Touch them one by one in the order the title gives: from the smallest to the largest, or from the largest to the smallest (or choose each with the arrows and press Enter). A set ends when you have found all its numbers or its time runs out. The red Continue button at the bottom right gives up the set; the Continue button of this panel returns to the exercise.',
      Calc3_Instruction1: 'Touch the numbers in order',
      Calc3_Instruction2a: ', from the smallest to the largest',
      Calc3_Instruction2b: ', from the largest to the smallest',
      Calc3_audio1: 'Numbers will appear on the screen. Touch them in order, one after another.',
      Calc3_audio2a: 'Going up: start with the smallest number.',
      Calc3_audio2b: 'Going down: start with the largest number.',
    },
    es: {
      Calc3_Description: 'Aparecen números en cuadrados azules. Tóquelos uno a uno en el orden que indica el título: de menor a mayor, o de mayor a menor (o elija cada uno con las flechas y pulse Intro). Una serie termina cuando ha encontrado todos sus números o se acaba su tiempo. El botón rojo Continuar, abajo a la derecha, abandona la serie; el botón Continuar de este panel vuelve al ejercicio.',
      Calc3_Instruction1: 'Toque los números en orden',
      Calc3_Instruction2a: ', de menor a mayor',
      Calc3_Instruction2b: ', de mayor a menor',
      Calc3_audio1: 'Aparecerán números en la pantalla. Tóquelos en orden, uno detrás de otro.',
      Calc3_audio2a: 'Hacia arriba: empiece por el número más pequeño.',
      Calc3_audio2b: 'Hacia abajo: empiece por el número más grande.',
    },
  },
};
