// Yes/no recognition of words (Atention11Test): the words come from
// "Words2.json" (checked by the "Atention11Test" reader of the manifest);
// these are its texts. The audio texts are sentences the host speaks.
export default {
  texts: {
    en: {
      Atention11_Description: 'Remember the words shown in the grid. When the touch strip shows below them, touch the screen once you have remembered them. Then words appear one at a time: before each one goes, press Yes if it was in the grid or No if it was not. The red Continue button at the bottom right skips the word, which counts as not answered. The exercise ends after the last round. The white Continue button below goes back to the exercise.',
      Atention11_Instruction1: 'Remember these words',
      Atention11_Instruction2: 'Was this word in the grid? Answer Yes or No',
      Atention11_audio1: 'Remember the words in the grid. Then, for each word that appears, press Yes if it was in the grid, or No if it was not.',
      Atention11_audio2: 'Now, was this word in the grid? Press Yes or No.',
    },
    es: {
      Atention11_Description: 'Recuerde las palabras del tablero. Si aparece la franja de abajo, toque la pantalla cuando las haya memorizado. Después aparecen palabras de una en una: antes de que cada una desaparezca, pulse Sí si estaba en el tablero o No si no estaba. El botón rojo Continuar, abajo a la derecha, salta la palabra, que cuenta como no respondida. El ejercicio termina tras la última ronda. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Atention11_Instruction1: 'Recuerde estas palabras',
      Atention11_Instruction2: '¿Estaba esta palabra en el tablero? Responda Sí o No',
      Atention11_audio1: 'Recuerde las palabras del tablero. Después, para cada palabra que aparezca, pulse Sí si estaba en el tablero, o No si no estaba.',
      Atention11_audio2: 'Ahora, ¿estaba esta palabra en el tablero? Pulse Sí o No.',
    },
  },
};
