// Arithmetic expressions (exercises 5 and 6 of calculation): the result of an
// operation, and the operand hidden in a row of cards. Both write the
// multiplication sign.
export default {
  texts: {
    en: {
      Calc5_Description: 'An operation is shown. Work out its result, doing multiplications first, and touch the button with it before the green ring runs out, or choose it with the left and right arrows and Enter. The next operation comes by itself. The red Continue button at the bottom right skips the operation; the Continue button of this panel returns to the exercise.',
      Calc5_Instruction1: 'What is the result?',
      Calc5_audio1: 'Work out the operation and touch its result before the time runs out.',
      Calc6_Description: 'Cards show an operation and its result, with one number face down. Find the hidden number, doing multiplications first, and touch its button before the green ring runs out, or choose it with the left and right arrows and Enter. The red Continue button at the bottom right skips the operation; the Continue button of this panel returns to the exercise.',
      Calc6_Instruction1: 'Which number is face down?',
      Calc6_audio1: 'One number of the operation is face down. Find it and touch it before the time runs out.',
    },
    es: {
      Calc5_Description: 'Se muestra una operación. Calcule su resultado, con las multiplicaciones primero, y toque el botón que lo tiene antes de que se acabe el círculo verde, o elíjalo con las flechas izquierda y derecha e Intro. La siguiente operación llega sola. El botón rojo Continuar, abajo a la derecha, salta la operación; el botón Continuar de este panel vuelve al ejercicio.',
      Calc5_Instruction1: '¿Cuál es el resultado?',
      Calc5_audio1: 'Resuelva la operación y toque su resultado antes de que se acabe el tiempo.',
      Calc6_Description: 'Unas cartas muestran una operación y su resultado, con un número boca abajo. Averigüe el número oculto, con las multiplicaciones primero, y toque su botón antes de que se acabe el círculo verde, o elíjalo con las flechas izquierda y derecha e Intro. El botón rojo Continuar, abajo a la derecha, salta la operación; el botón Continuar de este panel vuelve al ejercicio.',
      Calc6_Instruction1: '¿Qué número está boca abajo?',
      Calc6_audio1: 'Un número de la operación está boca abajo. Averígüelo y tóquelo antes de que se acabe el tiempo.',
    },
  },
  fontCharacters: '×',
};
