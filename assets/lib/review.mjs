// Review sheet of a catalogue, for judging by eye: every picture at the size
// the smallest screen shows it, grouped by category, with both words under it.
import { downscale, pngDataUri, renderPng, svgDocument } from './raster.mjs';

const SHOWN = 96; // the row of circles of the matching-picture game shows objects at 0.6 of 160
const CELL_W = 150;
const CELL_H = SHOWN + 58;
const COLUMNS = 12;
const GAP = 10;
const HEADING = 40;
const WIDTH = GAP + COLUMNS * (CELL_W + GAP);

// Shrunk once per picture, however many sheets show it.
const small = new WeakMap();
function shown(image) {
  if (!small.has(image)) small.set(image, downscale(image, SHOWN, SHOWN));
  return small.get(image);
}

function escape(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;');
}

// groups: [{ heading, items: [{ image, lines: [text, ...] }] }]
export function reviewSheet(title, groups) {
  const body = [];
  let y = GAP;
  body.push(`<text x="${GAP}" y="${y + 28}" font-family="Aileron" font-weight="700" font-size="28" fill="rgb(30,30,30)">${escape(title)}</text>`);
  y += HEADING + GAP;
  for (const group of groups) {
    body.push(`<text x="${GAP}" y="${y + 26}" font-family="Aileron" font-weight="600" font-size="24" fill="rgb(95,100,117)">${escape(group.heading)}</text>`);
    y += HEADING;
    group.items.forEach((item, i) => {
      const cx = GAP + (i % COLUMNS) * (CELL_W + GAP);
      const cy = y + Math.floor(i / COLUMNS) * (CELL_H + GAP);
      body.push(`<rect x="${cx}" y="${cy}" width="${CELL_W}" height="${CELL_H}" rx="6" fill="#fff"/>`);
      if (item.image) {
        body.push(`<image x="${cx + (CELL_W - SHOWN) / 2}" y="${cy + 4}" width="${SHOWN}" height="${SHOWN}" href="${pngDataUri(shown(item.image))}"/>`);
      }
      item.lines.forEach((line, k) => {
        body.push(`<text x="${cx + CELL_W / 2}" y="${cy + SHOWN + 22 + k * 20}" text-anchor="middle" font-family="Aileron" font-weight="${k ? 400 : 600}" font-size="16" fill="rgb(40,40,40)">${escape(line)}</text>`);
      });
    });
    y += Math.ceil(group.items.length / COLUMNS) * (CELL_H + GAP) + GAP;
  }
  const height = y;
  const svg = svgDocument(WIDTH, height, `<rect width="${WIDTH}" height="${height}" fill="rgb(240,240,240)"/>${body.join('')}`);
  return renderPng(svg, WIDTH, height);
}
