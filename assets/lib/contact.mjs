// Contact sheet of an atlas for review by eye: every frame at its own size on a
// checkerboard (to show transparency), followed by the tints the screens give
// it on the exercise background, with the frame name underneath.
import { pngDataUri, renderPng, svgDocument } from './raster.mjs';

const GAP = 16;
const LABEL = 30;
const SHEET_MIN = 900;
const SHEET_MAX = 2000;
const BACKGROUND = '#dadde2';
const EXERCISE_BACKGROUND = 'rgb(240,240,240)';

function escape(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
}

export function contactSheet(rendered) {
  const cells = rendered.map(({ frame, image }) => {
    const tints = frame.preview?.tints ?? [];
    const panels = 1 + tints.length;
    const label = `${frame.name}  ${image.width}×${image.height}`;
    return {
      frame, image, tints, label, opacity: frame.preview?.opacity ?? 1,
      // Aileron at 18 px averages under 10 px a character.
      width: Math.max(panels * (image.width + GAP) - GAP, label.length * 10) + 2 * GAP,
      height: image.height + 2 * GAP + LABEL,
    };
  });
  const widest = Math.max(...cells.map((c) => c.width));
  const sheetWidth = Math.min(SHEET_MAX, Math.max(SHEET_MIN, widest + 2 * GAP));

  // Shelf layout in table order.
  let x = GAP, y = GAP, shelf = 0;
  for (const c of cells) {
    if (x > GAP && x + c.width > sheetWidth - GAP) {
      x = GAP;
      y += shelf + GAP;
      shelf = 0;
    }
    c.x = x;
    c.y = y;
    x += c.width + GAP;
    shelf = Math.max(shelf, c.height);
  }
  const sheetHeight = y + shelf + GAP;

  const defs = [`<pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">
      <rect width="16" height="16" fill="rgb(150,150,150)"/><rect width="8" height="8" fill="rgb(120,120,120)"/>
      <rect x="8" y="8" width="8" height="8" fill="rgb(120,120,120)"/></pattern>`];
  const body = [];
  cells.forEach((c, i) => {
    const uri = pngDataUri(c.image);
    const { width: w, height: h } = c.image;
    body.push(`<rect x="${c.x}" y="${c.y}" width="${c.width}" height="${c.height}" rx="6" fill="#fff"/>`);
    const px = c.x + GAP, py = c.y + GAP;
    body.push(`<rect x="${px}" y="${py}" width="${w}" height="${h}" fill="url(#checker)"/>`);
    body.push(`<image x="${px}" y="${py}" width="${w}" height="${h}" href="${uri}"/>`);
    c.tints.forEach(([r, g, b], k) => {
      const id = `t${i}_${k}`;
      defs.push(`<filter id="${id}" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">
        <feColorMatrix type="matrix" values="${r / 255} 0 0 0 0 0 ${g / 255} 0 0 0 0 0 ${b / 255} 0 0 0 0 0 ${c.opacity} 0"/></filter>`);
      const tx = px + (k + 1) * (w + GAP);
      body.push(`<rect x="${tx}" y="${py}" width="${w}" height="${h}" fill="${EXERCISE_BACKGROUND}"/>`);
      body.push(`<image x="${tx}" y="${py}" width="${w}" height="${h}" href="${uri}" filter="url(#${id})"/>`);
    });
    body.push(`<text x="${px}" y="${py + h + 24}" font-family="Aileron" font-weight="400" font-size="18" fill="rgb(40,40,40)">${escape(c.label)}</text>`);
  });
  const svg = svgDocument(sheetWidth, sheetHeight,
    `<defs>${defs.join('')}</defs><rect width="${sheetWidth}" height="${sheetHeight}" fill="${BACKGROUND}"/>${body.join('')}`);
  return renderPng(svg, sheetWidth, sheetHeight);
}
