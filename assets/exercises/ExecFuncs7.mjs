// Task switching (ExecFuncs7): the texts. The shapes are the shared
// "circulo.png" and "cuadrado.png"; the ring's white disc "circuloNoBorde.png"
// comes with the coins (Calc4.mjs), which use it too.
export default {
  texts: {
    en: {
      ExecFuncs7_Description: 'Answer the question above the panel where the shape appears, with Yes or No, before the ring runs out. Keys: left arrow Yes, right arrow No. It ends after the last shape; the red Continue button at the bottom right ends it sooner. Continue here goes back to the exercise.',
      ExecFuncs7_Instruction1: 'Answer the question above the shape',
      ExecFuncs7_audio1: 'A shape will appear in one of the two panels. Answer the question above it with Yes or No before the green ring runs out.',
      ExecFuncs7_Question1: 'Is it blue?',
      ExecFuncs7_Question2: 'Is it a circle?',
    },
    es: {
      ExecFuncs7_Description: 'Responda Sí o No a la pregunta del panel donde aparece la figura, antes de que se acabe el anillo. Teclas: flecha izquierda Sí, derecha No. Termina tras la última figura; el botón rojo Continuar de abajo a la derecha lo termina antes. Continuar aquí vuelve al ejercicio.',
      ExecFuncs7_Instruction1: 'Responda a la pregunta de encima de la figura',
      ExecFuncs7_audio1: 'Aparecerá una figura en uno de los dos paneles. Responda a la pregunta de encima con Sí o No antes de que se acabe el anillo verde.',
      ExecFuncs7_Question1: '¿Es azul?',
      ExecFuncs7_Question2: '¿Es un círculo?',
    },
  },
};
