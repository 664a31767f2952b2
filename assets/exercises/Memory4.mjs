// Last letters of a running sequence (memory exercises 3 and 4): its texts.
// The audio texts are sentences the host speaks; when more than one letter is
// recalled the exercise says the first piece, the number ("number0"…), then
// the second piece. "start_sequence" is the caption of the button that starts
// a sequence, for any exercise that has one.
export default {
  texts: {
    en: {
      Memory4_Description: 'Letters appear one at a time. When they stop, touch the last letters shown (the title says how many), in the order they appeared, among the letter buttons; the arrows and Enter work too. The red button in the middle starts each sequence. A sequence ends when you have given all its answers, when the time is up, or when you press the red Continue button at the bottom right, which gives it up. It ends after the last sequence. The white Continue button below goes back to the exercise.',
      Memory4_Instruction_1: 'Remember the last letter',
      Memory4_Instruction1: 'Remember the last $numberOfTargets letters',
      Memory4_Instruction_2: 'Touch the last letter you saw',
      Memory4_Instruction2: 'Touch the last $numberOfTargets letters in the order you saw them',
      start_sequence: 'Start the sequence',
      Memory4_audio_1: 'Letters will appear one at a time. When they stop, touch the last letter you saw.',
      Memory4_audio1_1: 'Letters will appear one at a time. When they stop, touch the last',
      Memory4_audio1_2: 'letters you saw, in the order they appeared.',
      Memory4_audio_2: 'Now touch the last letter you saw.',
      Memory4_audio2_1: 'Now touch the last',
      Memory4_audio2_2: 'letters, in the order you saw them.',
    },
    es: {
      Memory4_Description: 'Aparecen letras de una en una. Cuando se detienen, toque las últimas letras que ha visto (el título dice cuántas), en el orden en que aparecieron, entre los botones de letras; también sirven las flechas y Enter. El botón rojo del centro empieza cada secuencia. Una secuencia termina cuando ha dado todas sus respuestas, cuando se acaba el tiempo o cuando pulsa el botón rojo Continuar, abajo a la derecha, que la abandona. Termina después de la última secuencia. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory4_Instruction_1: 'Recuerde la última letra',
      Memory4_Instruction1: 'Recuerde las últimas $numberOfTargets letras',
      Memory4_Instruction_2: 'Toque la última letra que ha visto',
      Memory4_Instruction2: 'Toque las últimas $numberOfTargets letras en el orden en que las vio',
      start_sequence: 'Empezar la secuencia',
      Memory4_audio_1: 'Aparecerán letras de una en una. Cuando se detengan, toque la última letra que haya visto.',
      Memory4_audio1_1: 'Aparecerán letras de una en una. Cuando se detengan, toque las últimas',
      Memory4_audio1_2: 'letras que haya visto, en el orden en que aparecieron.',
      Memory4_audio_2: 'Ahora toque la última letra que ha visto.',
      Memory4_audio2_1: 'Ahora toque las últimas',
      Memory4_audio2_2: 'letras, en el orden en que las vio.',
    },
  },
};
