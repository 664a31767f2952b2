// Letter and colour recall (Atention13Test): its texts; the letters are the
// host's "alphabet" and the boxes "box.png" of libraryAuxiliar. The audio
// texts are sentences the host speaks; the second and third are short, as
// the picks run while they are said.
export default {
  texts: {
    en: {
      Atention13_Description: 'A big coloured letter shows for a moment. When it is gone, touch that letter among the boxes, then touch its colour among the colours. Each choice has a time limit. When the red Continue button shows at the bottom right, it skips the choice on the screen. The exercise ends after the last letter. The white Continue button below goes back to the exercise.',
      Atention13_Instruction1: 'Look at the letter and its colour',
      Atention13_Instruction2: 'Which letter was it?',
      Atention13_Instruction3: 'What colour was it?',
      Atention13_audio1: 'A coloured letter will appear for a moment. Remember the letter and its colour. Then touch the letter, and after that its colour.',
      Atention13_audio2: 'Which letter?',
      Atention13_audio3: 'What colour?',
    },
    es: {
      Atention13_Description: 'Durante un momento aparece una letra grande de color. Cuando desaparezca, toque esa letra entre las casillas y después su color entre los colores. Cada elección tiene un tiempo. Cuando aparece el botón rojo Continuar, abajo a la derecha, salta la elección de la pantalla. El ejercicio termina tras la última letra. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Atention13_Instruction1: 'Fíjese en la letra y en su color',
      Atention13_Instruction2: '¿Qué letra era?',
      Atention13_Instruction3: '¿De qué color era?',
      Atention13_audio1: 'Durante un momento aparecerá una letra de color. Recuerde la letra y su color. Después, toque la letra y luego su color.',
      Atention13_audio2: '¿Qué letra?',
      Atention13_audio3: '¿Qué color?',
    },
  },
};
