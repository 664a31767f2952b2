// Shape series (Reasoning12): texts only; the shapes and the hand pointer are
// the shared frames of libraryAuxiliar.
export default {
  texts: {
    en: {
      Reasoning12_Description: 'Coloured shapes appear one by one in a series: their forms repeat in a pattern, and so do their colours. When six shapes appear below the series, touch the one that comes next (or point at it with the hand by the left and right arrows and press Enter); the right shape then moves to the end of the series. The exercise ends after the last series. The red Continue button at the bottom right skips a series and shows its answer; the Continue button of this panel returns to the exercise.',
      Reasoning12_Instruction1: 'Which shape comes next in the series?',
      Reasoning12_audio1: 'Watch the series of shapes. Their forms and their colours repeat. Then touch the shape that comes next.',
    },
    es: {
      Reasoning12_Description: 'Unas figuras de colores aparecen una a una formando una serie: sus formas se repiten siguiendo un patrón, y sus colores también. Cuando aparezcan seis figuras debajo de la serie, toque la que va a continuación (o señálela con la mano usando las flechas izquierda y derecha y pulse Intro); la figura correcta se coloca entonces al final de la serie. El ejercicio termina después de la última serie. El botón rojo Continuar, abajo a la derecha, salta la serie y muestra su respuesta; el botón Continuar de este panel vuelve al ejercicio.',
      Reasoning12_Instruction1: '¿Qué figura va a continuación en la serie?',
      Reasoning12_audio1: 'Mire la serie de figuras. Sus formas y sus colores se repiten. Después, toque la figura que va a continuación.',
    },
  },
};
