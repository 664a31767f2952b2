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

// Renders an SVG text to straight (not premultiplied) RGBA of exactly width x height.
export function rasterise(svg, width, height) {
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
  const png = PNG.sync.read(rendered.asPng());
  return { width, height, data: Buffer.from(png.data) };
}

export function createImage(width, height) {
  return { width, height, data: Buffer.alloc(width * height * 4) };
}

export function encodePng(image) {
  const png = new PNG({ width: image.width, height: image.height, colorType: 6, inputColorType: 6 });
  image.data.copy(png.data);
  return PNG.sync.write(png, { colorType: 6, inputColorType: 6, inputHasAlpha: true, deflateLevel: 9, deflateStrategy: 3 });
}

export function decodePng(buffer) {
  const png = PNG.sync.read(buffer);
  return { width: png.width, height: png.height, data: png.data };
}

export function pngDataUri(image) {
  return 'data:image/png;base64,' + encodePng(image).toString('base64');
}

// Copies the frame into a cell `margin` pixels larger on every side, repeating
// its border pixels outwards, so texture filtering at a frame's edge never
// reads a neighbour or empty texture (stretched slices would show seams).
export function extrude(image, margin) {
  const w = image.width + 2 * margin;
  const h = image.height + 2 * margin;
  const out = createImage(w, h);
  for (let y = 0; y < h; y++) {
    const sy = Math.min(image.height - 1, Math.max(0, y - margin));
    for (let x = 0; x < w; x++) {
      const sx = Math.min(image.width - 1, Math.max(0, x - margin));
      image.data.copy(out.data, (y * w + x) * 4, (sy * image.width + sx) * 4, (sy * image.width + sx) * 4 + 4);
    }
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
