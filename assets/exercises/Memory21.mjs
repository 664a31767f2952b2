// Cells on a board that turns over (memory exercise 21): the texts. The
// board and the cells are the lit cells' frames ("4x4.png", "white-box.png"),
// drawn so that nothing on them reads wrong mirrored; "chances" is a shared
// text; the audio texts are sentences the host speaks.
export default {
  texts: {
    en: {
      Memory21_Description: 'Some cells of the board light up together. Remember them: then the board turns over, so you see it as in a mirror, left and right swapped. Touch the cells where the lit cells are now, on the turned board, in any order (or move the hand with the arrows and press Enter). Every touch that finds no lit cell uses up a chance. A round ends when you have found every cell, when the chances or the time run out, or when you press the red Continue button at the bottom right, which gives it up. It ends after the third round. The white Continue button below goes back to the exercise.',
      Memory21_Instruction1: 'Remember the cells that light up',
      Memory21_Instruction2: 'The board has turned over, as in a mirror: touch where the lit cells are now',
      Memory21_audio1: 'Some cells of the board will light up together. Remember where they are: then the board will turn over.',
      Memory21_audio2: 'The board is now seen as in a mirror, left and right swapped. Touch the cells where the lit cells are now, in any order.',
    },
    es: {
      Memory21_Description: 'Algunas casillas del tablero se iluminan a la vez. Recuérdelas: luego el tablero se da la vuelta, de modo que lo ve como en un espejo, con la izquierda y la derecha cambiadas. Toque las casillas donde están ahora las casillas iluminadas, en el tablero girado, en cualquier orden (o mueva la mano con las flechas y pulse Intro). Cada toque que no encuentra una casilla iluminada gasta una oportunidad. Una ronda termina cuando ha encontrado todas las casillas, cuando se acaban las oportunidades o el tiempo, o cuando pulsa el botón rojo Continuar, abajo a la derecha, que la abandona. Termina tras la tercera ronda. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory21_Instruction1: 'Recuerde las casillas que se iluminan',
      Memory21_Instruction2: 'El tablero se ha dado la vuelta, como en un espejo: toque donde están ahora las casillas iluminadas',
      Memory21_audio1: 'Algunas casillas del tablero se iluminarán a la vez. Recuerde dónde están: luego el tablero se dará la vuelta.',
      Memory21_audio2: 'Ahora ve el tablero como en un espejo, con la izquierda y la derecha cambiadas. Toque las casillas donde están ahora las casillas iluminadas, en cualquier orden.',
    },
  },
};
