// Packs rendered frames into one texture and writes the atlas pair (.png and
// .plist) in the format of docs/ATLAS_FORMAT.md.
// The package's main entry is a UMD file that Node cannot import as a module.
import { MaxRectsPacker } from 'maxrects-packer/dist/maxrects-packer.mjs';
import { blit, bleedColour, createImage, encodePng, extrude, rasterise, svgDocument } from './raster.mjs';

const EXTRUDE = 2; // repeated border pixels around every frame
const MAX_TEXTURE = 4096;

function xml(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

export function renderFrame(frame) {
  const image = rasterise(svgDocument(frame.width, frame.height, frame.svg()), frame.width, frame.height);
  return image;
}

export function packAtlas(atlasName, frames) {
  const seen = new Set();
  for (const f of frames) {
    if (seen.has(f.name)) throw new Error(`${atlasName}: frame ${f.name} listed twice`);
    seen.add(f.name);
  }
  const rendered = frames.map((f) => ({ frame: f, image: renderFrame(f) }));
  const packer = new MaxRectsPacker(MAX_TEXTURE, MAX_TEXTURE, 0, {
    smart: true, pot: true, square: false, allowRotation: false, border: 0,
  });
  packer.addArray(rendered.map((r) => ({
    width: r.image.width + 2 * EXTRUDE, height: r.image.height + 2 * EXTRUDE, data: r,
  })));
  if (packer.bins.length !== 1) {
    throw new Error(`${atlasName}: frames need ${packer.bins.length} textures of ${MAX_TEXTURE}px; split the atlas`);
  }
  const bin = packer.bins[0];
  const texture = createImage(bin.width, bin.height);
  const placed = new Map();
  for (const rect of bin.rects) {
    const { frame, image } = rect.data;
    blit(texture, extrude(bleedColour(image), EXTRUDE), rect.x, rect.y);
    placed.set(frame.name, { x: rect.x + EXTRUDE, y: rect.y + EXTRUDE, w: image.width, h: image.height });
  }
  return { texture, placed, rendered };
}

export function plistText(textureFileName, texture, frames, placed) {
  const lines = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
    '<plist version="1.0">',
    '<dict>',
    '  <key>frames</key>',
    '  <dict>',
  ];
  for (const f of frames) {
    const p = placed.get(f.name);
    lines.push(
      `    <key>${xml(f.name)}</key>`,
      '    <dict>',
      `      <key>frame</key>`,
      `      <string>{{${p.x},${p.y}},{${p.w},${p.h}}}</string>`,
      `      <key>rotated</key>`,
      `      <false/>`,
      `      <key>offset</key>`,
      `      <string>{0,0}</string>`,
      `      <key>sourceSize</key>`,
      `      <string>{${p.w},${p.h}}</string>`,
      '    </dict>',
    );
  }
  lines.push(
    '  </dict>',
    '  <key>metadata</key>',
    '  <dict>',
    '    <key>format</key>',
    '    <integer>2</integer>',
    '    <key>textureFileName</key>',
    `    <string>${xml(textureFileName)}</string>`,
    '    <key>size</key>',
    `    <string>{${texture.width},${texture.height}}</string>`,
    '  </dict>',
    '</dict>',
    '</plist>',
    '',
  );
  return lines.join('\n');
}

export function buildAtlas(atlas) {
  const { texture, placed, rendered } = packAtlas(atlas.name, atlas.frames);
  return {
    png: encodePng(texture),
    plist: plistText(`${atlas.name}.png`, texture, atlas.frames, placed),
    texture,
    rendered,
  };
}
