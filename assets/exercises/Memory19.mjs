// Face and attribute recall (Memory19): its texts. The photos, the face file
// and the record texts come with ExecFuncs8.mjs, which both exercises share.
// The question voices are short: the answer window runs while they play.
export default {
  texts: {
    en: {
      Memory19_Description: 'Remember each face with the text under it. Then one face turns back without its text: touch its text in the column on the right. Keys: the up and down arrows move the frame, Enter chooses. There are four faces to answer, each in a short time. The red Continue button at the bottom right passes a question; Continue here goes back to the exercise.',
      Memory19_Instruction1: 'Remember $var',
      Memory19_Instruction1a: 'each face and its name',
      Memory19_Instruction1b: 'each face and the text under it',
      Memory19_Instruction2a: 'What is this person called?',
      Memory19_Instruction2b: 'How old is this person?',
      Memory19_Instruction2c: 'What does this person do?',
      Memory19_audio1: 'Faces will appear with a text under each one. Remember them well.',
      Memory19_audio1a: 'Remember the name of each person.',
      Memory19_audio1b: 'Under each face you may see a name, an age or a job. Remember them.',
      Memory19_audio2a: 'What is the name?',
      Memory19_audio2b: 'How old?',
      Memory19_audio2c: 'Which job?',
    },
    es: {
      Memory19_Description: 'Recuerde cada cara con el texto de debajo. Después una cara se vuelve sin su texto: toque su texto en la columna de la derecha. Teclas: las flechas arriba y abajo mueven el marco, Intro elige. Hay cuatro caras que responder, cada una en poco tiempo. El botón rojo Continuar de abajo a la derecha pasa una pregunta; Continuar aquí vuelve al ejercicio.',
      Memory19_Instruction1: 'Recuerde $var',
      Memory19_Instruction1a: 'cada cara y su nombre',
      Memory19_Instruction1b: 'cada cara y el texto de debajo',
      Memory19_Instruction2a: '¿Cómo se llama esta persona?',
      Memory19_Instruction2b: '¿Cuántos años tiene?',
      Memory19_Instruction2c: '¿A qué se dedica?',
      Memory19_audio1: 'Aparecerán caras con un texto debajo de cada una. Recuérdelas bien.',
      Memory19_audio1a: 'Recuerde el nombre de cada persona.',
      Memory19_audio1b: 'Bajo cada cara puede ver un nombre, una edad o una profesión. Recuérdelos.',
      Memory19_audio2a: '¿Cómo se llama?',
      Memory19_audio2b: '¿Qué edad tiene?',
      Memory19_audio2c: '¿En qué trabaja?',
    },
  },
};
