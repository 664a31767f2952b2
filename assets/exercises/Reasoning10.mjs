// Odd one out (Reasoning10): texts only; the shapes, the hand pointer and the
// two bars are the shared frames of libraryAuxiliar.
export default {
  texts: {
    en: {
      Reasoning10_Description: 'In each board every shape shares its form, its colour and its letter with another shape, except one: touch the shape that has something no other shape has (or point at it with the hand by the arrows and press Enter). A new board follows each answer. The bars on the right show your hits and your errors. The exercise ends when either bar is full, when the time is up, or when you press the red Continue button at the bottom right. The Continue button of this panel returns to the exercise.',
      Reasoning10_Instruction1: 'Touch the shape that is different from all the others',
      Reasoning10_audio1: 'Every shape looks like another one, except one. Find the shape that is different from all the others and touch it.',
    },
    es: {
      Reasoning10_Description: 'En cada tablero todas las figuras comparten su forma, su color y su letra con otra figura, menos una: toque la figura que tiene algo que ninguna otra tiene (o señálela con la mano usando las flechas y pulse Intro). Después de cada respuesta aparece un tablero nuevo. Las barras de la derecha muestran sus aciertos y sus errores. El ejercicio termina cuando se llena una de las barras, cuando se acaba el tiempo o cuando pulsa el botón rojo Continuar, abajo a la derecha. El botón Continuar de este panel vuelve al ejercicio.',
      Reasoning10_Instruction1: 'Toque la figura que es distinta de todas las demás',
      Reasoning10_audio1: 'Cada figura se parece a otra, menos una. Busque la figura que es distinta de todas las demás y tóquela.',
    },
  },
};
