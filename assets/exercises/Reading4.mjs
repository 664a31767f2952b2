// First-letter choice: the words come from "reading4.json", made from
// content/reading4.tsv and checked by the "Reading4Test" reader of the
// manifest; these are its texts. The audio texts are sentences the host
// speaks.
export default {
  texts: {
    en: {
      Reading4_Description: 'A picture of an object appears with a row of letters below it. Before the time is up, touch the letter with which the name of the object begins; the word is then shown. The red Continue button at the bottom right skips the picture. The exercise ends after the last picture. The white Continue button below goes back to the exercise.',
      Reading4_Instruction1: 'Look at the picture',
      Reading4_Instruction2: 'Touch the letter the word begins with',
      Reading4_audio1: 'A picture will appear with some letters below it.',
      Reading4_audio2: 'Touch the letter with which the name of the object begins.',
    },
    es: {
      Reading4_Description: 'Aparece el dibujo de un objeto con una fila de letras debajo. Antes de que se acabe el tiempo, toque la letra con la que empieza el nombre del objeto; después se muestra la palabra. El botón rojo Continuar, abajo a la derecha, salta el dibujo. El ejercicio termina tras el último dibujo. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Reading4_Instruction1: 'Mire el dibujo',
      Reading4_Instruction2: 'Toque la letra con la que empieza la palabra',
      Reading4_audio1: 'Aparecerá un dibujo con varias letras debajo.',
      Reading4_audio2: 'Toque la letra con la que empieza el nombre del objeto.',
    },
  },
};
