// Number series of blocks (Reasoning6): texts only; the elements are the
// shared white balloon "blanco.png", the pointer "hand.png".
export default {
  texts: {
    en: {
      Reasoning6_Description: 'A series of numbers is made of blocks: in each block a short group of numbers repeats a few times, then a different group begins. The first number, in green, is where the first block starts. Touch the first number of every new block (or move the hand with the arrows and press Enter). A series ends when you have found them all, when its time is up, or when you press the red Continue button at the bottom right. The Continue button of this panel returns to the exercise.',
      Reasoning6_Instruction1: 'Touch the first number of each new block',
      Reasoning6_audio1: 'The numbers come in blocks. In each block, a group repeats a few times, and then a different group begins. Touch the first number of each new block.',
    },
    es: {
      Reasoning6_Description: 'Una serie de números está hecha de bloques: en cada bloque un grupo corto de números se repite varias veces y después empieza un grupo distinto. El primer número, en verde, es donde empieza el primer bloque. Toque el primer número de cada bloque nuevo (o mueva la mano con las flechas y pulse Intro). Una serie termina cuando los ha encontrado todos, cuando se acaba su tiempo o cuando pulsa el botón rojo Continuar, abajo a la derecha. El botón Continuar de este panel vuelve al ejercicio.',
      Reasoning6_Instruction1: 'Toque el primer número de cada bloque nuevo',
      Reasoning6_audio1: 'Los números vienen en bloques. En cada bloque, un grupo se repite varias veces y después empieza un grupo distinto. Toque el primer número de cada bloque nuevo.',
    },
  },
};
