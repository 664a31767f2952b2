// Order of appearance of numbered squares (memory exercises 14 and 15): the
// texts. The squares are flat panels; the hand is a shared frame, the page
// sound and "start_sequence" shared; the audio text is a sentence the host
// speaks.
export default {
  texts: {
    en: {
      Memory15_Description: 'Press the red button in the middle to start each round. Numbered squares pop up one after another; then their numbers vanish. Touch the squares in the order they appeared, or move the hand with the arrows and press Enter. Every answer uses up the next square, right or wrong. A round ends after the last square, when the time is up, or when you press the red Continue button at the bottom right, which gives it up. It ends after the fourth round. The white Continue button below goes back to the exercise.',
      Memory15_Instruction1: 'Watch the squares appear, then touch them in the same order',
      Memory15_audio1: 'Numbered squares will appear one after another. When their numbers vanish, touch the squares in the order they appeared.',
    },
    es: {
      Memory15_Description: 'Pulse el botón rojo del centro para empezar cada ronda. Aparecen cuadrados numerados uno tras otro; después sus números desaparecen. Toque los cuadrados en el orden en que aparecieron, o mueva la mano con las flechas y pulse Intro. Cada respuesta gasta el cuadrado siguiente, acierte o no. Una ronda termina tras el último cuadrado, cuando se acaba el tiempo o cuando pulsa el botón rojo Continuar, abajo a la derecha, que la abandona. Termina tras la cuarta ronda. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory15_Instruction1: 'Mire cómo aparecen los cuadrados y tóquelos en el mismo orden',
      Memory15_audio1: 'Aparecerán cuadrados numerados uno tras otro. Cuando desaparezcan sus números, toque los cuadrados en el orden en que aparecieron.',
    },
  },
};
