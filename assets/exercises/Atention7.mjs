// The word search (Atention7Test): its texts. Its pictures are the object
// atlases', its boxes and hand the shared ones of libraryAuxiliar.
export default {
  texts: {
    en: {
      Atention7_Description: 'Find the word of the picture among the letters (across or down; at the higher levels also backwards) and drag your finger along all of it. Each wrong mark uses one of four chances. After three boards the exercise ends. To give up a board, press the red Continue button at the bottom right.',
      Atention7_Instruction1: 'Find the word of the picture',
      Atention7_audio1: 'Look at the picture and find its word hidden among the letters. Drag your finger along the word to mark it. Touch the screen to start.',
    },
    es: {
      Atention7_Description: 'Busque la palabra del dibujo entre las letras (en horizontal o vertical; en los niveles altos también al revés) y deslice el dedo por toda ella. Cada marca equivocada gasta uno de cuatro intentos. Tras tres tableros el ejercicio termina. Para dejar un tablero, pulse el botón rojo Continuar de abajo a la derecha.',
      Atention7_Instruction1: 'Busque la palabra del dibujo',
      Atention7_audio1: 'Mire el dibujo y busque su palabra escondida entre las letras. Deslice el dedo por la palabra para marcarla. Toque la pantalla para empezar.',
    },
  },
};
