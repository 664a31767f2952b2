// Number series of one repeated pattern (Reasoning5): texts only; the
// elements are the shared white balloon "blanco.png", the pointer "hand.png".
export default {
  texts: {
    en: {
      Reasoning5_Description: 'A series of numbers repeats one short group again and again; the first number, in green, is where the group starts. Touch every number where the group starts again (or move the hand with the arrows and press Enter). A series ends when you have found them all, when its time is up, or when you press the red Continue button at the bottom right. The Continue button of this panel returns to the exercise.',
      Reasoning5_Instruction1: 'Touch each number where the group starts again',
      Reasoning5_audio1: 'The numbers repeat the same group again and again. The green number is where the group starts. Touch every number where it starts again.',
    },
    es: {
      Reasoning5_Description: 'Una serie de números repite una y otra vez un grupo corto; el primer número, en verde, es donde empieza el grupo. Toque cada número donde el grupo vuelve a empezar (o mueva la mano con las flechas y pulse Intro). Una serie termina cuando los ha encontrado todos, cuando se acaba su tiempo o cuando pulsa el botón rojo Continuar, abajo a la derecha. El botón Continuar de este panel vuelve al ejercicio.',
      Reasoning5_Instruction1: 'Toque cada número donde el grupo vuelve a empezar',
      Reasoning5_audio1: 'Los números repiten el mismo grupo una y otra vez. El número verde es donde empieza el grupo. Toque cada número donde vuelve a empezar.',
    },
  },
};
