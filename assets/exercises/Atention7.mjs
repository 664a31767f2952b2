// The word search (Atention7Test): its texts. Its pictures are the object
// atlases', its boxes and hand the shared ones of libraryAuxiliar.
export default {
  texts: {
    en: {
      Atention7_Description: 'Find the word of the picture in the letters (across or down; at high levels also backwards) and drag along it, or press Enter on one end, the arrows to the other, Enter again. A wrong mark costs one of four chances. It ends after three boards; to give up a board, press the red Continue button at the bottom right.',
      Atention7_Instruction1: 'Find the word of the picture',
      Atention7_audio1: 'Look at the picture and find its word hidden among the letters. Drag your finger along the word to mark it. Touch the screen to start.',
    },
    es: {
      Atention7_Description: 'Busque la palabra del dibujo en las letras (horizontal o vertical; en niveles altos también al revés) y deslice el dedo por ella, o pulse Intro en una punta, las flechas hasta la otra e Intro. Un error gasta uno de cuatro intentos. Acaba tras tres tableros; para dejar uno, pulse el botón rojo Continuar de abajo a la derecha.',
      Atention7_Instruction1: 'Busque la palabra del dibujo',
      Atention7_audio1: 'Mire el dibujo y busque su palabra escondida entre las letras. Deslice el dedo por la palabra para marcarla. Toque la pantalla para empezar.',
    },
  },
};
