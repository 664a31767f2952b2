// The missing symbol of a row (memory exercises 16 to 18): the texts, by
// kind of row (a digits, b letters, c both). The tiles are the shared
// "box.png"; "alphabet" is a shared text. The audio texts are sentences the
// host speaks; the second ones are short, as the voice and the answer share
// the trial's time.
export default {
  texts: {
    en: {
      Memory18_Description: 'A row of numbers, letters or both shows for a moment. Then it comes back with one place empty (at the highest levels in mirror order, right to left) and a few tiles appear below it: touch the tile that stood in the empty place, or choose it with the arrows and press Enter. A round ends with your choice, when the time is up, or when you press the red Continue button at the bottom right, which gives it up. It ends after the third round. The white Continue button below goes back to the exercise.',
      Memory18_Instruction1a: 'Remember the numbers',
      Memory18_Instruction1b: 'Remember the letters',
      Memory18_Instruction1c: 'Remember the numbers and letters',
      Memory18_Instruction2a: 'Which number is missing?',
      Memory18_Instruction2b: 'Which letter is missing?',
      Memory18_Instruction2c: 'Which number or letter is missing?',
      Memory18_audio1a: 'A row of numbers will show for a moment. Remember them: one of them will go missing.',
      Memory18_audio1b: 'A row of letters will show for a moment. Remember them: one of them will go missing.',
      Memory18_audio1c: 'A row of numbers and letters will show for a moment. Remember them: one of them will go missing.',
      Memory18_audio2a: 'Which number is missing?',
      Memory18_audio2b: 'Which letter is missing?',
      Memory18_audio2c: 'Which one is missing?',
    },
    es: {
      Memory18_Description: 'Una fila de números, letras o ambos se ve un momento. Después vuelve con un lugar vacío (en los niveles más altos en orden de espejo, de derecha a izquierda) y debajo aparecen unas fichas: toque la ficha que estaba en el lugar vacío, o elíjala con las flechas y pulse Intro. Una ronda termina con su elección, cuando se acaba el tiempo o cuando pulsa el botón rojo Continuar, abajo a la derecha, que la abandona. Termina tras la tercera ronda. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory18_Instruction1a: 'Recuerde los números',
      Memory18_Instruction1b: 'Recuerde las letras',
      Memory18_Instruction1c: 'Recuerde los números y las letras',
      Memory18_Instruction2a: '¿Qué número falta?',
      Memory18_Instruction2b: '¿Qué letra falta?',
      Memory18_Instruction2c: '¿Qué número o letra falta?',
      Memory18_audio1a: 'Se verá un momento una fila de números. Recuérdelos: luego faltará uno.',
      Memory18_audio1b: 'Se verá un momento una fila de letras. Recuérdelas: luego faltará una.',
      Memory18_audio1c: 'Se verá un momento una fila de números y letras. Recuérdelos: luego faltará uno.',
      Memory18_audio2a: '¿Qué número falta?',
      Memory18_audio2b: '¿Qué letra falta?',
      Memory18_audio2c: '¿Cuál falta?',
    },
  },
};
