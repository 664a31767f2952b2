// Shape card N-back (memory exercises 7 to 9): the emblem on the cards' backs
// and the texts. The shapes, the hand, the tick and the bars are shared
// frames of libraryAuxiliar; the audio text is a sentence the host speaks.
import { frame } from '../art/common.mjs';

// A four-petal flower in a ring, white, for the slate back of a card.
function emblem() {
  return `
    <circle cx="60" cy="60" r="53" fill="none" stroke="#fff" stroke-width="6"/>
    <circle cx="60" cy="60" r="44" fill="#fff" fill-opacity="0.14"/>
    <path d="M60,18 C78,36 78,84 60,102 C42,84 42,36 60,18 Z" fill="#fff"/>
    <path d="M18,60 C36,42 84,42 102,60 C84,78 36,78 18,60 Z" fill="#fff" fill-opacity="0.75"/>
    <circle cx="60" cy="60" r="10" fill="rgb(95,100,117)"/>
    <circle cx="60" cy="60" r="5" fill="#fff"/>`;
}

export default {
  frames: {
    libraryAuxiliar: [frame('icono.png', 120, 120, emblem)],
  },
  texts: {
    en: {
      Memory9_Description: 'Cards with a coloured shape are dealt one at a time; only the newest lies face up. Remember them. For each new card, answer whether it shows the same shape as the card the hand points to: the green Yes button (or the left arrow) if it does, the red No button (or the right arrow) if it does not. Touching anywhere else lets the question go. While you remember the first cards, a touch deals the next one. It ends after the last card. The white Continue button below goes back to the exercise.',
      Memory9_Instruction1: 'Is the new card the same as the card the hand points to?',
      Memory9_Tip1: 'Remember the cards',
      Memory9_Tip2: 'Is it the same as the new card?',
      Memory9_Tip3: 'Touch the screen to see the next card',
      Memory9_Hit: 'Well done!',
      Memory9_Fail: 'Not this time',
      Memory9_audio1: 'Cards will be dealt one at a time. Remember them. For each new card, press yes if it is the same as the card the hand points to, and no if it is not.',
    },
    es: {
      Memory9_Description: 'Se reparten cartas con una figura de color, de una en una; solo la más nueva está boca arriba. Recuérdelas. Para cada carta nueva, responda si tiene la misma figura que la carta que señala la mano: el botón verde Sí (o la flecha izquierda) si la tiene, el botón rojo No (o la flecha derecha) si no la tiene. Tocar en otro sitio deja pasar la pregunta. Mientras recuerda las primeras cartas, un toque reparte la siguiente. Termina después de la última carta. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Memory9_Instruction1: '¿Es la carta nueva igual que la carta que señala la mano?',
      Memory9_Tip1: 'Recuerde las cartas',
      Memory9_Tip2: '¿Es igual que la carta nueva?',
      Memory9_Tip3: 'Toque la pantalla para ver la siguiente carta',
      Memory9_Hit: '¡Muy bien!',
      Memory9_Fail: 'Esta vez no',
      Memory9_audio1: 'Se repartirán cartas de una en una. Recuérdelas. Para cada carta nueva, pulse sí si es igual que la carta que señala la mano, y no si no lo es.',
    },
  },
};
