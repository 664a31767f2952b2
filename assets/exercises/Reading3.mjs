// Category judgement: the objects come from "ObjectsWithWords1.json" (checked
// by the "Reading3Test" reader of the manifest); these are its texts. The
// audio texts are sentences the host speaks.
export default {
  texts: {
    en: {
      Reading3_Description: 'One, two or three categories of objects are named on a screen of their own: touch the screen to go on. Then objects appear one at a time, as a picture or as a word. Before each one disappears, press Yes if it belongs to one of the named categories, or No if it does not. When the red Continue button shows at the bottom right, it skips the object. The exercise ends after the third round. The white Continue button below goes back to the exercise.',
      Reading3_Instruction1: 'Does it belong to these categories? Answer Yes or No',
      Reading3_audio1: 'Remember the categories on the screen and touch it to start. Then, for each object, press Yes if it belongs to one of them, or No if it does not.',
    },
    es: {
      Reading3_Description: 'En una pantalla aparte se nombran una, dos o tres categorías de objetos: toque la pantalla para seguir. Después aparecen objetos de uno en uno, como dibujo o como palabra. Antes de que cada uno desaparezca, pulse Sí si pertenece a una de las categorías nombradas, o No si no pertenece. Cuando aparece el botón rojo Continuar, abajo a la derecha, salta el objeto. El ejercicio termina tras la tercera ronda. El botón blanco Continuar de aquí abajo vuelve al ejercicio.',
      Reading3_Instruction1: '¿Pertenece a estas categorías? Responda Sí o No',
      Reading3_audio1: 'Recuerde las categorías de la pantalla y tóquela para empezar. Después, para cada objeto, pulse Sí si pertenece a una de ellas, o No si no pertenece.',
    },
  },
};
