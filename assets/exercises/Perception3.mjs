// Line midpoint (Perception3): its texts; the line and the discs are drawn
// by the exercise itself.
export default {
  texts: {
    en: {
      Perception3_Description: 'A black line appears somewhere on the screen. Touch the point you think is exactly its middle: a touch close enough to the middle is right, and a white circle then shows how close it had to be. Each line waits a few seconds; if you do not touch it, the next line comes. The exercise ends after the last line. Continue here goes back to the exercise.',
      Perception3_Instruction1: 'Touch the middle of the line',
      Perception3_audio1: 'A line will appear on the screen. Touch the point that is exactly in its middle.',
    },
    es: {
      Perception3_Description: 'Aparece una línea negra en algún lugar de la pantalla. Toque el punto que crea que está justo en su mitad: si toca lo bastante cerca, acierta, y un círculo blanco muestra cuánto había que acercarse. Cada línea espera unos segundos; si no la toca, llega la siguiente. El ejercicio termina tras la última línea. Continuar aquí vuelve al ejercicio.',
      Perception3_Instruction1: 'Toque la mitad de la línea',
      Perception3_audio1: 'Aparecerá una línea en la pantalla. Toque el punto que está justo en su mitad.',
    },
  },
};
