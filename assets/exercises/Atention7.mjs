// The word search (Atention7Test): its texts. Its pictures are the object
// atlases', its boxes and hand the shared ones of libraryAuxiliar.
export default {
  texts: {
    en: {
      Atention7_Description: 'The picture on the left has its word hidden in the grid of letters, across or down (at the higher levels also backwards). Drag your finger along the whole word to mark it. Each wrong mark uses up one of four chances; when they are used up, or the time runs out, the word is shown and the next board comes. There are three boards. To give up a board, press the red Continue button at the bottom right of the screen.',
      Atention7_Instruction1: 'Find the word of the picture',
      Atention7_audio1: 'Look at the picture and find its word hidden among the letters. Drag your finger along the word to mark it. Touch the screen to start.',
    },
    es: {
      Atention7_Description: 'La palabra del dibujo de la izquierda está escondida en la sopa de letras, en horizontal o en vertical (en los niveles más altos también al revés). Deslice el dedo por toda la palabra para marcarla. Cada marca equivocada gasta uno de sus cuatro intentos; cuando se acaban, o se acaba el tiempo, se muestra la palabra y llega el siguiente tablero. Hay tres tableros. Para dejar un tablero, pulse el botón rojo Continuar de la parte inferior derecha de la pantalla.',
      Atention7_Instruction1: 'Busque la palabra del dibujo',
      Atention7_audio1: 'Mire el dibujo y busque su palabra escondida entre las letras. Deslice el dedo por la palabra para marcarla. Toque la pantalla para empezar.',
    },
  },
};
