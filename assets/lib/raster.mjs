// SVG rasterising and deterministic PNG encoding.
import { Resvg } from '@resvg/resvg-js';
import { PNG } from 'pngjs';

let fontFiles = [];

// Text in pictures is drawn only with the fonts the build made, never the machine's.
export function useFonts(files) {
  fontFiles = [...files];
}

export function svgDocument(width, height, body) {
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">${body}</svg>`;
}

function render(svg, width, height) {
  const resvg = new Resvg(svg, {
    fitTo: { mode: 'original' },
    shapeRendering: 2,
    textRendering: 1,
    imageRendering: 0,
    font: { fontFiles, loadSystemFonts: false, defaultFontFamily: 'Aileron' },
  });
  const rendered = resvg.render();
  if (rendered.width !== width || rendered.height !== height) {
    throw new Error(`rendered ${rendered.width}x${rendered.height}, expected ${width}x${height}`);
  }
  return rendered;
}

// Renders an SVG text to straight (not premultiplied) RGBA of exactly width x height.
export function rasterise(svg, width, height) {
  const png = PNG.sync.read(render(svg, width, height).asPng());
  return { width, height, data: Buffer.from(png.data) };
}

// The same rendering as a PNG file, for sheets that are only looked at.
export function renderPng(svg, width, height) {
  return render(svg, width, height).asPng();
}

// Only the alpha channel is meant to be read: the colours are premultiplied.
export function renderCoverage(svg, width, height) {
  return { width, height, data: render(svg, width, height).pixels };
}

// Source pixels and their shares for each pixel of a row `to` long made from one `from` long.
function areaWeights(from, to) {
  const step = from / to;
  return Array.from({ length: to }, (_, i) => {
    const a = i * step, b = a + step;
    const taps = [];
    for (let s = Math.floor(a); s < Math.min(from, Math.ceil(b)); s++) taps.push([s, (Math.min(b, s + 1) - Math.max(a, s)) / step]);
    return taps;
  });
}

// Shrinks an image by averaging the area each new pixel covers (in premultiplied
// colour, so transparent pixels add no colour), as a sprite scaled down looks.
export function downscale(image, width, height) {
  const { width: w, height: h, data } = image;
  const xs = areaWeights(w, width), ys = areaWeights(h, height);
  const rows = new Float64Array(h * width * 4);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < width; x++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (const [s, k] of xs[x]) {
        const i = (y * w + s) * 4, alpha = data[i + 3] * k;
        r += data[i] * alpha; g += data[i + 1] * alpha; b += data[i + 2] * alpha; a += alpha;
      }
      const o = (y * width + x) * 4;
      rows[o] = r; rows[o + 1] = g; rows[o + 2] = b; rows[o + 3] = a;
    }
  }
  const out = createImage(width, height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (const [s, k] of ys[y]) {
        const i = (s * width + x) * 4;
        r += rows[i] * k; g += rows[i + 1] * k; b += rows[i + 2] * k; a += rows[i + 3] * k;
      }
      const o = (y * width + x) * 4;
      if (a > 0) {
        out.data[o] = Math.round(r / a);
        out.data[o + 1] = Math.round(g / a);
        out.data[o + 2] = Math.round(b / a);
        out.data[o + 3] = Math.round(a);
      }
    }
  }
  return out;
}

export function createImage(width, height) {
  return { width, height, data: Buffer.alloc(width * height * 4) };
}

export function encodePng(image) {
  const png = new PNG({ width: image.width, height: image.height, colorType: 6, inputColorType: 6 });
  image.data.copy(png.data);
  return PNG.sync.write(png, { colorType: 6, inputColorType: 6, inputHasAlpha: true, deflateLevel: 9, deflateStrategy: 3, filterType: 4 });
}

export function decodePng(buffer) {
  const png = PNG.sync.read(buffer);
  return { width: png.width, height: png.height, data: png.data };
}

// Review sheets embed each picture many times; the embedded copy is decoded
// again, so its compression does not change the sheet's pixels.
const dataUris = new WeakMap();
export function pngDataUri(image) {
  let uri = dataUris.get(image);
  if (!uri) {
    const png = new PNG({ width: image.width, height: image.height, colorType: 6, inputColorType: 6 });
    image.data.copy(png.data);
    uri = 'data:image/png;base64,' + PNG.sync.write(png, { colorType: 6, inputColorType: 6, inputHasAlpha: true, deflateLevel: 1, filterType: 0 }).toString('base64');
    dataUris.set(image, uri);
  }
  return uri;
}

// Copies the frame into a cell `margin` pixels larger on every side, repeating
// its border pixels outwards, so texture filtering at a frame's edge never
// reads a neighbour or empty texture (stretched slices would show seams).
export function extrude(image, margin) {
  const w = image.width + 2 * margin;
  const h = image.height + 2 * margin;
  const out = createImage(w, h);
  // Whole pixels at a time; a small buffer from Node's pool may sit at an unaligned offset.
  const data = image.data.byteOffset % 4 ? new Uint8Array(image.data) : image.data;
  const src = new Uint32Array(data.buffer, data.byteOffset, image.width * image.height);
  const dst = new Uint32Array(out.data.buffer, out.data.byteOffset, w * h);
  for (let y = 0; y < h; y++) {
    const sy = Math.min(image.height - 1, Math.max(0, y - margin));
    const row = sy * image.width;
    dst.set(src.subarray(row, row + image.width), y * w + margin);
    dst.fill(src[row], y * w, y * w + margin);
    dst.fill(src[row + image.width - 1], y * w + margin + image.width, (y + 1) * w);
  }
  return out;
}

// Gives fully transparent pixels the colour of their visible neighbours, so
// filtering a straight-alpha texture does not pull dark fringes into edges.
export function bleedColour(image, passes = 4) {
  const { width: w, height: h, data } = image;
  let known = new Uint8Array(w * h);
  for (let i = 0; i < w * h; i++) known[i] = data[i * 4 + 3] > 0 ? 1 : 0;
  for (let pass = 0; pass < passes; pass++) {
    const next = known.slice();
    let changed = false;
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        const i = y * w + x;
        if (known[i]) continue;
        let r = 0, g = 0, b = 0, n = 0;
        for (let dy = -1; dy <= 1; dy++) {
          for (let dx = -1; dx <= 1; dx++) {
            const nx = x + dx, ny = y + dy;
            if ((dx || dy) && nx >= 0 && ny >= 0 && nx < w && ny < h && known[ny * w + nx]) {
              const j = (ny * w + nx) * 4;
              r += data[j]; g += data[j + 1]; b += data[j + 2]; n++;
            }
          }
        }
        if (n) {
          data[i * 4] = Math.round(r / n);
          data[i * 4 + 1] = Math.round(g / n);
          data[i * 4 + 2] = Math.round(b / n);
          next[i] = 1;
          changed = true;
        }
      }
    }
    known = next;
    if (!changed) break;
  }
  return image;
}

export function blit(dst, src, x0, y0) {
  for (let y = 0; y < src.height; y++) {
    src.data.copy(dst.data, ((y0 + y) * dst.width + x0) * 4, y * src.width * 4, (y + 1) * src.width * 4);
  }
}
