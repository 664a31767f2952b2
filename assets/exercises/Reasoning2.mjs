// Bus timetable (Reasoning2): texts only; the buttons and the panel are
// drawn with the shared nine-slice frames.
export default {
  texts: {
    en: {
      Reasoning2_Description: 'The timetable on the left lists bus departures in time order; one of the times is hidden as XX:XX. Work it out from how often its line leaves and touch the button with that time (or choose it with the arrows and press Enter). The exercise ends after the last timetable. The red Continue button at the bottom right skips a timetable and shows its answer; the Continue button of this panel returns to the exercise.',
      Reasoning2_Instruction1: 'Find the missing departure time',
      Reasoning2_Instruction2: 'Which time is hidden?',
      Reasoning2_Tip1: 'Tip: each bus line leaves at regular intervals. Compare the times of the same line.',
      Reasoning2_audio1: 'Look at the bus timetable. One departure time is hidden. Work out which time it is, and touch its button.',
      Reasoning2_audio2: 'What time is missing?',
      schedules: 'Time',
      linea_bus: 'Line',
    },
    es: {
      Reasoning2_Description: 'El horario de la izquierda muestra las salidas de autobús por orden de hora; una de las horas está oculta como XX:XX. Averígüela a partir de cada cuánto tiempo sale su línea y toque el botón con esa hora (o elíjalo con las flechas y pulse Intro). El ejercicio termina después del último horario. El botón rojo Continuar, abajo a la derecha, salta el horario y muestra su respuesta; el botón Continuar de este panel vuelve al ejercicio.',
      Reasoning2_Instruction1: 'Busque la hora de salida que falta',
      Reasoning2_Instruction2: '¿Qué hora está oculta?',
      Reasoning2_Tip1: 'Pista: cada línea de autobús sale a intervalos regulares. Compare las horas de la misma línea.',
      Reasoning2_audio1: 'Mire el horario de autobuses. Una hora de salida está oculta. Averigüe qué hora es y toque su botón.',
      Reasoning2_audio2: '¿Qué hora falta?',
      schedules: 'Hora',
      linea_bus: 'Línea',
    },
  },
};
