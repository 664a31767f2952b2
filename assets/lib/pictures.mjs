// Object pictures from the packaged picture sets: every one fitted into the
// same square, centred on transparency, so the screens can size cards and
// grids by any one of them.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { renderCoverage, svgDocument } from './raster.mjs';

const MODULES = path.join(path.dirname(path.dirname(fileURLToPath(import.meta.url))), 'node_modules');

// Each set: where its files are and how a table's source code names one.
export const PICTURE_SETS = {
  twemoji: {
    file: (code) => path.join(MODULES, '@twemoji/svg', `${code}.svg`),
    code: /^[0-9a-f]+(-[0-9a-f]+)*$/,
    credit: 'Twemoji 15.0 (npm package `@twemoji/svg` 15.0.0), copyright Twitter, Inc and other contributors',
    licence: 'CC-BY 4.0',
  },
  openmoji: {
    file: (code) => path.join(MODULES, 'openmoji/color/svg', `${code}.svg`),
    code: /^[0-9A-F]+(-[0-9A-F]+)*$/,
    credit: 'OpenMoji 17.0 (npm package `openmoji` 17.0.0), by the OpenMoji contributors, HfG Schwäbisch Gmünd',
    licence: 'CC BY-SA 4.0',
  },
  'flag-icons': {
    file: (code) => path.join(MODULES, 'flag-icons/flags/4x3', `${code}.svg`),
    code: /^[a-z]{2}$/,
    flag: true,
    credit: 'flag-icons 7.6.0 (npm package `flag-icons`), copyright Panayiotis Lipiridis and contributors',
    licence: 'MIT',
  },
};

export const PICTURE_SIZE = 160;
const MARGIN = 4; // keeps the drawing clear of the edge, which texture filtering blurs
const PROBE = 128; // resolution at which the drawing's extent is measured

export function parseSource(source) {
  const m = /^(\S+) (\S+)$/.exec(source);
  const set = m && PICTURE_SETS[m[1]];
  if (!set || !set.code.test(m[2])) {
    throw new Error(`source "${source}" is not one of ${Object.keys(PICTURE_SETS).map((s) => `"${s} <code>"`).join(', ')}`);
  }
  return { set: m[1], code: m[2], file: set.file(m[2]), flag: Boolean(set.flag) };
}

function readSvg(file) {
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch {
    throw new Error(`${path.relative(MODULES, file)} is not in the installed picture set`);
  }
  const open = /<svg\b[^>]*>/.exec(text);
  const vb = open && /viewBox="([-\d.\s]+)"/.exec(open[0]);
  if (!vb) throw new Error(`${file}: no viewBox on the root element`);
  const [x, y, w, h] = vb[1].trim().split(/\s+/).map(Number);
  const body = text.slice(open.index + open[0].length, text.lastIndexOf('</svg>'));
  return { x, y, w, h, body };
}

// The source drawing as a nested SVG placed at (left, top) with the given scale.
function placed(src, left, top, scale) {
  return `<svg x="${left}" y="${top}" width="${src.w * scale}" height="${src.h * scale}" viewBox="${src.x} ${src.y} ${src.w} ${src.h}">${src.body}</svg>`;
}

// Bounding box of the visible pixels, in the source's units.
function extent(src) {
  const scale = PROBE / Math.max(src.w, src.h);
  const w = Math.ceil(src.w * scale), h = Math.ceil(src.h * scale);
  const image = renderCoverage(svgDocument(w, h, placed(src, 0, 0, scale)), w, h);
  let x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (image.data[(y * w + x) * 4 + 3] > 8) {
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        if (y > y1) y1 = y;
      }
    }
  }
  if (x1 < 0) throw new Error('the drawing is empty');
  return { x: src.x + x0 / scale, y: src.y + y0 / scale, w: (x1 + 1 - x0) / scale, h: (y1 + 1 - y0) / scale };
}

// SVG body of a PICTURE_SIZE square showing the source's drawing as large as fits.
export function pictureSvg(source) {
  const { file, flag } = parseSource(source);
  return fitted(readSvg(file), flag);
}

// The same for a frame drawn by an exercise module, so it sits among the packaged pictures at their size.
export function drawnPictureSvg(frame) {
  return fitted({ x: 0, y: 0, w: frame.width, h: frame.height, body: frame.svg() }, false);
}

function fitted(src, flag) {
  const inner = PICTURE_SIZE - 2 * MARGIN;
  const centre = PICTURE_SIZE / 2;
  if (flag) {
    // A flag is its whole rectangle; a thin edge keeps white fields visible on light cards.
    const scale = inner / Math.max(src.w, src.h);
    const w = src.w * scale, h = src.h * scale;
    const left = centre - w / 2, top = centre - h / 2;
    return placed(src, left, top, scale)
      + `<rect x="${left + 0.5}" y="${top + 0.5}" width="${w - 1}" height="${h - 1}" fill="none" stroke="rgb(0,0,0)" stroke-opacity="0.3"/>`;
  }
  // Sets pad their drawings differently; measuring the drawing itself makes them all the same size.
  const box = extent(src);
  const scale = inner / Math.max(box.w, box.h);
  const left = centre - (box.x - src.x + box.w / 2) * scale;
  const top = centre - (box.y - src.y + box.h / 2) * scale;
  return placed(src, left, top, scale);
}
