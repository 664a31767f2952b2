// Yes/no recognition of pictures (Atention12Test): the objects come from
// "Objects1.json" (checked by the "Atention12Test" reader of the manifest,
// with the atlases it loads); these are its texts. The audio texts are
// sentences the host speaks.
export default {
  texts: {
    en: {
      Atention12_Description: 'Remember the pictures shown in the grid. When the touch strip shows below them, touch the screen once you have remembered them. Then pictures appear one at a time: before each one goes, press Yes if it was in the grid or No if it was not. The red Continue button at the bottom right skips the picture, which counts as not answered. The exercise ends after the last round. The white Continue button below goes back to the exercise.',
      Atention12_Instruction1: 'Remember these pictures',
      Atention12_Instruction2: 'Was this picture in the grid? Answer Yes or No',
      Atention12_audio1: 'Remember the pictures in the grid. Then, for each picture that appears, press Yes if it was in the grid, or No if it was not.',
      Atention12_audio2: 'Now, was this picture in the grid? Press Yes or No.',
    },
    es: {
      Atention12_Description: 'Recuerde los dibujos del tablero. Si aparece la franja de abajo, toque la pantalla cuando los haya memorizado. Después aparecen dibujos de uno en uno: antes de que cada uno desaparezca, pulse Sí si estaba en el tablero o No si no estaba. El botón rojo Continuar, abajo a la derecha, salta el dibujo, que cuenta como no respondido. El ejercicio termina tras la última ronda. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Atention12_Instruction1: 'Recuerde estos dibujos',
      Atention12_Instruction2: '¿Estaba este dibujo en el tablero? Responda Sí o No',
      Atention12_audio1: 'Recuerde los dibujos del tablero. Después, para cada dibujo que aparezca, pulse Sí si estaba en el tablero, o No si no estaba.',
      Atention12_audio2: 'Ahora, ¿estaba este dibujo en el tablero? Pulse Sí o No.',
    },
  },
};
