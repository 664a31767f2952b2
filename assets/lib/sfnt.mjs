// WOFF 1.0 to SFNT conversion and the few SFNT reads the build and the checks need.
import zlib from 'node:zlib';

function tableChecksum(buf, offset, length) {
  let sum = 0;
  const padded = (length + 3) & ~3;
  for (let i = 0; i < padded; i += 4) {
    let word = 0;
    for (let k = 0; k < 4; k++) {
      const at = offset + i + k;
      word = (word << 8) | (i + k < length && at < buf.length ? buf[at] : 0);
    }
    sum = (sum + (word >>> 0)) >>> 0;
  }
  return sum;
}

// Rebuilds the font file the WOFF wrapper was made from: same tables, tag order,
// 4-byte padding, fresh table checksums and head.checkSumAdjustment.
export function woffToSfnt(woff) {
  if (woff.length < 44 || woff.toString('latin1', 0, 4) !== 'wOFF') {
    throw new Error('not a WOFF 1.0 file');
  }
  const flavor = woff.readUInt32BE(4);
  const numTables = woff.readUInt16BE(12);
  const tables = [];
  for (let i = 0; i < numTables; i++) {
    const at = 44 + i * 20;
    const tag = woff.toString('latin1', at, at + 4);
    const offset = woff.readUInt32BE(at + 4);
    const compLength = woff.readUInt32BE(at + 8);
    const origLength = woff.readUInt32BE(at + 12);
    const raw = woff.subarray(offset, offset + compLength);
    const data = compLength < origLength ? zlib.inflateSync(raw) : Buffer.from(raw);
    if (data.length !== origLength) throw new Error(`table ${tag}: inflated to ${data.length}, expected ${origLength}`);
    tables.push({ tag, data });
  }
  tables.sort((a, b) => (a.tag < b.tag ? -1 : a.tag > b.tag ? 1 : 0));

  let entrySelector = 0;
  while (1 << (entrySelector + 1) <= numTables) entrySelector++;
  const searchRange = (1 << entrySelector) * 16;
  const headerSize = 12 + numTables * 16;
  let size = headerSize;
  for (const t of tables) size += (t.data.length + 3) & ~3;

  const out = Buffer.alloc(size);
  out.writeUInt32BE(flavor, 0);
  out.writeUInt16BE(numTables, 4);
  out.writeUInt16BE(searchRange, 6);
  out.writeUInt16BE(entrySelector, 8);
  out.writeUInt16BE(numTables * 16 - searchRange, 10);
  let offset = headerSize;
  let headOffset = -1;
  tables.forEach((t, i) => {
    if (t.tag === 'head') {
      headOffset = offset;
      t.data.writeUInt32BE(0, 8); // checkSumAdjustment is computed over the whole file below
    }
    t.data.copy(out, offset);
    const rec = 12 + i * 16;
    out.write(t.tag, rec, 'latin1');
    out.writeUInt32BE(tableChecksum(out, offset, t.data.length), rec + 4);
    out.writeUInt32BE(offset, rec + 8);
    out.writeUInt32BE(t.data.length, rec + 12);
    offset += (t.data.length + 3) & ~3;
  });
  if (headOffset >= 0) {
    const adjustment = (0xb1b0afba - tableChecksum(out, 0, out.length)) >>> 0;
    out.writeUInt32BE(adjustment, headOffset + 8);
  }
  return out;
}

// Table directory of an SFNT file; throws with the reason when the file is malformed.
export function readTables(buf) {
  if (buf.length < 12) throw new Error('file too short for an SFNT header');
  const flavor = buf.readUInt32BE(0);
  if (flavor !== 0x00010000 && flavor !== 0x4f54544f && flavor !== 0x74727565) {
    throw new Error(`unknown SFNT flavour 0x${flavor.toString(16)}`);
  }
  const numTables = buf.readUInt16BE(4);
  if (12 + numTables * 16 > buf.length) throw new Error('table directory runs past the end of the file');
  const tables = new Map();
  for (let i = 0; i < numTables; i++) {
    const rec = 12 + i * 16;
    const tag = buf.toString('latin1', rec, rec + 4);
    const checksum = buf.readUInt32BE(rec + 4);
    const offset = buf.readUInt32BE(rec + 8);
    const length = buf.readUInt32BE(rec + 12);
    if (offset + length > buf.length) throw new Error(`table ${tag} runs past the end of the file`);
    if (tag !== 'head' && tableChecksum(buf, offset, length) !== checksum) {
      throw new Error(`table ${tag} has a wrong checksum`);
    }
    tables.set(tag, { offset, length });
  }
  for (const need of ['cmap', 'head', 'hhea', 'hmtx', 'maxp', 'name']) {
    if (!tables.has(need)) throw new Error(`table ${need} is missing`);
  }
  return tables;
}

// Every code point the font maps to a glyph other than .notdef (cmap formats 4 and 12).
export function mappedCodePoints(buf) {
  const { offset: cmap } = readTables(buf).get('cmap');
  const points = new Set();
  const count = buf.readUInt16BE(cmap + 2);
  for (let i = 0; i < count; i++) {
    const sub = cmap + buf.readUInt32BE(cmap + 4 + i * 8 + 4);
    const format = buf.readUInt16BE(sub);
    if (format === 4) {
      const segX2 = buf.readUInt16BE(sub + 6);
      const ends = sub + 14;
      const starts = ends + segX2 + 2;
      const deltas = starts + segX2;
      const rangeOffsets = deltas + segX2;
      for (let s = 0; s < segX2 / 2; s++) {
        const end = buf.readUInt16BE(ends + s * 2);
        const start = buf.readUInt16BE(starts + s * 2);
        const delta = buf.readInt16BE(deltas + s * 2);
        const ro = buf.readUInt16BE(rangeOffsets + s * 2);
        for (let c = start; c <= end && c !== 0xffff; c++) {
          let glyph;
          if (ro === 0) glyph = (c + delta) & 0xffff;
          else {
            const at = rangeOffsets + s * 2 + ro + (c - start) * 2;
            glyph = buf.readUInt16BE(at);
            if (glyph !== 0) glyph = (glyph + delta) & 0xffff;
          }
          if (glyph !== 0) points.add(c);
        }
      }
    } else if (format === 12) {
      const groups = buf.readUInt32BE(sub + 12);
      for (let g = 0; g < groups; g++) {
        const at = sub + 16 + g * 12;
        const start = buf.readUInt32BE(at);
        const end = buf.readUInt32BE(at + 4);
        const glyph = buf.readUInt32BE(at + 8);
        for (let c = start; c <= end; c++) if (glyph + (c - start) !== 0) points.add(c);
      }
    }
  }
  return points;
}
