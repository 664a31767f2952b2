// The matching picture (Speed4): the eight circles of the row, off and lit,
// and the large circle that holds the picture to match. The row's circles are
// 175 px so eight fit the screen's width at 1.3 × their spacing.
import { frame, rgb } from '../art/common.mjs';

const SLATE = [95, 100, 117];
const RIM = [200, 204, 212];
const LIT = [33, 150, 243];

const ROW = 175, CENTRE = 270;

function disc(size, rim, width, glow) {
  const c = size / 2;
  const r = c - width / 2 - 4;
  const halo = glow ? `<circle cx="${c}" cy="${c}" r="${r}" fill="none" stroke="${rgb(glow)}" stroke-opacity="0.35" stroke-width="${width + 6}"/>` : '';
  return `
    <circle cx="${c}" cy="${c + 3}" r="${r}" fill="rgb(0,0,0)" fill-opacity="0.12"/>
    ${halo}
    <circle cx="${c}" cy="${c}" r="${r}" fill="#fff" stroke="${rgb(rim)}" stroke-width="${width}"/>`;
}

export default {
  texts: {
    en: {
      Speed4_Description: 'A picture appears in the large circle at the bottom, and pictures appear in some of the circles at the top. As fast as you can, touch the circle at the top that has the same picture (or choose it with the arrows and press Enter). Each picture stays only a few seconds. The exercise ends after the last picture.',
      Speed4_Instruction1: 'Touch the same picture',
      Speed4_audio1: 'A picture will appear in the large circle. As fast as you can, touch the circle at the top that has the same picture.',
    },
    es: {
      Speed4_Description: 'Aparece un dibujo en el círculo grande de abajo y otros dibujos en algunos de los círculos de arriba. Lo antes posible, toque el círculo de arriba que tiene el mismo dibujo (o elíjalo con las flechas y pulse Intro). Cada dibujo se queda solo unos segundos. El ejercicio termina después del último dibujo.',
      Speed4_Instruction1: 'Toque el mismo dibujo',
      Speed4_audio1: 'Aparecerá un dibujo en el círculo grande. Lo antes posible, toque el círculo de arriba que tiene el mismo dibujo.',
    },
  },
  frames: {
    libraryAuxiliar: [
      frame('circleOff.png', ROW, ROW, () => disc(ROW, RIM, 6)),
      frame('circleOn.png', ROW, ROW, () => disc(ROW, LIT, 8, LIT)),
      frame('centerCircle.png', CENTRE, CENTRE, () => disc(CENTRE, SLATE, 8)),
    ],
  },
};
